#include "rewards/Skin.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "rewards/ShopPages.h"
#include "rewards/SkinShop.h"
#include "runner/RunnerPlayerMove.h"
#include "services/ThinkingDataManager.h"

namespace {
eng::Node* Child(eng::Node* n, int i) { return n->childCount() > i ? n->child(i) : nullptr; }
}  // namespace

std::string Skin::StoreKey() const { return isGetKey + std::to_string(skin ? skin->id : 0); }

void Skin::Awake() {
  if (!skin) {
    eng::Log::Error(eng::Str("skin button ", node()->name(), " has no skin data"));
    // A default record stands in, because the code below reads skin without testing it.
    skin = std::make_shared<SO_Skin>();
  }
  if (eng::Node* c = Child(node(), 2)) lockSkinImage = c->GetComponent<eng::Image>();
  selectedImg = Child(node(), 0);
  if (eng::Node* c = Child(node(), 3)) showImage = c->GetComponent<eng::Graphic>();
  clickButton = node()->GetComponent<eng::Button>();
  lockButtonImg = Child(node(), 1);

  skin->isGet = eng::Prefs::GetInt(StoreKey(), 0) != 0;
  // Skins on an epic page count as owned whatever the store says; this is set in memory and not
  // written back.
  if (SkinType() == "epic") skin->isGet = true;
  if (PlayerMods* mod = targetMod.get()) mod->GetAllModSkins(this);

  eng::Handle<Skin> self(this);
  if (eng::Button* b = clickButton.get())
    b->onClick.Subscribe([self] {
      if (Skin* s = self.get()) s->OnClickButton2();
    }, this);
  if (ShopPages* pages = ShopPages::instance())
    pages->OnSelectedSkin.Subscribe([self] {
      if (Skin* s = self.get()) s->SelectedInit();
    }, this);
}

void Skin::Start() { Init(); }

void Skin::OnDestroy() {
  // Tests that the shop is still alive before asking for its instance, as it may be destroyed
  // first.
  if (ShopPages::isInstanceAlive()) ShopPages::instance()->OnSelectedSkin.UnsubscribeAll(this);
}

std::string Skin::SkinType() const {
  const eng::Node* page = node()->parent();
  // A button without a parent gets an empty name and so counts as "epic".
  const std::string name = page ? page->name() : std::string();
  if (name == kNormalPageName) return "Normal";
  if (name == kRarePageName) return "Rare";
  return "epic";
}

void Skin::GetSkin(bool idbuy, bool isGet) {
  (void)idbuy;
  (void)isGet;
  // Must be set before OnClickButton, which ignores a skin not owned, and before UpdateButtons,
  // which decides whether the shop still has something to offer.
  skin->isGet = true;
  eng::Prefs::SetInt(StoreKey(), 1);
  eng::Prefs::Save();
  OnClickButton();
  if (ShopPages* pages = ShopPages::instance()) pages->UpdateButtons();
}

void Skin::ThinkingSetData(bool idbuy) {
  Vorn::ThinkingDataManager* analytics = Vorn::ThinkingDataManager::Instance();
  if (!analytics) return;
  analytics->UploadEvent("skin_unlock", Vorn::ThinkingDataManager::SetUnlockSkin(std::to_string(skin->id), SkinType(),
                                                                                  idbuy ? skin->price : 0));
  analytics->SetUserAppend(Vorn::ThinkingDataManager::SetUserValue2("skin_list", StoreKey()));
}

void Skin::Select() {
  if (ShopPages* pages = ShopPages::instance()) {
    // Raised before isSelected is set: this button listens too, and in the other order
    // SelectedInit would clear the selection just made.
    pages->OnSelectedSkin.Raise();
    pages->selectedSkin = this;
  }
  isSelected = true;
  if (eng::Node* f = selectedImg.get()) f->SetActive(true);
}

void Skin::WearModel() {
  SkinShop* shop = SkinShop::instance();
  PlayerMods* mod = targetMod.get();
  // Stops when the model is already worn, so a repeated click does not change the hero again.
  if (!shop || !mod || shop->targetMod() == mod) return;
  if (auto* hero = PlayerControl::RunnerPlayerMove::instance()) hero->ChangeMod(mod, false);
  shop->SetTargetMod(mod);
}

void Skin::OnClickButton() {
  if (!owned()) return;
  Select();
  if (eng::Node* lock = lockButtonImg.get()) lock->SetActive(false);
  WearModel();
}

void Skin::OnClickButton2() {
  Select();
  WearModel();
  // Init may have hidden or shown the badge earlier; it is set again here so a skin merely tried
  // on still shows as locked.
  if (eng::Node* lock = lockButtonImg.get()) lock->SetActive(!owned());
}

void Skin::Init() {
  isSelected = false;
  if (eng::Node* f = selectedImg.get()) f->SetActive(false);
  if (eng::Node* lock = lockButtonImg.get()) lock->SetActive(!owned());
}

void Skin::SelectedInit() {
  // The event reaches all subscribed buttons, so those not selected are left alone.
  if (isSelected) Init();
}

void Skin::RandomShow() {
  // Clears the previous highlight first. selectedSkin stays unchanged until the final GetSkin
  // makes a real selection.
  if (ShopPages* pages = ShopPages::instance()) pages->OnSelectedSkin.Raise();
  isSelected = true;
  if (eng::Node* f = selectedImg.get()) f->SetActive(true);
}
