#include "content/scene/ResultPanelsScene.h"

#include <cmath>
#include <string>

#include "content/TemplateParts.h"
#include "content/scene/PanelLayout.h"
#include "content/scene/UiBits.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "foundation/UI_Manager.h"
#include "merge/BuyDinosaur.h"
#include "merge/Dinosaur.h"
#include "merge/DinosaurCtr.h"
#include "merge/GetNew.h"
#include "merge/High.h"
#include "rewards/DinosaurReward.h"
#include "rewards/WinPanel.h"

namespace content {

namespace {

using eng::Node;
using eng::Vec2;
using eng::Vec3;

// The 3D view of the new-dinosaur panel stands far below the levels, where nothing else is.
const Vec3 kRenderCamPosition{0.0f, -200.0f, 0.0f};
constexpr float kRenderCamFov = 40.0f;  // degrees
const eng::Color kRenderBackground{0.22f, 0.3f, 0.45f, 1.0f};
const eng::Color kFingerColor{1.0f, 0.86f, 0.7f, 1.0f};

eng::CanvasGroup* Group(Node* n, float alpha) {
  auto* g = n->AddComponent<eng::CanvasGroup>();
  g->alpha = alpha;
  return g;
}

// The photo of every level of a kind, from its templates.
std::vector<std::string> PhotosOf(const std::string& prefix, int maxLevel) {
  std::vector<std::string> out;
  // The bound is inclusive and a level without a template adds an empty string, so the index stays
  // equal to the level: maxLevel 3 gives four entries, 0 to 3.
  for (int n = 0; n <= maxLevel; ++n) {
    const Dinosaur* d = eng::Resources::Has(prefix + std::to_string(n)) ? eng::Resources::Load<Dinosaur>(prefix + std::to_string(n)) : nullptr;
    out.push_back(d ? d->photo : std::string());
  }
  return out;
}

// One kind's two buy buttons: coins (photo and price) and video (photo and caption).
void BuildBuyButtons(const PanelLayout& ui, Node* row, BuyDinosaur* buy, bool isFly) {
  const std::string base = std::string("BuyDinosaur/Content/Buttons/") + (isFly ? "Fly" : "");
  eng::Button* money = ui.Button(row, base + "MoneyBuy", "");
  KindPhoto* moneyPhoto = ui.Photo(money->node(), "Buy/Photo");
  eng::Text* price = ui.Label(money->node(), "Buy/Price", "200");
  eng::Button* video = ui.Button(row, base + "VideoBuy", "");
  KindPhoto* videoPhoto = ui.Photo(video->node(), "Buy/Photo");
  // The video lets a player short of coins buy; the price is still charged, so nothing says "free".
  ui::Localized(ui.Label(video->node(), "Buy/VideoCaption", "Watch video")->node(), TextKey::ShopPanel10_1);
  video->node()->SetActive(false);
  (isFly ? buy->flyPriceText : buy->priceText) = price;
  auto& photos = isFly ? buy->flyPhoto : buy->normalPhoto;
  photos.emplace_back(moneyPhoto);
  photos.emplace_back(videoPhoto);
}

void BuildBuyPanel(const PanelLayout& ui, Node* canvas) {
  Node* panel = ui.Place(canvas, "BuyDinosaur");
  Group(panel, 0.0f);
  Node* content = ui.Place(panel, "BuyDinosaur/Content");
  Node* row = ui.Place(content, "BuyDinosaur/Content/Buttons");
  auto* buy = panel->AddComponent<BuyDinosaur>();
  // Row order: ground coin, ground video, stash, flying coin, flying video.
  BuildBuyButtons(ui, row, buy, false);
  eng::Button* stash = ui.Button(row, "BuyDinosaur/Content/Buttons/Rewards", "");
  ui.Photo(stash->node(), "BuyDinosaur/Content/Buttons/Rewards/Photo");
  stash->node()->SetActive(false);
  BuildBuyButtons(ui, row, buy, true);
  Node* tip = ui.Picture(content, "BuyDinosaur/Content/Tip");
  Group(tip, 0.0f);
  ui::Localized(ui.Label(tip, "BuyDinosaur/Content/Tip/Text", "No room on the board!")->node(), TextKey::GamePanel4_1);
  Node* flyImg = ui.Photo(panel, "BuyDinosaur/FlyImg")->node();
  flyImg->SetActive(false);
  buy->flyImg = flyImg;
  DinosaurCtr* hub = DinosaurCtr::instance();
  buy->MeleePhotos = PhotosOf(hub->DinosaurString, hub->MaxDinosaurLevel);
  buy->RemotePhotos = PhotosOf(hub->FlyDinosaurString, hub->MaxFlyDinosaurLevel);
  hub->buyDinosaur = buy;
}

void BuildGetNew(eng::World& world, const PanelLayout& ui, Node* canvas) {
  Node* panel = ui.Place(canvas, "GetNew");
  Node* body = ui.Picture(panel, "GetNew/Body", true);
  Group(body, 0.0f);
  Node* card = ui.Picture(body, "GetNew/Body/Card", true);
  ui::Localized(ui.Label(card, "GetNew/Body/Card/Title", "New dinosaur!")->node(), TextKey::GamePanel6_1);
  Node* viewNode = ui.Place(card, "GetNew/Body/Card/View");
  auto* view = viewNode->AddComponent<eng::RawImage>();
  view->raycastTarget = false;
  KindPhoto* photo = ui.Photo(card, "GetNew/Body/Card/Photo");
  // The panel keeps the kind's photo name, but shows the dinosaur once: as the turning model in its view.
  photo->node()->SetActive(false);
  ui::Localized(ui.Label(card, "GetNew/Body/Card/AttackLabel", "Attack")->node(), TextKey::GamePanel7_1);
  eng::Text* attack = ui.Label(card, "GetNew/Body/Card/Attack", "");
  ui::Localized(ui.Label(card, "GetNew/Body/Card/HPLabel", "HP")->node(), TextKey::GamePanel8_1);
  eng::Text* hp = ui.Label(card, "GetNew/Body/Card/HP", "");
  Node* oneMore = ui::Localized(ui.Label(card, "GetNew/Body/Card/OneMore", "Watch a video for one more!")->node(),
                                TextKey::OneMoreVideo_1);
  Node* adParent = ui.Place(card, "GetNew/Body/Card/AdParent");
  eng::Button* ad = ui.Button(adParent, "GetNew/Body/Card/AdParent/Ad", "One more");
  ui::Localized(ad->node(), TextKey::OneMore_1);
  eng::Button* normal = ui.Button(card, "GetNew/Body/Card/Normal", "Great!");
  ui::Localized(normal->node(), TextKey::Great_1);
  eng::Button* noThanks = ui.Button(body, "GetNew/Body/NoThanks", "No, thanks");
  ui::Localized(noThanks->node(), TextKey::GamePanel9_1);
  body->SetActive(false);

  Node* camNode = world.CreateNode("DinosaurRenderCam");
  camNode->SetPosition(kRenderCamPosition);
  auto* cam = camNode->AddComponent<eng::Camera>();
  cam->fieldOfView = kRenderCamFov;
  cam->clearFlags = eng::Camera::ClearFlags::SolidColor;
  cam->backgroundColor = kRenderBackground;
  cam->SetEnabled(false);  // drawn only into the panel's view, never onto the screen
  camNode->SetActive(false);
  Node* models = world.CreateNode("AllDinosaur");
  models->SetActive(false);

  // The references are set before the component wakes: it binds the buttons then.
  panel->SetActive(false);
  auto* getNew = panel->AddComponent<GetNew>();
  getNew->btnAd = ad;
  getNew->btnNoThanks = noThanks;
  getNew->btnAdParent = adParent;
  getNew->oneMoreText = oneMore;
  getNew->normalButton = normal;
  getNew->Dinasaur = photo;
  getNew->textAttack = attack;
  getNew->textHP = hp;
  getNew->dinosaurRenderCam = camNode;
  getNew->allDinosaur = models;
  getNew->view = view;
  panel->SetActive(true);
  DinosaurCtr::instance()->GetNewPanel = getNew;
}

void BuildTip(eng::World& world, const PanelLayout& ui, Node* canvas) {
  // The finger: a small hand of primitives pointing down at the pair.
  Node* finger = world.CreateNode("Finger");
  detail::AddShape(*finger, "Tip", eng::PrimitiveType::Capsule, {0.0f, 0.35f, 0.0f}, {0.18f, 0.35f, 0.18f}, kFingerColor);
  detail::AddShape(*finger, "Hand", eng::PrimitiveType::Sphere, {0.0f, 0.85f, 0.0f}, {0.42f, 0.42f, 0.42f}, kFingerColor);
  finger->SetActive(false);
  Node* text = ui.Picture(canvas, "Tip/Text");
  ui::Localized(ui.Label(text, "Tip/Text/Caption", "Drag one dinosaur onto the other to merge!")->node(), TextKey::MergeTip_1);
  text->SetActive(false);
  auto* tip = world.CreateNode("High")->AddComponent<High>();
  tip->finger = finger;
  tip->tipText = text;
  tip->CanvasTrans = canvas->GetComponent<eng::RectTransform>();
}

// The dial behind an arrow: one label per multiplier band, at the band's angle.
void BuildDial(const PanelLayout& ui, Node* parent, Node** arrowOut) {
  Node* dial = ui.Picture(parent, "Win/Dial");
  const nlohmann::json& rec = ui.Record("dial");
  const float radius = rec.value("radius", 125.0f);
  const float pivotY = rec.value("pivotY", 80.0f);  // UI units above the dial's bottom: the arrow's pivot
  if (rec.contains("bands") && rec["bands"].is_array())
    for (const auto& band : rec["bands"]) {
      if (!band.is_array() || band.size() < 2 || !band[0].is_number() || !band[1].is_string()) continue;
      const float a = glm::radians(band[0].get<float>());
      Node* label = ui.Picture(dial, "Win/Dial/Label");
      label->GetComponent<eng::RectTransform>()->SetAnchoredPosition({-std::sin(a) * radius, pivotY + std::cos(a) * radius});
      ui.Label(label, "Win/Dial/Label/Text", band[1].get<std::string>());
    }
  *arrowOut = ui.Picture(dial, "Win/Dial/Arrow");
  ui.Picture(dial, "Win/Dial/Hub");
}

// The parts of one variant that BuildWinPanel passes on. level stays null on the arena variants
// and trophy on the campaign ones. The pointers refer to nodes under the panel and own nothing.
struct VariantParts {
  eng::Text* coin = nullptr;
  eng::Text* lucky = nullptr;
  eng::Text* level = nullptr;
  eng::Text* trophy = nullptr;
  Node* arrow = nullptr;
  Node* rays = nullptr;
  eng::Button* normal = nullptr;
};

// A caption and the table's key of its text in the player's language.
struct Caption {
  const char* text;
  TextKey key;
};

VariantParts BuildVariant(const PanelLayout& ui, Node* panel, const std::string& name, Caption title, Caption video,
                          bool campaign, const std::string& trophy) {
  VariantParts v;
  Node* child = panel->CreateChild(name);
  auto* rt = child->AddComponent<eng::RectTransform>();
  rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rt->SetSizeDelta({0.0f, 0.0f});
  rt->SetAnchoredPosition(Vec2(0.0f));
  // Everything sits on the first child; its first button is the video button, which the panel finds there.
  Node* dim = ui.Picture(child, "Win/Dim", true);
  Node* card = ui.Picture(dim, "Win/Card", true);
  v.rays = ui.Picture(card, "Win/Rays");
  ui::Localized(ui.Label(card, "Win/Title", title.text)->node(), title.key);
  if (campaign) v.level = ui.Label(card, "Win/Level", "");
  ui.Picture(card, "Win/CoinIcon");
  v.coin = ui.Label(card, "Win/Coin", "100");
  if (!trophy.empty()) v.trophy = ui.Label(card, "Win/Trophy", trophy);
  BuildDial(ui, card, &v.arrow);
  v.lucky = ui.Label(card, "Win/LuckyCoin", "100");
  ui::Localized(ui.Button(card, "Win/Video", video.text)->node(), video.key);
  v.normal = ui.Button(card, "Win/Normal", "No, thanks");
  ui::Localized(v.normal->node(), TextKey::GamePanel9_1);
  child->SetActive(false);
  return v;
}

void BuildWinPanel(const PanelLayout& ui, Node* canvas, UI_Manager* hud, Node* startPanel) {
  Node* panel = ui.Place(canvas, "WinPanel");
  const Caption more{"Video: collect more", TextKey::VideoCollectMore};
  VariantParts v[5] = {
      BuildVariant(ui, panel, "Win", {"Victory!", TextKey::WinPanel1_1}, more, true, ""),
      BuildVariant(ui, panel, "Lose", {"Defeat", TextKey::WinPanel2_1}, more, true, ""),
      BuildVariant(ui, panel, "LoseRevive", {"Defeat", TextKey::WinPanel2_1}, {"Video: revive", TextKey::VideoRevive},
                   true, ""),
      BuildVariant(ui, panel, "PvpWin", {"Arena victory!", TextKey::ArenaVictory}, more, false, "Trophies +25"),
      BuildVariant(ui, panel, "PvpLose", {"Arena defeat", TextKey::ArenaDefeat}, more, false, "Trophies -5"),
  };
  panel->SetActive(false);
  auto* win = panel->AddComponent<WinPanel>();
  win->waitStart = startPanel;
  win->coin = v[0].coin, win->coin2 = v[1].coin, win->coin3 = v[2].coin, win->coin4 = v[3].coin, win->coin5 = v[4].coin;
  win->luckyCoin1 = v[0].lucky, win->luckyCoin2 = v[1].lucky, win->luckyCoin3 = v[2].lucky;
  win->luckyCoin4 = v[3].lucky, win->luckyCoin5 = v[4].lucky;
  win->arrow1 = v[0].arrow, win->arrow2 = v[1].arrow, win->arrow3 = v[2].arrow, win->arrow4 = v[3].arrow;
  win->arrow5 = v[4].arrow;
  win->normalButton1 = v[0].normal, win->normalButton2 = v[1].normal, win->normalButton3 = v[2].normal;
  win->normalButton4 = v[3].normal, win->normalButton5 = v[4].normal;
  win->thislevel = v[0].level, win->thislevel2 = v[1].level, win->thislevel3 = v[2].level;
  win->successTrophyText = v[3].trophy;
  win->loseTrophyText = v[4].trophy;
  win->rotateTrans2 = v[0].rays;
  win->hud = hud;
  if (hud) win->level = hud->levelText;
  panel->SetActive(true);
}

void BuildOffer(const PanelLayout& ui, Node* canvas) {
  Node* panel = ui.Place(canvas, "DinosaurReward");
  Node* bg = ui.Picture(panel, "Offer/Bg", true);
  Group(bg, 0.0f);
  Node* card = ui.Picture(bg, "Offer/Card", true);
  ui::Localized(ui.Label(card, "Offer/Title", "A stronger dragon!")->node(), TextKey::StrongerDragon_1);
  KindPhoto* photo = ui.Photo(card, "Offer/Photo");
  ui::Localized(ui.Label(card, "Offer/Level", "Watch two videos to get it")->node(), TextKey::TwoVideos_1);
  eng::Text* count = ui.Label(card, "Offer/Count", "(0/2)");
  eng::Button* ad = ui.Button(card, "Offer/Ad", "Watch");
  ui::Localized(ad->node(), TextKey::Watch_1);
  eng::Button* normal = ui.Button(card, "Offer/Normal", "No, thanks");
  ui::Localized(normal->node(), TextKey::GamePanel9_1);
  bg->SetActive(false);
  panel->SetActive(false);
  auto* offer = panel->AddComponent<DinosaurReward>();
  offer->AdButton = ad;
  offer->normalButton = normal;
  offer->countText = count;
  offer->photo = photo;
  panel->SetActive(true);
}

}  // namespace

void BuildResultPanels(eng::World& world, Node* canvas, UI_Manager* hud, Node* startPanel) {
  // Without a canvas nothing is made, not even the world nodes of the tip and the model view.
  if (!canvas) return;
  const PanelLayout ui("ui/panels");
  // Drawn above the HUD, the spotlight and the home screen's panels, below the flying coins.
  Node* coins = canvas->Find("CoinTweenPanel");
  // Without the coin panel, at equals before and the moves below change nothing.
  const int at = coins ? coins->siblingIndex() : canvas->childCount();
  const int before = canvas->childCount();
  BuildBuyPanel(ui, canvas);
  BuildTip(world, ui, canvas);
  BuildGetNew(world, ui, canvas);
  BuildWinPanel(ui, canvas, hud, startPanel);
  BuildOffer(ui, canvas);
  const int added = canvas->childCount() - before;
  // The builders append, so the new panels start at index before. Each move shifts the children in
  // between up by one, which leaves the next new panel at before + k + 1. With 6 children, the
  // coins at 4 and 5 panels added, children 6 to 10 go to 4 to 8 and the coins end at 9.
  for (int k = 0; k < added; ++k) canvas->child(before + k)->SetSiblingIndex(at + k);
}

}  // namespace content
