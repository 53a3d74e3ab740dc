// ShopPages: the pages of the skin shop (common, rare, epic) with their tabs,
// and the two unlocks of a random not-owned common skin: for coins (the price
// grows by 2000 with every coin unlock) or by watching a rewarded video. With
// several candidates a short highlight roulette picks the skin.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Singleton.h"
#include "rewards/Page.h"
#include "rewards/SO_Skin.h"
#include "rewards/Skin.h"
#include "runner/PlayerMods.h"

class ShopPages : public Singleton<ShopPages> {
 public:
  // Coin price of the first coin unlock, and what each coin unlock adds to it.
  static constexpr int kBasePrice = 2000;
  static constexpr int kPriceStep = 2000;
  // Store key of the coin unlocks so far.
  static constexpr const char* kBuySkinCountKey = "buySkinCount";
  // Seconds between two roulette highlights (game time).
  static constexpr double kRouletteStepSeconds = 0.1;
  // An unlock whose video neither opens nor is reported as failed ends after this long
  // (seconds of real time); an open video is waited for until it closes.
  static constexpr double kVideoTimeoutSeconds = 5.0;

  // The pages: 0 common ("Skins"), 1 rare ("Skins2"), 2 epic (scene).
  std::vector<eng::Handle<Page>> allPages;
  // Not used.
  std::vector<std::shared_ptr<SO_Skin>> allSkinsSO;
  // The page tabs; child 0 of each is its highlight (scene).
  eng::Handle<eng::Button> commonButton;
  eng::Handle<eng::Button> rareButton;
  eng::Handle<eng::Button> epicButton;
  // Raised before a skin is selected or highlighted, so only one is selected at a time.
  eng::Event<> OnSelectedSkin;
  // The coin unlock and its price text (scene).
  eng::Handle<eng::Button> moneyBuyButton;
  eng::Handle<eng::Text> buyMoneyText;
  // The video unlock (scene).
  eng::Handle<eng::Button> AdButton;
  // Not used.
  eng::Handle<eng::Text> skinInfoText;
  // An unlock is running.
  bool isUSing = false;
  // The skin last selected by a click.
  eng::Handle<Skin> selectedSkin;
  // The skin of the model worn when the shop opened.
  eng::Handle<Skin> originalSkin;
  // The page shown and its index (0 to 2).
  eng::Handle<Page> currentPage;
  int currentPageIndex = 0;
  // Counts seconds up to 1 while the shop is open; nothing depends on it.
  float intervalTimer = 1.0f;
  // The candidates of the running unlock.
  std::vector<eng::Handle<Skin>> randomSkinList;
  // The coin price of the next coin unlock, and the coin unlocks so far.
  int skinPrice = kBasePrice;
  int buyCount = 0;
  std::string buyCountString = kBuySkinCountKey;

  // Binds the tabs and the two unlocks.
  void Awake() override;
  // Shows the common page and the price.
  void Start() override;
  // Keeps the buy buttons usable only when they can be paid for and no unlock runs.
  void Update() override;
  void OnDestroy() override;

  // A tab: switches to page num at once (not during an unlock).
  void OnChangeButtonClick(int num);
  // Shows the buy buttons only on the common page while it has a skin to unlock; lights the tab.
  void UpdateButtons();
  // The coin unlock.
  void OnMoneyBuy();
  // The video unlock.
  void OnAdBuy();
  // Draws the unlocked skin among the not-owned skins of the unlock's page.
  void RandomSkin(bool coinBuy);
  // Selects the skin of the model worn and remembers it as the one to go back to.
  void SelectCurrentMod(PlayerMods* mod);
  // Unselects every selected skin.
  void ClearAllSelected();
  // A tried-on skin that is not owned gives way to the skin worn when the shop opened.
  void ResetSkin();
  // Reports the coins paid for a coin unlock (nothing for other unlocks).
  void CoinBuySetData(Skin* skin, bool coinBuy);
  // The price after n coin unlocks, kept within what a coin count can hold.
  static int PriceAfter(int64_t purchases);

  const char* TypeName() const override { return "ShopPages"; }

 private:
  // Shows the drawn highlights one by one; the last one is the skin granted.
  eng::Routine Roulette(std::vector<eng::Handle<Skin>> highlights);
  void UpdateBuyInfo();
  void EndUnlock();
  // The video unlock ends without a skin.
  void EndVideoWait();
  Page* PageAt(int index) const;
  void Highlight(eng::Button* tab, bool on);

  eng::Handle<Page> unlockPage_;  // the page the running unlock draws from
  int videoToken_ = 0;            // numbers each video unlock, so a late close of an ended one grants nothing
  bool waitingVideo_ = false;
  double videoStartReal_ = 0.0;   // real time the video was asked for (seconds)
};
