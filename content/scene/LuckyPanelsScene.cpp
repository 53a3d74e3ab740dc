#include "content/scene/LuckyPanelsScene.h"

#include <memory>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "arena/PVPPanel.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Resources.h"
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
using Json = nlohmann::json;

constexpr int kDefaultFontSize = 24;
constexpr int kEggCount = 6;
constexpr float kEggIdleSeconds = 1.0f;     // the closed egg's loop
constexpr float kEggBrokenSeconds = 0.6f;   // the breaking clip
constexpr float kEggBurstAt = 0.15f;        // seconds into the clip: the burst
constexpr float kEggRollAt = 0.35f;         // seconds into the clip: the roll
constexpr float kWedgeLabelRadius = 128.0f;  // UI units from the wheel's centre to a segment's label
constexpr float kWedgeIconRadius = 82.0f;    // UI units from the wheel's centre to a segment's coin picture
constexpr const char* kLayoutPath = "ui/rewards";

// The final wheel angles of the segments (the wheel's local z when the pointer
// at its top shows the segment), as the wheel's draw expects them.
constexpr float kSegmentFrom[Spin::kSegmentCount] = {288, 333, 18, 62, 107, 153, 198, 243};
constexpr float kSegmentTo[Spin::kSegmentCount] = {333, 378, 62, 107, 153, 198, 243, 288};

// The layout file: entries keyed by path, as content/data/ui/game.json.
class Layout {
 public:
  explicit Layout(const std::string& path) : path_(path) {
    std::optional<std::string> text = eng::Resources::LoadText(path);
    if (!text) {
      eng::Log::Error(eng::Str("interface layout ", path, " is missing: the reward panels are laid out badly"));
      return;
    }
    doc_ = Json::parse(*text, nullptr, false);
    if (!doc_.is_object() || !doc_["nodes"].is_object()) {
      eng::Log::Error(eng::Str("interface layout ", path, " has no \"nodes\" record"));
      doc_ = Json::object();
    }
  }
  const Json& Of(const std::string& key) const {
    static const Json kNone = Json::object();
    if (doc_.contains("nodes"))
      if (auto it = doc_["nodes"].find(key); it != doc_["nodes"].end() && it->is_object()) return *it;
    if (reported_.insert(key).second)
      eng::Log::Error(eng::Str("interface layout ", path_, " has no entry \"", key, "\""));
    return kNone;
  }
  static Vec2 Vec2Of(const Json& a, Vec2 fallback) {
    if (!a.is_array() || a.size() < 2 || !a[0].is_number() || !a[1].is_number()) return fallback;
    return {a[0].get<float>(), a[1].get<float>()};
  }
  static eng::Color ColorOf(const Json& a, eng::Color fallback) {
    if (!a.is_array() || a.size() < 3) return fallback;
    for (const auto& c : a)
      if (!c.is_number()) return fallback;
    return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>(), a.size() > 3 ? a[3].get<float>() : 1.0f};
  }

 private:
  std::string path_;
  Json doc_ = Json::object();
  mutable std::set<std::string> reported_;
};

// Creates `name` under parent, placed as the entry `key` says.
Node* Place(const Layout& ui, Node* parent, const std::string& key, const std::string& name) {
  const Json& e = ui.Of(key);
  Node* n = parent->CreateChild(name);
  auto* rt = n->AddComponent<eng::RectTransform>();
  if (e.value("stretch", false)) {
    rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rt->SetSizeDelta(-2.0f * Layout::Vec2Of(e.value("inset", Json()), Vec2(0.0f)));
    rt->SetAnchoredPosition(Vec2(0.0f));
    return n;
  }
  const Vec2 anchor = Layout::Vec2Of(e.value("anchor", Json()), Vec2(0.5f));
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(Layout::Vec2Of(e.value("pivot", Json()), Vec2(0.5f)));
  rt->SetAnchoredPosition(Layout::Vec2Of(e.value("pos", Json()), Vec2(0.0f)));
  rt->SetSizeDelta(Layout::Vec2Of(e.value("size", Json()), Vec2(100.0f)));
  if (e.contains("rotation")) n->SetLocalEulerAngles({0.0f, 0.0f, e.value("rotation", 0.0f)});
  return n;
}

// Keys are paths; the object is named after the last part.
Node* Place(const Layout& ui, Node* parent, const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return Place(ui, parent, path, slash == std::string::npos ? path : path.substr(slash + 1));
}

