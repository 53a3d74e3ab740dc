#include "content/scene/LuckyPanelsScene.h"

#include <memory>
#include <string>

#include "arena/PVPPanel.h"
#include "content/scene/PanelLayout.h"
#include "engine/motion/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Particles.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/LocalizeText.h"
#include "merge/BuyDinosaur.h"
#include "rewards/AnimationParentEvent.h"
#include "rewards/DinosaurReward.h"
#include "rewards/LuckyBox.h"
#include "rewards/LuckyBoxManager.h"
#include "rewards/Spin.h"
#include "rewards/WinPanel.h"

namespace content {

namespace {

using eng::Node;
using eng::Vec2;
constexpr int kEggCount = 6;
constexpr float kEggIdleSeconds = 1.0f;     // the closed egg's loop
constexpr float kEggBrokenSeconds = 0.6f;   // the breaking clip
// This time and the roll's must lie inside the 0.6 s clip, or playback ends before reaching them.
// As set, the burst comes 0.2 s ahead of the roll.
constexpr float kEggBurstAt = 0.15f;        // seconds into the clip: the burst
constexpr float kEggRollAt = 0.35f;         // seconds into the clip: the roll
constexpr float kWedgeLabelRadius = 128.0f;  // UI units from the wheel's centre to a segment's label
constexpr float kWedgeIconRadius = 82.0f;    // UI units from the wheel's centre to a segment's coin picture
constexpr const char* kLayoutPath = "ui/rewards";

// The final wheel angles of the segments (the wheel's local z when the pointer
// at its top shows the segment), as the wheel's draw expects them.
constexpr float kSegmentFrom[Spin::kSegmentCount] = {288, 333, 18, 62, 107, 153, 198, 243};
// Segment 1 ends at 378, which is 18 past a full turn, so that to minus from stays positive (45)
// and its middle can be averaged; segment 2 then starts at 18. The widths differ slightly, from 44
// to 46 degrees, and add up to 360, so the wedges close the circle without gaps.
constexpr float kSegmentTo[Spin::kSegmentCount] = {333, 378, 62, 107, 153, 198, 243, 288};

// The layout file, read through PanelLayout: entries keyed by path, as
// content/data/ui/game.json, but placed on their middle unless they say otherwise.
eng::Image* Picture(const PanelLayout& ui, Node* parent, const std::string& path, bool catchesPointer = false) {
  return ui.AddImage(ui.Place(parent, path), path, catchesPointer);
}

eng::Text* LocalizedLabel(const PanelLayout& ui, Node* parent, const std::string& path, TextKey key) {
  eng::Text* t = ui.Label(parent, path, "");
  t->node()->AddComponent<LocalizeText>()->textKey = key;
  return t;
}

// A button with its picture and a caption from the table, filling the button.
eng::Button* AddButton(const PanelLayout& ui, Node* parent, const std::string& path, TextKey caption) {
  Node* n = ui.Place(parent, path);
  // The button's own picture has to take the pointer, since neither the caption nor the Button
  // component is a picture that could be hit.
  ui.AddImage(n, path, true);
  ui.AddCaption(n, path, "")->node()->AddComponent<LocalizeText>()->textKey = caption;
  return n->AddComponent<eng::Button>();
}

// Alpha 0 with blocks false makes a group invisible and lets presses through to what lies below
// it. Alpha 0 alone would leave an unseen panel that still catches them.
eng::CanvasGroup* AddGroup(Node* n, float alpha, bool blocks) {
  auto* g = n->AddComponent<eng::CanvasGroup>();
  g->alpha = alpha;
  g->blocksRaycasts = blocks;
  return g;
}

// The two states have no transition between them, so an egg stays in Idle until Broken is played
// by name. The state and event names are plain strings: a change here must be matched wherever
// they are played or received.
std::shared_ptr<eng::AnimatorController> EggController() {
  auto c = std::make_shared<eng::AnimatorController>();
  c->name = "LuckyEgg";
  eng::AnimationClip idle;
  idle.name = "EggIdle";
  idle.length = kEggIdleSeconds;
  idle.loop = true;
  c->AddState("Idle", idle);
  eng::AnimationClip broken;
  broken.name = "EggBroken";
  broken.length = kEggBrokenSeconds;
  broken.AddEvent(kEggBurstAt, "PlayEffect");
  broken.AddEvent(kEggRollAt, "GetRewards");
  c->AddState("Broken", broken);
  c->defaultState = "Idle";
  return c;
}

// One egg: lights, the animated shell, the burst and the three rewards, in child order.
LuckyBox* BuildEgg(const PanelLayout& ui, Node* row, int id, const std::shared_ptr<eng::AnimatorController>& anim) {
  // Only the egg's own place has an entry per id, such as LuckyBoxScreen/Egg3. The parts inside
  // use the shared Egg/ entries, so one change in the layout moves them in all the eggs.
  const std::string key = "LuckyBoxScreen/Egg" + std::to_string(id);
  Node* egg = ui.Place(row, key);
  ui.AddImage(egg, "Egg", true);  // the tap area
  egg->AddComponent<eng::Button>();
  Node* lights = ui.Place(egg, "Egg/Lights");
  Picture(ui, lights, "Egg/Lights/Shadow");
  Picture(ui, lights, "Egg/Lights/GoldLight");
  Picture(ui, lights, "Egg/Lights/NormalLight");
  Node* shell = ui.Place(egg, "Egg/Shell");
  ui.AddImage(shell, "Egg/Shell", false);
  shell->AddComponent<eng::Animator>()->SetController(anim);
  shell->AddComponent<AnimationParentEvent>();
  Node* burst = ui.Place(egg, "Egg/OpenEffect");
  auto* ps = burst->AddComponent<eng::ParticleSystem>();
  // With no looping, no start on awake and a rate of 0, the system shows nothing until it is
  // played, and then gives out a single burst of 24 particles.
  ps->looping = false;
  ps->playOnAwake = false;
  ps->duration = 0.5f;
  ps->startLifetime = 0.6f;
  ps->rateOverTime = 0.0f;
  ps->bursts.push_back({0.0f, 24});
  Node* money = ui.Place(egg, "Egg/MoneyReward", "MoneyReward");
  ui.AddImage(money, "Egg/MoneyReward", false);
  ui.Label(money, "Egg/MoneyReward/Count", "0");
  Node* skin = ui.Place(egg, "Egg/SkinReward");
  Picture(ui, skin, "Egg/SkinReward/Photo");
  Node* dino = ui.Place(egg, "Egg/DinosaurReward");
  Picture(ui, dino, "Egg/DinosaurReward/Photo");
  // LuckyBox is added last, when the egg's children exist, and is given only its id, no pointers
  // to them. Keep the children's order when adding a part: lights, shell, burst, money, skin,
  // dinosaur.
  auto* box = egg->AddComponent<LuckyBox>();
  box->boxId = id;
  return box;
}

// Completes a manager that BuildLuckyBoxScreen has made. The counter is no child of that screen,
// so it can show while the screen's own group is transparent.
void BuildKeyCounter(const PanelLayout& ui, Node* canvas, LuckyBoxManager* m) {
  Node* counter = ui.Place(canvas, "KeyCounter");
  ui.AddImage(counter, "KeyCounter", false);
  AddGroup(counter, 0.0f, false);
  eng::Image* icon = Picture(ui, counter, "KeyCounter/KeyIcon");
  m->keyImgTrans = icon->node()->GetComponent<eng::RectTransform>();
  m->keyText = ui.Label(counter, "KeyCounter/KeyText", "0");
}

LuckyBoxManager* BuildLuckyBoxScreen(const PanelLayout& ui, Node* canvas, Node* templates) {
  Node* screen = ui.Place(canvas, "LuckyBoxScreen");
  AddGroup(screen, 0.0f, false);
  Picture(ui, screen, "LuckyBoxScreen/Backdrop", true);
  auto* m = screen->AddComponent<LuckyBoxManager>();

  Node* slots = ui.Place(screen, "LuckyBoxScreen/Keys");
  for (int i = 0; i < LuckyBoxManager::kMaxKeys; ++i) {
    // The empty slot's picture is created first so that it lies behind the key's picture. Only the
    // key's picture goes into keys, which keeps keys[i] on slot i.
    Picture(ui, slots, "LuckyBoxScreen/Keys/Slot" + std::to_string(i) + "Back");
    m->keys.push_back(Picture(ui, slots, "LuckyBoxScreen/Keys/Slot" + std::to_string(i)));
  }
  Node* best = ui.Place(screen, "LuckyBoxScreen/BestReward");
  ui.AddImage(best, "LuckyBoxScreen/BestReward", false);
  Picture(ui, best, "LuckyBoxScreen/BestReward/Glow");
  m->bestRewardPhoto = Picture(ui, best, "LuckyBoxScreen/BestReward/Photo");
  m->moneyRewardPhoto = Picture(ui, best, "LuckyBoxScreen/BestReward/CoinsPicture")->node();

  // The eggs share this one controller, while each shell has its own Animator. The loop below adds
  // the eggs in id order, so allLuckyBoxes[i] has boxId i.
  const auto anim = EggController();
  for (int i = 0; i < kEggCount; ++i) m->allLuckyBoxes.push_back(BuildEgg(ui, screen, i, anim));

  m->AdButton = AddButton(ui, screen, "LuckyBoxScreen/KeyVideoButton", TextKey::ShopPanel10_1);
  Picture(ui, m->AdButton->node(), "LuckyBoxScreen/KeyVideoButton/VideoIcon");
  m->normalButton = AddButton(ui, screen, "LuckyBoxScreen/NoThanksButton", TextKey::GamePanel9_1);
  m->continueButton = AddButton(ui, screen, "LuckyBoxScreen/ContinueButton", TextKey::Inter2_1);
  // The three buttons start inactive, so the screen shows none of them until one is switched on.
  for (eng::Button* b : {m->AdButton.get(), m->normalButton.get(), m->continueButton.get()}) b->node()->SetActive(false);

  // The flying key is only a pattern to copy: its parent, the templates node, is inactive, so it
  // does not appear itself.
  m->keyPrefab = Picture(ui, templates, "RewardTemplates/FlyKey")->node();
  return m;
}

void BuildWheel(const PanelLayout& ui, Node* canvas, Node* wheelButton) {
  Node* wheel = ui.Place(canvas, "LuckyWheel");
  Node* panel = ui.Place(wheel, "LuckyWheel/Panel");
  // Unlike the other groups this one blocks presses at alpha 0. The panel is made inactive at the
  // end of the function, so it catches none until it is opened.
  AddGroup(panel, 0.0f, true);
  Picture(ui, panel, "LuckyWheel/Panel/Backdrop", true);
  // Spin sits on the outer node, not on the panel, so it stays active while the panel is switched
  // off and can switch it on again.
  auto* spin = wheel->AddComponent<Spin>();

  spin->nameText = ui.Label(panel, "LuckyWheel/Panel/NameText", "");
  spin->nameText->node()->SetActive(false);
  spin->luckyspinTitle = Picture(ui, panel, "LuckyWheel/Panel/Title");
  spin->spinTitlesprites = {"WheelTitlePanel", "ArenaWheelTitlePanel"};
  LocalizedLabel(ui, spin->luckyspinTitle->node(), "LuckyWheel/Panel/Title/Text", TextKey::Turntable_1);
  spin->coinOb = Picture(ui, panel, "LuckyWheel/Panel/CoinOb")->node();
  spin->coinOb->SetActive(false);

  Picture(ui, panel, "LuckyWheel/Panel/Rim");
  Node* table = ui.Place(panel, "LuckyWheel/Panel/Turntable");
  spin->turntable = table;
  for (int i = 0; i < Spin::kSegmentCount; ++i) {
    // A wedge covering the wheel's own angles that pass under the pointer while
    // the wheel's z runs through the segment's range.
    const std::string seg = "Segment" + std::to_string(i);
    Node* wedge = ui.Place(table, "LuckyWheel/Wedge", seg);
    eng::Image* img = ui.AddImage(wedge, i % 2 ? "LuckyWheel/WedgeOdd" : "LuckyWheel/WedgeEven", false);
    img->type = eng::Image::Type::Filled;
    img->fillMethod = eng::Image::FillMethod::Radial360;
    img->fillOrigin = eng::Image::Top;
    img->fillClockwise = true;
    // The share of the circle is the segment's width over 360: 45 degrees give 0.125. For segment
    // 0, turned by -288, the wedge covers the wheel's angles from 162 down to 117 degrees, counted
    // counter-clockwise from the right.
    img->SetFillAmount((kSegmentTo[i] - kSegmentFrom[i]) / 360.0f);
    // The fill runs clockwise from the top: turned by -from it ends where the segment starts.
    wedge->SetLocalEulerAngles({0.0f, 0.0f, -kSegmentFrom[i]});
    // The middle of the range, turned into a direction on the wheel. Segment 0 has its middle at
    // 310.5, so the direction is 90 - 310.5 = -220.5 degrees, the same as 139.5, and the label
    // lands near (-97, 83). When the wheel turns by 310.5 that point comes to the top, under the
    // pointer.
    const float mid = glm::radians(90.0f - 0.5f * (kSegmentFrom[i] + kSegmentTo[i]));
    const Vec2 at(kWedgeLabelRadius * std::cos(mid), kWedgeLabelRadius * std::sin(mid));
    // This comes to minus the segment's middle angle, -310.5 for segment 0, so the wheel's turn
    // cancels it and the label stands upright under the pointer.
    const float turn = glm::degrees(mid) - 90.0f;
    // The segment's coin picture (segments 4 to 7 show their prize pictures instead).
    eng::Image* icon =
        ui.AddImage(ui.Place(table, "LuckyWheel/SegmentIcon", seg + "Icon"), "LuckyWheel/SegmentIcon", false);
    const Vec2 iconAt(kWedgeIconRadius * std::cos(mid), kWedgeIconRadius * std::sin(mid));
    icon->node()->GetComponent<eng::RectTransform>()->SetAnchoredPosition(iconAt);
    // Segments 4 to 7 get a coin picture and a label too, although they have prize pictures. That
    // keeps the index in allRewardImg and rewairdsText equal to the segment number.
    spin->allRewardImg.push_back(icon);
    eng::Text* label = ui.AddText(ui.Place(table, "LuckyWheel/SegmentLabel", seg + "Label"),
                                  "LuckyWheel/SegmentLabel", "");
    label->node()->GetComponent<eng::RectTransform>()->SetAnchoredPosition(at);
    label->node()->SetLocalEulerAngles({0.0f, 0.0f, turn});
    spin->rewairdsText.push_back(label);
    if (i >= 4) {
      // Prize pictures take the label's place and turn, so they also stand upright at the pointer.
      // The lambda captures by reference and is used only within this pass of the loop.
      auto prize = [&](const std::string& name) {
        eng::Image* p =
            ui.AddImage(ui.Place(table, "LuckyWheel/SegmentPrize", name), "LuckyWheel/SegmentPrize", false);
        p->node()->GetComponent<eng::RectTransform>()->SetAnchoredPosition(at);
        p->node()->SetLocalEulerAngles({0.0f, 0.0f, turn});
        return p;
      };
      if (i == 4) spin->reward4Img = prize("Reward4Img");
      if (i == 5) spin->reward5Img = prize("Reward5Img");
      if (i == 6) spin->reward6Img = prize("Reward6Img");
      if (i == 7) {
        spin->reward7DinosaurImg = prize("Reward7DinosaurImg");
        spin->reward7SkinImg = prize("Reward7SkinImg");
      }
    }
  }
  // The hub is a child of the turntable, created after the wedges, so it covers their tips and
  // turns with them. The pointer belongs to the panel and stays still.
  Picture(ui, table, "LuckyWheel/Panel/Turntable/Hub");
  Picture(ui, panel, "LuckyWheel/Panel/Pointer");
  auto* confetti = ui.Place(panel, "LuckyWheel/Panel/Confetti")->AddComponent<eng::ParticleSystem>();
  confetti->looping = false;
  confetti->playOnAwake = false;
  confetti->rateOverTime = 0.0f;
  confetti->bursts.push_back({0.0f, 60});

  // The free spin starts unavailable: the countdown shows until the first check.
  Node* countDown = ui.Place(panel, "LuckyWheel/Panel/CountDown");
  LocalizedLabel(ui, countDown, "LuckyWheel/Panel/CountDown/Caption", TextKey::Turntable_3);
  spin->leftTimeText = ui.Label(countDown, "LuckyWheel/Panel/CountDown/LeftTime", "");
  // The countdown and normalObj are a pair of which one shows at a time; the start state is the
  // countdown on, normalObj off and the free-spin button not interactable. Change the three
  // together.
  spin->countDownObj = countDown;
  Node* freeNow = ui.Place(panel, "LuckyWheel/Panel/NormalObj");
  LocalizedLabel(ui, freeNow, "LuckyWheel/Panel/NormalObj/Caption", TextKey::Turntable1_2);
  freeNow->SetActive(false);
  spin->normalObj = freeNow;

  spin->normalButton = AddButton(ui, panel, "LuckyWheel/Panel/FreeSpinButton", TextKey::Turntable1_2);
  spin->normalButton->interactable = false;
  spin->videoButton = AddButton(ui, panel, "LuckyWheel/Panel/VideoSpinButton", TextKey::Turntable_2);
  Picture(ui, spin->videoButton->node(), "LuckyWheel/Panel/VideoSpinButton/VideoIcon");
  spin->winSpinBtn = AddButton(ui, panel, "LuckyWheel/Panel/ArenaFreeSpinButton", TextKey::Turntable1_2);
  spin->winvideoButton = AddButton(ui, panel, "LuckyWheel/Panel/ArenaVideoSpinButton", TextKey::Turntable_2);
  Picture(ui, spin->winvideoButton->node(), "LuckyWheel/Panel/ArenaVideoSpinButton/VideoIcon");
  spin->winSpinBtn->node()->SetActive(false);
  spin->winvideoButton->node()->SetActive(false);
  spin->closeButton = AddButton(ui, panel, "LuckyWheel/Panel/WheelCloseButton", TextKey::ShopPanel13_1);
  // Done last, after the parts are built and stored in Spin.
  panel->SetActive(false);

  // Without a home button the wheel is still built, but showButton and redPoint stay unset.
  if (wheelButton) {
    spin->showButton = wheelButton->GetComponent<eng::Button>();
    spin->redPoint = wheelButton->Find("RedPoint");
  }
}

}  // namespace

void BuildLuckyPanels(eng::World& world, Node* canvas) {
  const PanelLayout ui(kLayoutPath, PanelLayout::DefaultPivot::Middle);
  Node* templates = ui.Place(canvas, "RewardTemplates");
  templates->SetActive(false);

  // The slot takes its place among the canvas's children now, before the screen and the wheel,
  // although the counter goes into it later, when the manager exists. It is stretched over the
  // whole canvas so that the counter's layout entry is measured as if the canvas were its parent.
  Node* counterSlot = canvas->CreateChild("KeyCounterSlot");  // keeps the run's counter under the panels
  auto* slotRect = counterSlot->AddComponent<eng::RectTransform>();
  slotRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  slotRect->SetSizeDelta(Vec2(0.0f));
  slotRect->SetAnchoredPosition(Vec2(0.0f));
  LuckyBoxManager* m = BuildLuckyBoxScreen(ui, canvas, templates);
  BuildKeyCounter(ui, counterSlot, m);
  BuildWheel(ui, canvas, canvas->Find("WheelButton"));

  // The result panels, the dinosaur offer and the buy panel the screen hands over to are
  // built with the result panels; the arena display, until the arena's is in the scene.
  if (world.FindObjectsOfType<PVPPanel>(true).empty()) world.CreateNode("PVPPanel")->AddComponent<PVPPanel>();
}

}  // namespace content
