// The skin shop: its panel on the shop's home button, the hero stage, the
// three page tabs, the pages of skin buttons built from the catalogue
// (content/data/skins.json), the two unlock buttons and the close button.
// Until the runner brings its own hero, a stand-in hero with one picture
// model per skin lives on the stage so skins can be tried on.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/SkinCatalog.h"
#include "content/scene/RewardScenes.h"
#include "content/scene/UiBits.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/LocalizeText.h"
#include "foundation/TextKey.h"
#include "rewards/KindPhoto.h"
#include "rewards/Page.h"
#include "rewards/ShopPages.h"
#include "rewards/ShopStage.h"
#include "rewards/Skin.h"
#include "rewards/SkinShop.h"
#include "runner/PlayerMods.h"
#include "runner/RunnerPlayerMove.h"

namespace content {

namespace {

using eng::Node;
using eng::Vec2;
using eng::Vec4;
using namespace content::ui;

const Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Vec4 kInk{0.25f, 0.2f, 0.15f, 1.0f};
const Vec4 kPanel{0.96f, 0.93f, 0.86f, 1.0f};
const Vec4 kTab{0.42f, 0.45f, 0.55f, 1.0f};
const Vec4 kTabLit{1.0f, 0.85f, 0.3f, 1.0f};
const Vec4 kButtonBack{0.33f, 0.36f, 0.46f, 1.0f};
const Vec4 kFrame{1.0f, 0.85f, 0.25f, 1.0f};
// Four columns of 110 with gaps of 8 take 464 of the page area's 480 units; two rows of 136 end
// 288 down, within its 300.
const Vec2 kSkinButton{110.0f, 136.0f};
constexpr int kColumns = 4;

Vec4 V4(const std::array<float, 4>& c) { return {c[0], c[1], c[2], c[3]}; }

// The four corners go round the edge in turn; another order would make the outline cross itself.
KindPhoto::Shape Box(float x0, float y0, float x1, float y1, Vec4 c) {
  return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c};
}
// Twenty points on the ellipse, 18 degrees apart. i = 5 is a quarter turn and gives (cx, cy + ry);
// i stops at 19, so the first point is not repeated at the end.
KindPhoto::Shape Oval(float cx, float cy, float rx, float ry, Vec4 c) {
  KindPhoto::Shape s{{}, c};
  for (int i = 0; i < 20; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 20.0f;
    s.outline.emplace_back(cx + rx * std::cos(a), cy + ry * std::sin(a));
  }
  return s;
}

// A front view of the hero in the skin's colours.
std::vector<KindPhoto::Shape> HeroPicture(const SkinEntry& e) {
  const Vec4 skinTone{0.96f, 0.8f, 0.66f, 1.0f};
  const Vec4 gun{0.22f, 0.22f, 0.26f, 1.0f};
  const Vec4 body = V4(e.body), legs = V4(e.legs), accent = V4(e.accent);
  // Coordinates are fractions of the picture, with y growing upward from the feet at 0.06. Shapes
  // are listed from back to front, the cape before the body and the eyes after the head, so keep
  // that order when adding one.
  std::vector<KindPhoto::Shape> s;
  if (e.extra == "cape") s.push_back({{{0.3f, 0.2f}, {0.7f, 0.2f}, {0.64f, 0.66f}, {0.36f, 0.66f}}, accent});
  s.push_back(Box(0.37f, 0.06f, 0.48f, 0.36f, legs));
  s.push_back(Box(0.52f, 0.06f, 0.63f, 0.36f, legs));
  s.push_back(Box(0.33f, 0.34f, 0.67f, 0.66f, body));
  s.push_back(Box(0.24f, 0.38f, 0.33f, 0.64f, body));
  s.push_back(Box(0.67f, 0.38f, 0.76f, 0.64f, body));
  s.push_back(Box(0.33f, 0.34f, 0.67f, 0.39f, accent));
  s.push_back(Oval(0.5f, 0.77f, 0.13f, 0.12f, skinTone));
  // Headgear depends on extra: a helmet, a crown, or for every other value, cape included, a plain
  // band.
  if (e.extra == "helmet") {
    s.push_back(Oval(0.5f, 0.84f, 0.15f, 0.09f, accent));
  } else if (e.extra == "crown") {
    s.push_back({{{0.37f, 0.86f}, {0.63f, 0.86f}, {0.66f, 0.98f}, {0.57f, 0.92f}, {0.5f, 0.99f}, {0.43f, 0.92f},
                  {0.34f, 0.98f}},
                 accent});
  } else {
    s.push_back(Box(0.36f, 0.85f, 0.64f, 0.92f, accent));
  }
  s.push_back(Oval(0.45f, 0.78f, 0.018f, 0.022f, {0.1f, 0.1f, 0.12f, 1.0f}));
  s.push_back(Oval(0.55f, 0.78f, 0.018f, 0.022f, {0.1f, 0.1f, 0.12f, 1.0f}));
  s.push_back(Box(0.7f, 0.44f, 0.94f, 0.52f, gun));
  return s;
}

// The tab's Button is handed back through the out parameter. Tabs are 150 wide and the caller sets
// them at -160, 0 and 160, which leaves 10 between neighbours.
Node* Tab(Node* parent, const char* name, float x, TextKey caption, eng::Button** button) {
  Node* n = Rect(parent, name, {0.5f, 1.0f}, {x, -370.0f}, {150.0f, 50.0f});
  // The negative inset grows the highlight by 4 on each side, to 158 by 58, so it reaches past the
  // tab's edges.
  Node* lit = Fill(n, "Highlight", -4.0f);
  Picture(lit, kTabLit, "TabHighlightPanel");
  lit->SetActive(false);
  Picture(n, kTab, "TabButton", true);
  *button = n->AddComponent<eng::Button>();
  Node* label = Fill(n, "Text");
  Label(label, "", 22, kWhite);
  label->AddComponent<LocalizeText>()->textKey = caption;
  return n;
}

// One skin button: children frame, lock badge, lock picture, picture (then its name).
Skin* SkinButton(Node* page, const SkinEntry& e, int slot, PlayerMods* model) {
  // Slots fill row by row: slot 5 is column 1, row 1, so x = (1 - 1.5) * 118 = -59 and y = -8 -
  // 144 = -152.
  const int col = slot % kColumns, row = slot / kColumns;
  const float x = (static_cast<float>(col) - (kColumns - 1) / 2.0f) * (kSkinButton.x + 8.0f);
  const float y = -8.0f - static_cast<float>(row) * (kSkinButton.y + 8.0f);
  Node* b = Rect(page, "Skin" + std::to_string(e.id), {0.5f, 1.0f}, {x, y}, kSkinButton);
  Picture(b, kButtonBack, "SkinButton", true);
  Node* frame = Fill(b, "Selected", -4.0f);
  Picture(frame, kFrame, "SelectedFrame");
  frame->SetActive(false);
  Node* badge = Rect(b, "LockBadge", {1.0f, 1.0f}, {-4.0f, -4.0f}, {30.0f, 30.0f});
  Picture(badge, {0.15f, 0.15f, 0.18f, 0.9f}, "LockBadgeCircle");
  Label(Fill(badge, "Text"), "?", 18, kWhite);
  // Alpha 0 makes this picture invisible, yet the node matters: it holds the third child position,
  // between the badge and the picture.
  Picture(Fill(b, "LockImage"), {0.0f, 0.0f, 0.0f, 0.0f}, "LockImage");
  Node* pic = Rect(b, "Picture", {0.5f, 1.0f}, {0.0f, -4.0f}, {100.0f, 100.0f});
  auto* photo = pic->AddComponent<KindPhoto>();
  photo->raycastTarget = false;
  photo->SetPhoto(e.photo);
  Label(Rect(b, "Name", {0.5f, 0.0f}, {0.0f, 4.0f}, {kSkinButton.x, 26.0f}), e.name, 16, kWhite);
  b->AddComponent<eng::Button>();
  auto* skin = b->AddComponent<Skin>();
  // Each button gets a new SO_Skin filled from the entry, because the catalogue is a local of
  // BuildSkinShop and is gone once the shop is built.
  skin->skin = std::make_shared<SO_Skin>();
  skin->skin->id = e.id;
  skin->skin->price = e.price;
  skin->skin->skinInfo = e.skinInfo;
  skin->skin->photo = e.photo;
  skin->targetMod = model;
  return skin;
}

// The stand-in hero: one picture model per skin on the shop's stage.
PlayerControl::RunnerPlayerMove* StandInHero(eng::World& world, Node* stage, const SkinCatalog& cat) {
  Node* heroNode = world.CreateNode("PlayerControl.RunnerPlayerMove");
  auto* hero = heroNode->AddComponent<PlayerControl::RunnerPlayerMove>();
  // The saved model id wins; without one the catalogue's default counts as worn.
  const int worn = eng::Prefs::GetInt(SkinShop::kPlayerModIDKey, cat.defaultModel);
  std::vector<int> models;
  // Several skins can share a model, so each id is collected once, in order of first use: models
  // 3, 1, 3 give 3, 1.
  for (const SkinEntry& e : cat.skins)
    if (std::find(models.begin(), models.end(), e.model) == models.end()) models.push_back(e.model);
  for (int id : models) {
    Node* m = Fill(stage, "Model" + std::to_string(id), 10.0f);
    auto* photo = m->AddComponent<KindPhoto>();
    photo->raycastTarget = false;
    for (const SkinEntry& e : cat.skins)
      if (e.model == id) {
        photo->SetPhoto(e.photo);
        break;
      }
    auto* mod = m->AddComponent<PlayerMods>();
    mod->id = id;
    hero->allMods.emplace_back(mod);
    if (id == cat.defaultModel) hero->defaultMod = mod;
    m->SetActive(id == worn);
    if (id == worn) hero->currentMod = mod;
  }
  // A saved id with no model leaves every model hidden. With 7 saved, models 0 to 2 and default 0,
  // the default becomes current and is switched on here; if the default has no model either,
  // currentMod stays null.
  if (!hero->currentMod) {
    hero->currentMod = hero->defaultMod;
    if (PlayerMods* d = hero->defaultMod.get()) d->node()->SetActive(true);
  }
  return hero;
}

}  // namespace