eng::Image* AddImage(const Layout& ui, Node* n, const std::string& key, bool catchesPointer = false) {
  const Json& e = ui.Of(key);
  auto* img = n->AddComponent<eng::Image>();
  img->SetSprite(e.value("sprite", std::string()));
  img->SetColor(Layout::ColorOf(e.value("color", Json()), eng::Color(1.0f)));
  img->raycastTarget = catchesPointer;
  return img;
}

eng::Image* Picture(const Layout& ui, Node* parent, const std::string& path, bool catchesPointer = false) {
  return AddImage(ui, Place(ui, parent, path), path, catchesPointer);
}

eng::Text* AddText(const Layout& ui, Node* n, const std::string& key, const std::string& text) {
  const Json& e = ui.Of(key);
  auto* t = n->AddComponent<eng::Text>();
  t->fontSize = e.value("fontSize", kDefaultFontSize);
  t->alignment = eng::Text::Alignment::MiddleCenter;
  t->richText = false;
  t->raycastTarget = false;
  t->SetColor(Layout::ColorOf(e.value("color", Json()), eng::Color(1.0f)));
  t->SetText(text);
  return t;
}

eng::Text* Label(const Layout& ui, Node* parent, const std::string& path, const std::string& text) {
  return AddText(ui, Place(ui, parent, path), path, text);
}

eng::Text* LocalizedLabel(const Layout& ui, Node* parent, const std::string& path, TextKey key) {
  eng::Text* t = Label(ui, parent, path, "");
  t->node()->AddComponent<LocalizeText>()->textKey = key;
  return t;
}

// A button with its picture and a caption from the table, filling the button.
eng::Button* AddButton(const Layout& ui, Node* parent, const std::string& path, TextKey caption) {
  Node* n = Place(ui, parent, path);
  AddImage(ui, n, path, true);
  Node* label = n->CreateChild("Text");
  auto* rt = label->AddComponent<eng::RectTransform>();
  rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rt->SetSizeDelta({0.0f, 0.0f});
  rt->SetAnchoredPosition(Vec2(0.0f));
  AddText(ui, label, path, "")->SetColor(Layout::ColorOf(ui.Of(path).value("textColor", Json()), eng::Color(1.0f)));
  label->AddComponent<LocalizeText>()->textKey = caption;
  return n->AddComponent<eng::Button>();
}

eng::CanvasGroup* AddGroup(Node* n, float alpha, bool blocks) {
  auto* g = n->AddComponent<eng::CanvasGroup>();
  g->alpha = alpha;
  g->blocksRaycasts = blocks;
  return g;
}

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
LuckyBox* BuildEgg(const Layout& ui, Node* row, int id, const std::shared_ptr<eng::AnimatorController>& anim) {
  const std::string key = "LuckyBoxScreen/Egg" + std::to_string(id);
  Node* egg = Place(ui, row, key);
  AddImage(ui, egg, "Egg", true);  // the tap area
  egg->AddComponent<eng::Button>();
  Node* lights = Place(ui, egg, "Egg/Lights");
  Picture(ui, lights, "Egg/Lights/Shadow");
  Picture(ui, lights, "Egg/Lights/GoldLight");
  Picture(ui, lights, "Egg/Lights/NormalLight");
  Node* shell = Place(ui, egg, "Egg/Shell");
  AddImage(ui, shell, "Egg/Shell");
  shell->AddComponent<eng::Animator>()->SetController(anim);
  shell->AddComponent<AnimationParentEvent>();
  Node* burst = Place(ui, egg, "Egg/OpenEffect");
  auto* ps = burst->AddComponent<eng::ParticleSystem>();
  ps->looping = false;
  ps->playOnAwake = false;
  ps->duration = 0.5f;
  ps->startLifetime = 0.6f;
  ps->rateOverTime = 0.0f;
  ps->bursts.push_back({0.0f, 24});
  Node* money = Place(ui, egg, "Egg/MoneyReward", "MoneyReward");
  AddImage(ui, money, "Egg/MoneyReward");
  Label(ui, money, "Egg/MoneyReward/Count", "0");
  Node* skin = Place(ui, egg, "Egg/SkinReward");
  Picture(ui, skin, "Egg/SkinReward/Photo");
  Node* dino = Place(ui, egg, "Egg/DinosaurReward");
  Picture(ui, dino, "Egg/DinosaurReward/Photo");
  auto* box = egg->AddComponent<LuckyBox>();
  box->boxId = id;
  return box;
}

