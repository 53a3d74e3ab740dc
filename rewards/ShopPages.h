// ShopPages: the pages of the skin shop. For now only its rectangle, which the
// HUD places and sizes for the screen's aspect class.
#pragma once

#include <vector>

#include "engine/Handle.h"
#include "foundation/Singleton.h"
#include "rewards/Page.h"

class ShopPages : public Singleton<ShopPages> {
 public:
  std::vector<eng::Handle<Page>> allPages;  // common, rare and epic pages (scene)

  const char* TypeName() const override { return "ShopPages"; }
};
