// SkinShop: the hero skin shop, opened from its home button. It shows the
// hero in the chosen skin, lets the player try skins on and unlock them, and
// keeps the hero model worn, which the runner reads when it starts. The red
// dot on its home button shows at every level change and hides when the
// shop opens; the holder of the hero model is enlarged by the HUD on the
// tallest phone screens.
#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/Singleton.h"
#include "runner/PlayerMods.h"

class SkinShop : public Singleton<SkinShop> {
 public:
  // Store key of the model worn.
  static constexpr const char* kPlayerModIDKey = "PlayerModID";
  // Seconds the panel fades in and out.
  static constexpr float kOpenFadeSeconds = 0.6f;
  static constexpr float kCloseFadeSeconds = 0.7f;
  // The home button moves this far aside while a panel is open (UI units), over 0.5 s.
  static constexpr float kButtonAwayX = 200.0f;
  static constexpr float kButtonSlideSeconds = 0.5f;

  // The shop panel: the canvas group of child 0 unless the scene gives one.
  eng::Handle<eng::CanvasGroup> shopGroup;
  // The home-screen button and the close button (scene).
  eng::Handle<eng::Button> openButton;
  eng::Handle<eng::Button> closeButton;
  // The shop is open; read by the start panel.
  bool isUsing = false;
  // The light on the hero shown in the shop (scene).
  eng::Handle<eng::Node> showLight;
  // Holds the hero shown in the shop (scene).
  eng::Handle<eng::Node> modTrans;
  // The stored model id read at wake.
  int currentModID = 0;
  // Store key of the model worn.
  std::string PlayerModIDString = kPlayerModIDKey;
  // The red dot on the home button (scene).
  eng::Handle<eng::Node> redPoint;

  // The hero model worn; the runner shows it when it starts. Before the shop
  // has picked one (it may wake after the hero), the stored choice.
  PlayerMods* targetMod() const;
  // Wears a model. An owned model is stored as the choice at once; a model
  // only tried on is not, so a shop closed by a crash never keeps it.
  void SetTargetMod(PlayerMods* mod);

  void Awake() override;
  // Keeps the close button unusable while an unlock runs.
  void Update() override;
  void OnDestroy() override;

  // Opens the shop (only while the home screen is free, the game is not paused and it is closed).
  void Show();
  // Closes the shop, putting back the skin worn at opening if a tried-on one is not owned.
  void Close();
  // The hiding half of Close.
  void CloseUI();

  // Whether any skin of the model is owned.
  static bool IsOwned(const PlayerMods* mod);

  const char* TypeName() const override { return "SkinShop"; }

 private:
  void SlideButton(bool away);
  mutable eng::Handle<PlayerMods> _targetMod;
  float buttonHomeX_ = 0.0f;  // the home button's anchored x in the scene
  float buttonAway_ = kButtonAwayX;
};
