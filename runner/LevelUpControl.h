// LevelUpControl: the home screen's start panel. It sells the two gun
// upgrades (fire rate and damage) for coins or, when coins are short, for a
// rewarded video, and starts the run on a tap anywhere outside the controls
// while no other panel is open. `canMove` is the home screen's "free" flag
// the other panels check before they open.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Singleton.h"

#include "rewards/Spin.h"

class LevelUpControl : public Singleton<LevelUpControl> {
 public:
  static constexpr float kClickInterval = 0.8f;   // seconds a tap holds the next start tap back
  static constexpr float kReopenInterval = 0.5f;  // seconds before a reopened home screen takes a tap
  static constexpr float kVideoOfferSeconds = 1.5f;  // seconds an upgrade is unaffordable before its video offer
  static constexpr const char* kVideoPlacement = "startPanelUPGun";
  static constexpr const char* kRunCountKey = "IsfirstRun";

  eng::Handle<eng::Button> rateBtn;      // buys the fire-rate upgrade with coins
  eng::Handle<eng::Button> damageBtn;    // buys the damage upgrade with coins
  eng::Handle<eng::Button> AdRateBtn;    // the fire-rate upgrade for a video
  eng::Handle<eng::Button> AdDamageBtn;  // the damage upgrade for a video
  std::vector<eng::Handle<eng::Text>> rateLevelText;    // fire-rate level captions
  std::vector<eng::Handle<eng::Text>> damageLevelText;  // damage level captions
  eng::Handle<eng::Text> rateNeedMoneyText;    // fire-rate price
  eng::Handle<eng::Text> damageNeedMoneyText;  // damage price
  int rateLevel = 0;    // fire-rate upgrade level, from 0
  int damageLevel = 0;  // damage upgrade level, from 0
  std::string rateKey = "BaseRateLevel";
  std::string damageKey = "BaseDamageLevel";
  std::string levelKey = "Level";  // caption prefix: its key in the localisation table
  std::string FirerateLevelString = "FirerateLevel_";
  std::string DamageLevelString = "DamageLevel_";
  eng::Handle<Spin> spin;  // the lucky wheel (scene)
  float rateTimer = 0.0f;    // seconds the fire-rate coin button has been unaffordable
  float damageTimer = 0.0f;  // seconds the damage coin button has been unaffordable
  float clickIntervalTime = 0.0f;  // seconds before a tap counts
  bool canMove = true;  // the home screen is free: no full-screen panel open
  int allMoney = 0;     // coin balance when the current run started
  int numberRun = 0;    // runs started, mirrors "IsfirstRun"
  int rateNeedMoney = 0;    // coins of the next fire-rate level
  int damageNeedMoney = 0;  // coins of the next damage level

  // Coins of the upgrade from level l to l + 1 (either upgrade).
  static int PriceOf(int level) { return level < 7 ? 30 * level + 20 : 50 * level - 135; }

  // Registers, wires the buttons, reads the levels and the run count.
  void Awake() override;
  // Follows the opening and closing of the home screen's panels.
  void Start() override;
  // Refreshes the prices and captions.
  void OnEnable() override;
  void OnDestroy() override;
  // The buttons' state, the video offers and the start tap (home screen only).
  void Update() override;
  // Prices, captions, and the gun's rate and damage.
  void RefreshBtn();
  // Buys an upgrade with coins (0: fire rate, 1: damage).
  void OnBtnClick(int btnNum);
  // Asks for a video that grants the upgrade (0: fire rate, 1: damage).
  void OnADBtnClick(int btnNum);
  // The run start's bookkeeping and its "start_run" record.
  void ThinkingSetData();

  const char* TypeName() const override { return "LevelUpControl"; }

 private:
  // One upgrade's coin/video button swap.
  void UpdateOffer(eng::Button* coinBtn, eng::Button* adBtn, int price, float& timer, bool firstLevel, bool capped);
  // Raises the level of an upgrade, stores it and charges its old price; returns that price.
  int LevelUp(int btnNum);

  eng::Event<>::Id openId_ = 0, closeId_ = 0;
  bool subscribed_ = false;
};
