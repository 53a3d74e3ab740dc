// WinPanel: the result panel that closes every battle. Placeholder with only
// the start panel's object, which the advance after a lucky-box screen shows.
#pragma once

#include "engine/Handle.h"
#include "engine/Node.h"
#include "foundation/Singleton.h"

class WinPanel : public Singleton<WinPanel> {
 public:
  eng::Handle<eng::Node> waitStart;  // the start panel's object (scene); no result opens while it is active

  const char* TypeName() const override { return "WinPanel"; }
};
