// Page: one page of the skin shop. Placeholder with only its skins, which the
// lucky boxes and the wheel draw their best reward from.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "rewards/Skin.h"

class Page : public eng::Component {
 public:
  std::vector<eng::Handle<Skin>> allSkins;  // the page's skin buttons, in child order

  const char* TypeName() const override { return "Page"; }
};