void BuildKeyCounter(const Layout& ui, Node* canvas, LuckyBoxManager* m) {
  Node* counter = Place(ui, canvas, "KeyCounter");
  AddImage(ui, counter, "KeyCounter");
  AddGroup(counter, 0.0f, false);
  eng::Image* icon = Picture(ui, counter, "KeyCounter/KeyIcon");
  m->keyImgTrans = icon->node()->GetComponent<eng::RectTransform>();
  m->keyText = Label(ui, counter, "KeyCounter/KeyText", "0");
}

LuckyBoxManager* BuildLuckyBoxScreen(const Layout& ui, Node* canvas, Node* templates) {
  Node* screen = Place(ui, canvas, "LuckyBoxScreen");
  AddGroup(screen, 0.0f, false);
  Picture(ui, screen, "LuckyBoxScreen/Backdrop", true);
  auto* m = screen->AddComponent<LuckyBoxManager>();

  Node* slots = Place(ui, screen, "LuckyBoxScreen/Keys");
  for (int i = 0; i < LuckyBoxManager::kMaxKeys; ++i) {
    Picture(ui, slots, "LuckyBoxScreen/Keys/Slot" + std::to_string(i) + "Back");
    m->keys.push_back(Picture(ui, slots, "LuckyBoxScreen/Keys/Slot" + std::to_string(i)));
  }
  Node* best = Place(ui, screen, "LuckyBoxScreen/BestReward");
  AddImage(ui, best, "LuckyBoxScreen/BestReward");
  Picture(ui, best, "LuckyBoxScreen/BestReward/Glow");
  m->bestRewardPhoto = Picture(ui, best, "LuckyBoxScreen/BestReward/Photo");
  m->moneyRewardPhoto = Picture(ui, best, "LuckyBoxScreen/BestReward/CoinsPicture")->node();

  const auto anim = EggController();
  for (int i = 0; i < kEggCount; ++i) m->allLuckyBoxes.push_back(BuildEgg(ui, screen, i, anim));

  m->AdButton = AddButton(ui, screen, "LuckyBoxScreen/KeyVideoButton", TextKey::ShopPanel10_1);
  Picture(ui, m->AdButton->node(), "LuckyBoxScreen/KeyVideoButton/VideoIcon");
  m->normalButton = AddButton(ui, screen, "LuckyBoxScreen/NoThanksButton", TextKey::GamePanel9_1);
  m->continueButton = AddButton(ui, screen, "LuckyBoxScreen/ContinueButton", TextKey::Inter2_1);
  for (eng::Button* b : {m->AdButton.get(), m->normalButton.get(), m->continueButton.get()}) b->node()->SetActive(false);

  m->keyPrefab = Picture(ui, templates, "RewardTemplates/FlyKey")->node();
  return m;
}

