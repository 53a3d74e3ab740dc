// Skin: a button of the skin shop standing for one hero model. A click
// tries the skin on (or wears it when owned); owning it is stored per skin.
// The button's parent is its shop page, whose name gives the skin's type;
// its children are, in order: the selection frame, the lock badge, the lock
// picture and the skin's picture.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "rewards/SO_Skin.h"
#include "runner/PlayerMods.h"

class Skin : public eng::Component {
 public:
  // Store key prefix of ownership: + id in decimal.
  static constexpr const char* kIsGetKey = "isGet";
  // Page object names of the common and rare pages; any other page is epic.
  static constexpr const char* kNormalPageName = "Skins";
  static constexpr const char* kRarePageName = "Skins2";

  // The skin's data (scene).
  std::shared_ptr<SO_Skin> skin;
  // The hero model this skin stands for (scene).
  eng::Handle<PlayerMods> targetMod;
  // Child parts, taken at wake: the lock picture (child 2), the selection
  // frame (child 0), the skin's picture (child 3), its own button, the lock badge (child 1).
  eng::Handle<eng::Image> lockSkinImage;
  eng::Handle<eng::Node> selectedImg;
  eng::Handle<eng::Graphic> showImage;
  eng::Handle<eng::Button> clickButton;
  eng::Handle<eng::Node> lockButtonImg;
  // This skin is the one selected in the shop.
  bool isSelected = false;
  // Store key prefix of ownership.
  std::string isGetKey = kIsGetKey;

  // Takes the child parts, reads ownership and registers with its model and the shop.
  void Awake() override;
  // Shows the unselected state.
  void Start() override;
  void OnDestroy() override;

  // Grants the skin (stored at once) and wears it; both arguments are ignored.
  void GetSkin(bool idbuy, bool isGet);
  // Reports the unlock: its coin value is the price when idbuy, else 0.
  void ThinkingSetData(bool idbuy);
  // "Normal", "Rare" or "epic", from the page's name.
  std::string SkinType() const;
  // Selects and wears an owned skin; nothing for one not owned.
  void OnClickButton();
  // The player's click: selects the skin and shows its model, owned or not.
  void OnClickButton2();
  // Unselected; the lock badge shown exactly when not owned.
  void Init();
  // Another skin was selected: this one lets go.
  void SelectedInit();
  // A highlight of the unlock roulette (the model worn stays).
  void RandomShow();

  // The skin is owned.
  bool owned() const { return skin && skin->isGet; }
  // Its ownership store key ("isGet3").
  std::string StoreKey() const;

  const char* TypeName() const override { return "Skin"; }

 private:
  void Select();
  void WearModel();
};
