// Skin: one skin button of the shop. Placeholder with only what the lucky
// boxes and the wheel call: the grant and its report.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "rewards/SO_Skin.h"

class Skin : public eng::Component {
 public:
  static constexpr const char* isGetKey = "isGet";  // store key prefix of ownership

  std::shared_ptr<SO_Skin> skin;  // the skin's data (scene)

  // Grants the skin: owned, stored and flushed. Both arguments are ignored.
  void GetSkin(bool idbuy, bool isGet);
  // Reports the unlock; the coin value is the price when idbuy, else 0.
  void ThinkingSetData(bool idbuy);
  // "Normal" under a page named "Skins", "Rare" under "Skins2", else "epic".
  std::string SkinType() const;

  const char* TypeName() const override { return "Skin"; }
};