void BuildWheel(const Layout& ui, Node* canvas, Node* wheelButton) {
  Node* wheel = Place(ui, canvas, "LuckyWheel");
  Node* panel = Place(ui, wheel, "LuckyWheel/Panel");
  AddGroup(panel, 0.0f, true);
  Picture(ui, panel, "LuckyWheel/Panel/Backdrop", true);
  auto* spin = wheel->AddComponent<Spin>();

  spin->nameText = Label(ui, panel, "LuckyWheel/Panel/NameText", "");
  spin->nameText->node()->SetActive(false);
  spin->luckyspinTitle = Picture(ui, panel, "LuckyWheel/Panel/Title");
  spin->spinTitlesprites = {"WheelTitlePanel", "ArenaWheelTitlePanel"};
  LocalizedLabel(ui, spin->luckyspinTitle->node(), "LuckyWheel/Panel/Title/Text", TextKey::Turntable_1);
  spin->coinOb = Picture(ui, panel, "LuckyWheel/Panel/CoinOb")->node();
  spin->coinOb->SetActive(false);

  Picture(ui, panel, "LuckyWheel/Panel/Rim");
  Node* table = Place(ui, panel, "LuckyWheel/Panel/Turntable");
  spin->turntable = table;
  for (int i = 0; i < Spin::kSegmentCount; ++i) {
    // A wedge covering the wheel's own angles that pass under the pointer while
    // the wheel's z runs through the segment's range.
    const std::string seg = "Segment" + std::to_string(i);
    Node* wedge = Place(ui, table, "LuckyWheel/Wedge", seg);
    eng::Image* img = AddImage(ui, wedge, i % 2 ? "LuckyWheel/WedgeOdd" : "LuckyWheel/WedgeEven");
    img->type = eng::Image::Type::Filled;
    img->fillMethod = eng::Image::FillMethod::Radial360;
    img->fillOrigin = eng::Image::Top;
    img->fillClockwise = true;
    img->SetFillAmount((kSegmentTo[i] - kSegmentFrom[i]) / 360.0f);
    // The fill runs clockwise from the top: turned by -from it ends where the segment starts.
    wedge->SetLocalEulerAngles({0.0f, 0.0f, -kSegmentFrom[i]});
    const float mid = glm::radians(90.0f - 0.5f * (kSegmentFrom[i] + kSegmentTo[i]));
    const Vec2 at(kWedgeLabelRadius * std::cos(mid), kWedgeLabelRadius * std::sin(mid));
    const float turn = glm::degrees(mid) - 90.0f;
    // The segment's coin picture (segments 4 to 7 show their prize pictures instead).
    eng::Image* icon = AddImage(ui, Place(ui, table, "LuckyWheel/SegmentIcon", seg + "Icon"), "LuckyWheel/SegmentIcon");
    const Vec2 iconAt(kWedgeIconRadius * std::cos(mid), kWedgeIconRadius * std::sin(mid));
    icon->node()->GetComponent<eng::RectTransform>()->SetAnchoredPosition(iconAt);
    spin->allRewardImg.push_back(icon);
    eng::Text* label = AddText(ui, Place(ui, table, "LuckyWheel/SegmentLabel", seg + "Label"),
                               "LuckyWheel/SegmentLabel", "");
    label->node()->GetComponent<eng::RectTransform>()->SetAnchoredPosition(at);
    label->node()->SetLocalEulerAngles({0.0f, 0.0f, turn});
    spin->rewairdsText.push_back(label);
    if (i >= 4) {
      auto prize = [&](const std::string& name) {
        eng::Image* p = AddImage(ui, Place(ui, table, "LuckyWheel/SegmentPrize", name), "LuckyWheel/SegmentPrize");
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
  Picture(ui, table, "LuckyWheel/Panel/Turntable/Hub");
  Picture(ui, panel, "LuckyWheel/Panel/Pointer");
  auto* confetti = Place(ui, panel, "LuckyWheel/Panel/Confetti")->AddComponent<eng::ParticleSystem>();
  confetti->looping = false;
  confetti->playOnAwake = false;
  confetti->rateOverTime = 0.0f;
  confetti->bursts.push_back({0.0f, 60});

  // The free spin starts unavailable: the countdown shows until the first check.
  Node* countDown = Place(ui, panel, "LuckyWheel/Panel/CountDown");
  LocalizedLabel(ui, countDown, "LuckyWheel/Panel/CountDown/Caption", TextKey::Turntable_3);
  spin->leftTimeText = Label(ui, countDown, "LuckyWheel/Panel/CountDown/LeftTime", "");
  spin->countDownObj = countDown;
  Node* freeNow = Place(ui, panel, "LuckyWheel/Panel/NormalObj");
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
  panel->SetActive(false);

  if (wheelButton) {
    spin->showButton = wheelButton->GetComponent<eng::Button>();
    spin->redPoint = wheelButton->Find("RedPoint");
  }
}

}  // namespace

void BuildLuckyPanels(eng::World& world, Node* canvas) {
  const Layout ui(kLayoutPath);
  Node* templates = Place(ui, canvas, "RewardTemplates");
  templates->SetActive(false);

  Node* counterSlot = canvas->CreateChild("KeyCounterSlot");  // keeps the run's counter under the panels
  auto* slotRect = counterSlot->AddComponent<eng::RectTransform>();
  slotRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  slotRect->SetSizeDelta(Vec2(0.0f));
  slotRect->SetAnchoredPosition(Vec2(0.0f));
  LuckyBoxManager* m = BuildLuckyBoxScreen(ui, canvas, templates);
  BuildKeyCounter(ui, counterSlot, m);
  BuildWheel(ui, canvas, canvas->Find("WheelButton"));

  // The result panel's start-panel link and the dinosaur offer the screen hands over to.
  WinPanel* win = world.FindObjectOfType<WinPanel>();
  if (!win) win = world.CreateNode("WinPanel")->AddComponent<WinPanel>();
  win->waitStart = canvas->Find("StartPanel");
  world.CreateNode("DinosaurReward")->AddComponent<DinosaurReward>();
  // The buy panel's stash and the arena display, until their own panels are in the scene.
  if (world.FindObjectsOfType<BuyDinosaur>(true).empty()) world.CreateNode("BuyDinosaur")->AddComponent<BuyDinosaur>();
  if (world.FindObjectsOfType<PVPPanel>(true).empty()) world.CreateNode("PVPPanel")->AddComponent<PVPPanel>();
}

}  // namespace content
