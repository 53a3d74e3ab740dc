#include "content/scene/RoadScene.h"

#include <string>

#include "content/scene/UiBits.h"
#include "foundation/UI_Manager.h"
#include "merge/BuyDinosaur.h"
#include "merge/DinosaurCtr.h"
#include "rewards/Spin.h"
#include "runner/LevelUpControl.h"
#include "runner/PlayerCollision.h"
#include "runner/ReStartPanel.h"
#include "runner/RunnerPlayerMove.h"
#include "runner/TestCurvy.h"

namespace content {

namespace {

using eng::Vec2;
using eng::Vec4;

const Vec4 kCoinColor{0.98f, 0.72f, 0.16f, 1.0f};
const Vec4 kVideoColor{0.35f, 0.75f, 0.35f, 1.0f};
const Vec4 kPanelColor{0.05f, 0.05f, 0.1f, 0.8f};
const Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vec2 kUpgradeSize{200.0f, 120.0f};  // UI units
constexpr float kUpgradeY = 250.0f;           // UI units above the bottom
constexpr float kUpgradeX = 115.0f;           // UI units from the middle
// The upgrade's icon stands in the button's lower left, its level and price to the right of it.
constexpr Vec2 kIconPos{10.0f, 8.0f};
constexpr Vec2 kIconSize{64.0f, 64.0f};
constexpr float kBesideIcon = 34.0f;  // UI units right of the middle

// The points are children of the TestCurvy node, so they move and turn with it; the left one sits
// at (-0.7, 0, -1.8) in its space.
void BuildFormation() {
  TestCurvy* run = TestCurvy::instance();
  DinosaurCtr* dc = DinosaurCtr::instance();
  eng::Node* points = run->node()->CreateChild("FollowPoints");
  // Slot 0 (even indexes) on the left, slot 1 (odd) on the right.
  eng::Node* left = points->CreateChild("FollowPoint0");
  left->SetLocalPosition({-kFollowSide, 0.0f, -kFollowBack});
  eng::Node* right = points->CreateChild("FollowPoint1");
  right->SetLocalPosition({kFollowSide, 0.0f, -kFollowBack});
  dc->followPointList = {eng::Handle<eng::Node>(left), eng::Handle<eng::Node>(right)};
}

// One upgrade offer: the coin button with its level and price, and the video button in its place.
struct Offer {
  eng::Button* coin = nullptr;
  eng::Button* video = nullptr;
  eng::Text* coinLevel = nullptr;
  eng::Text* videoLevel = nullptr;
  eng::Text* price = nullptr;
};

Offer BuildOffer(eng::Node* panel, const std::string& name, const std::string& title, float x) {
  Offer o;
  eng::Node* c = ui::Rect(panel, name + "Btn", {0.5f, 0.0f}, {x, kUpgradeY}, kUpgradeSize);
  o.coin = ui::CaptionButton(c, kCoinColor, "", "", 24);
  const TextKey titleKey = name == "Rate" ? TextKey::SelectPanel1_1 : TextKey::SelectPanel2_1;
  o.coinLevel = ui::Label(ui::Rect(c, "Title", {0.5f, 1.0f}, {0.0f, -8.0f}, {190.0f, 34.0f}), title, 26, kWhite);
  ui::Localized(o.coinLevel->node(), titleKey);
  (void)o.coinLevel;
  const std::string icon = name == "Rate" ? "FireRateIcon" : "DamageIcon";
  ui::Picture(ui::Rect(c, "Icon", {0.0f, 0.0f}, kIconPos, kIconSize), kWhite, icon);
  o.coinLevel = ui::Label(ui::Rect(c, "LevelText", {0.5f, 0.5f}, {kBesideIcon, 0.0f}, {120.0f, 30.0f}), "Level0", 22, kWhite);
  o.price = ui::Label(ui::Rect(c, "NeedMoneyText", {0.5f, 0.0f}, {kBesideIcon, 8.0f}, {120.0f, 34.0f}), "20", 28, kWhite);
  eng::Node* v = ui::Rect(panel, "Ad" + name + "Btn", {0.5f, 0.0f}, {x, kUpgradeY}, kUpgradeSize);
  o.video = ui::CaptionButton(v, kVideoColor, "", "", 24);
  ui::Localized(ui::Label(ui::Rect(v, "Title", {0.5f, 1.0f}, {0.0f, -8.0f}, {190.0f, 34.0f}), title, 26, kWhite)->node(),
                titleKey);
  ui::Picture(ui::Rect(v, "Icon", {0.0f, 0.0f}, kIconPos, kIconSize), kWhite, icon);
  o.videoLevel = ui::Label(ui::Rect(v, "LevelText", {0.5f, 0.5f}, {kBesideIcon, 0.0f}, {120.0f, 30.0f}), "Level0", 22, kWhite);
  ui::Localized(ui::Label(ui::Rect(v, "VideoText", {0.5f, 0.0f}, {kBesideIcon, 8.0f}, {120.0f, 34.0f}), "Video", 28,
                          kWhite)->node(),
                TextKey::VideoCaption_1);
  v->SetActive(false);
  return o;
}

void BuildUpgrades(eng::Node* startPanel) {
  auto* panel = startPanel->GetComponent<LevelUpControl>();
  if (!panel) return;
  const Offer rate = BuildOffer(startPanel, "Rate", "Fire rate", -kUpgradeX);
  const Offer damage = BuildOffer(startPanel, "Damage", "Damage", kUpgradeX);
  panel->rateBtn = rate.coin;
  panel->AdRateBtn = rate.video;
  // Entry 0 is the coin button's text and entry 1 the video button's; the damage list below keeps
  // the same order.
  panel->rateLevelText = {eng::Handle<eng::Text>(rate.coinLevel), eng::Handle<eng::Text>(rate.videoLevel)};
  panel->rateNeedMoneyText = rate.price;
  panel->damageBtn = damage.coin;
  panel->AdDamageBtn = damage.video;
  panel->damageLevelText = {eng::Handle<eng::Text>(damage.coinLevel), eng::Handle<eng::Text>(damage.videoLevel)};
  panel->damageNeedMoneyText = damage.price;
  if (Spin* s = Spin::Instance()) panel->spin = s;
}

// The death panel: its first child is what shows; that child's third and fourth children are the buttons.
void BuildDeathPanel(eng::Node* canvas, eng::Node* startPanel) {
  eng::Node* root = ui::Fill(canvas, "ReStartPanel");
  eng::Node* body = ui::Fill(root, "Panel");
  ui::Picture(ui::Fill(body, "Bg"), kPanelColor, "", true);
  eng::Node* title = ui::Rect(body, "Title", {0.5f, 0.5f}, {0.0f, 180.0f}, {460.0f, 60.0f});
  ui::Localized(ui::Label(title, "You fell!", 44, kWhite)->node(), TextKey::YouFell);
  ui::Localized(ui::CaptionButton(ui::Rect(body, "Retry", {0.5f, 0.5f}, {0.0f, -40.0f}, {300.0f, 90.0f}), kCoinColor,
                                  "", "Retry", 34)->node(),
                TextKey::FailPanel_3);
  ui::Localized(ui::CaptionButton(ui::Rect(body, "Revive", {0.5f, 0.5f}, {0.0f, 80.0f}, {300.0f, 90.0f}), kVideoColor,
                                  "", "Revive (video)", 30)->node(),
                TextKey::ReviveVideo);
  eng::Text* level = ui::Label(ui::Rect(body, "LevelText", {0.5f, 0.5f}, {0.0f, 250.0f}, {300.0f, 40.0f}), "", 30,
                               kWhite);
  body->SetActive(false);
  auto* panel = root->AddComponent<ReStartPanel>();
  panel->waitStart = startPanel;
  panel->thislevel = level;
  if (eng::Node* hudNode = canvas->parent())
    if (UI_Manager* hud = hudNode->GetComponent<UI_Manager>()) panel->level = hud->levelText;
}

}  // namespace

void BuildRoadObjects(eng::World& world, eng::Node* canvas) {
  (void)world;
  BuildFormation();
  // The formation and the collision component need no canvas, so they are set up before the null
  // check.
  PlayerControl::RunnerPlayerMove::instance()->node()->AddComponent<PlayerCollision>();
  if (!canvas) return;
  // The buy panel's stash takes followers that find the board full; until the
  // panel itself is in the scene, a bare stash stands in for it.
  eng::Node* startPanel = canvas->Find("StartPanel");
  // With no StartPanel the upgrades are skipped, but the death panel is still built, with a null
  // waitStart.
  if (startPanel) BuildUpgrades(startPanel);
  BuildDeathPanel(canvas, startPanel);
}

}  // namespace content