void BuildSkinShop(eng::World& world, Node* canvas) {
  std::optional<SkinCatalog> cat = LoadSkinCatalog();
  if (!cat) cat = SkinCatalog{{"Skins", "Skins2", "Skins3"}, 0, {}};
  for (const SkinEntry& e : cat->skins) KindPhoto::Register(e.photo, HeroPicture(e));

  Node* openNode = world.FindNode("SkinShopButton");
  SkinShop* shop = openNode ? openNode->GetComponent<SkinShop>() : nullptr;
  if (!shop) {
    eng::Log::Error("skin shop: no shop on the home screen; the shop is built on its own object");
    shop = canvas->CreateChild("SkinShop")->AddComponent<SkinShop>();
  }
  if (openNode) shop->openButton = openNode->GetComponent<eng::Button>();

  Node* panel = Fill(canvas, "SkinShopPanel");
  auto* group = panel->AddComponent<eng::CanvasGroup>();
  group->alpha = 0.0f;
  group->blocksRaycasts = false;
  shop->shopGroup = group;
  Picture(Fill(panel, "Dim"), {0.0f, 0.0f, 0.0f, 0.6f}, "", true);
  Node* body = Rect(panel, "Body", {0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 900.0f});
  Picture(body, kPanel, "ShopPanel", true);
  Node* title = Rect(body, "Title", {0.5f, 1.0f}, {0.0f, -14.0f}, {300.0f, 48.0f});
  Label(title, "", 34, kInk);
  title->AddComponent<LocalizeText>()->textKey = TextKey::ShopPanel1_2;

  // The stage: the light and the hero in the skin being worn or tried on.
  Node* stage = Rect(body, "ModelStage", {0.5f, 1.0f}, {0.0f, -64.0f}, {280.0f, 280.0f});
  Node* light = Fill(stage, "ShowLight", 10.0f);
  Picture(light, {1.0f, 0.95f, 0.7f, 0.6f}, "LightCircle");
  light->SetActive(false);
  shop->showLight = light;
  shop->modTrans = stage;
  bool haveHero = false;
  for (auto* h : world.FindObjectsOfType<PlayerControl::RunnerPlayerMove>()) haveHero = haveHero || !h->allMods.empty();
  if (!haveHero) StandInHero(world, stage, *cat);
  // The runner's hero, seen through its UI camera, drawn on the stage while the shop is open.
  Node* heroView = Fill(stage, "HeroView", 10.0f);
  auto* heroPicture = heroView->AddComponent<eng::RawImage>();
  heroPicture->raycastTarget = false;
  heroView->SetActive(false);
  stage->AddComponent<ShopStage>()->view = heroPicture;

  eng::Button *common = nullptr, *rare = nullptr, *epic = nullptr;
  Tab(body, "CommonButton", -160.0f, TextKey::ShopPanel2_1, &common);
  Tab(body, "RareButton", 0.0f, TextKey::ShopPanel3_1, &rare);
  Tab(body, "EpicButton", 160.0f, TextKey::ShopPanel4_1, &epic);

  Node* pagesNode = Rect(body, "ShopPages", {0.5f, 1.0f}, {0.0f, -430.0f}, {480.0f, 300.0f});
  std::vector<eng::Handle<Page>> pages;
  std::vector<int> slots(3, 0);
  std::vector<Node*> pageNodes;
  for (int p = 0; p < 3; ++p) {
    Node* pn = Fill(pagesNode, p < static_cast<int>(cat->pages.size()) ? cat->pages[static_cast<size_t>(p)] : "Skins3");
    pn->AddComponent<eng::CanvasGroup>();
    pageNodes.push_back(pn);
  }
  auto* hero = world.FindObjectsOfType<PlayerControl::RunnerPlayerMove>().empty()
                   ? nullptr
                   : world.FindObjectsOfType<PlayerControl::RunnerPlayerMove>().front();
  for (const SkinEntry& e : cat->skins) {
    PlayerMods* model = nullptr;
    if (hero)
      for (auto& m : hero->allMods)
        if (m && m->id == e.model) model = m.get();
    if (!model) eng::Log::Error(eng::Str("skin shop: no hero model ", e.model, " for skin ", e.id));
    SkinButton(pageNodes[static_cast<size_t>(e.page)], e, slots[static_cast<size_t>(e.page)]++, model);
  }
  for (Node* pn : pageNodes) pages.emplace_back(pn->AddComponent<Page>());

  Node* money = Rect(body, "MoneyBuyButton", {0.5f, 0.0f}, {-120.0f, 96.0f}, {210.0f, 80.0f});
  Picture(money, {0.36f, 0.64f, 0.3f, 1.0f}, "BuyButton", true);
  auto* moneyButton = money->AddComponent<eng::Button>();
  Node* moneyCaption = Rect(money, "Caption", {0.5f, 1.0f}, {0.0f, -6.0f}, {200.0f, 32.0f});
  Label(moneyCaption, "", 20, kWhite);
  moneyCaption->AddComponent<LocalizeText>()->textKey = TextKey::ShopPanel5_1;
  Picture(Rect(money, "CoinIcon", {0.5f, 0.0f}, {-40.0f, 8.0f}, {30.0f, 30.0f}), {1.0f, 0.8f, 0.2f, 1.0f},
          "CoinCircle");
  eng::Text* price = Label(Rect(money, "Price", {0.5f, 0.0f}, {20.0f, 6.0f}, {100.0f, 34.0f}), "", 24,
                           {1.0f, 0.92f, 0.55f, 1.0f});
  Node* ad = Rect(body, "AdButton", {0.5f, 0.0f}, {120.0f, 96.0f}, {210.0f, 80.0f});
  Picture(ad, {0.9f, 0.55f, 0.2f, 1.0f}, "BuyButton", true);
  auto* adButton = ad->AddComponent<eng::Button>();
  Node* adCaption = Fill(ad, "Text");
  Label(adCaption, "", 22, kWhite);
  adCaption->AddComponent<LocalizeText>()->textKey = TextKey::ShopPanel10_1;

  Node* close = Rect(body, "ShopCloseButton", {0.5f, 0.0f}, {0.0f, 16.0f}, {180.0f, 60.0f});
  Picture(close, {0.9f, 0.45f, 0.25f, 1.0f}, "MenuButton", true);
  shop->closeButton = close->AddComponent<eng::Button>();
  Node* closeCaption = Fill(close, "Text");
  Label(closeCaption, "", 24, kWhite);
  closeCaption->AddComponent<LocalizeText>()->textKey = TextKey::ShopPanel13_1;

  auto* shopPages = pagesNode->AddComponent<ShopPages>();
  shopPages->allPages = pages;
  shopPages->commonButton = common;
  shopPages->rareButton = rare;
  shopPages->epicButton = epic;
  shopPages->moneyBuyButton = moneyButton;
  shopPages->buyMoneyText = price;
  shopPages->AdButton = adButton;
}

}  // namespace content
