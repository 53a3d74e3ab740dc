// ShopPages: the pages of the skin shop. For now only its rectangle, which the
// HUD places and sizes for the screen's aspect class.
#pragma once

#include "foundation/Singleton.h"

class ShopPages : public Singleton<ShopPages> {
 public:
  const char* TypeName() const override { return "ShopPages"; }
};
