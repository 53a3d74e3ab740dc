// Skin: a shop skin of one hero model. For now only what the hero asks of the
// default model's first skin: whether it is owned, and granting it.
#pragma once

#include <memory>

#include "engine/Handle.h"
#include "foundation/Singleton.h"

class PlayerMods;

// The skin's data asset.
struct SO_Skin {
  int id = 0;
  int price = 1000;
  bool isGet = false;  // owned
};

class Skin : public eng::Component {
 public:
  std::shared_ptr<SO_Skin> skin = std::make_shared<SO_Skin>();
  // The hero model this skin stands for.
  eng::Handle<PlayerMods> targetMod;

  // Grants the skin (stored as "isGet" + id, flushed).
  void GetSkin(bool idbuy, bool isGet);
  // The unlock report (sent by the shop; nothing yet).
  void ThinkingSetData(bool idbuy) { (void)idbuy; }

  const char* TypeName() const override { return "Skin"; }
};
