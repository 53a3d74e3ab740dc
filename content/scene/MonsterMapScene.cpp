// The monster collection book: its home button, the registry of its kinds,
// the scrolling card grid and the fixed pages of the kinds' families.
#include <string>
#include <vector>

#include "content/DinosaurKinds.h"
#include "content/TemplateData.h"
#include "content/scene/RewardScenes.h"
#include "content/scene/UiBits.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "rewards/Atlas.h"
#include "rewards/KindPhoto.h"
#include "rewards/MapPage.h"
#include "rewards/MonsterMap.h"
#include "rewards/ResourceManager.h"
#include "rewards/ScrollController.h"

namespace content {

namespace {

using eng::Node;
using eng::Vec2;
using eng::Vec4;
using namespace content::ui;

const Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Vec4 kInk{0.25f, 0.2f, 0.15f, 1.0f};
const Vec4 kPaper{0.96f, 0.93f, 0.86f, 1.0f};
const Vec4 kCardBack{0.33f, 0.36f, 0.46f, 1.0f};
const Vec4 kGlow{1.0f, 0.86f, 0.35f, 0.55f};
const Vec4 kBarBack{0.2f, 0.2f, 0.24f, 0.8f};
const Vec4 kBarFill{0.36f, 0.75f, 0.3f, 1.0f};
const Vec4 kButton{0.28f, 0.6f, 0.92f, 1.0f};
const Vec4 kClose{0.9f, 0.45f, 0.25f, 1.0f};

// The grid: 5 cards a line in a 500 x 420 window.
constexpr int kCardsPerLine = 5;
// Five cards and four gaps take 5 x 90 + 4 x 10 = 490 of the window's 500 units. A wider card, or
// a sixth in the line, would not fit.
const Vec2 kGridCard{90.0f, 118.0f};
constexpr float kGridGap = 10.0f;
const Vec2 kGridWindow{500.0f, 420.0f};
// The fixed pages: one family of kinds each, up to 5 small cards.
const Vec2 kPageCard{84.0f, 110.0f};

// The families shown on the fixed pages: (flying?, first level, last level).
struct Family {
  const char* title;
  bool fly;
  // Both ends are included, so 4 to 7 gives four cards. Levels count separately for the flying and
  // the other kinds.
  int from, to;
};
// One page per entry, in this order. The ranges follow on without gaps or overlaps, levels 0 to 19
// on the ground and 0 to 14 flying, which makes 35 cards on eight pages.
const Family kFamilies[] = {
    {"Raptors", false, 0, 3},     {"Horned", false, 4, 7},      {"Plated", false, 8, 11},
    {"Tyrants", false, 12, 15},   {"Sail-backs", false, 16, 19}, {"Gliders", true, 0, 4},
    {"Wyverns", true, 5, 9},      {"Dragons", true, 10, 14},
};

// The name's size against the card's other texts: the longest kind names fit on one line.
constexpr float kNameShare = 0.85f;

// A card: the Atlas on a backing picture; children 0 glow, then the photo and the texts.
Atlas* MakeCard(Node* parent, const std::string& name, Vec2 pos, Vec2 size) {
  Node* card = Rect(parent, name, {0.5f, 0.5f}, pos, size);
  Picture(card, kCardBack, "CardPanel");
  Node* glow = Fill(card, "Light", -4.0f);
  Picture(glow, kGlow, "CardGlowPanel");
  auto* atlas = card->AddComponent<Atlas>();
  Node* photo = Rect(card, "Photo", {0.5f, 1.0f}, {0.0f, -4.0f}, {size.x - 8.0f, size.x - 8.0f});
  auto* pic = photo->AddComponent<KindPhoto>();
  pic->raycastTarget = false;
  atlas->showImg = pic;
  const float small = size.y * 0.11f;
  atlas->nameText =
      Label(Rect(card, "Name", {0.5f, 0.0f}, {0.0f, small * 1.9f}, {size.x, small * 1.3f}), "",
            static_cast<int>(small * kNameShare), kWhite);
  atlas->hpText = Label(Rect(card, "Hp", {0.0f, 0.0f}, {3.0f, 2.0f}, {size.x / 2.0f, small * 1.6f}), "",
                        static_cast<int>(small), {0.6f, 1.0f, 0.6f, 1.0f}, eng::Text::Alignment::MiddleLeft);
  atlas->attackText = Label(Rect(card, "Attack", {1.0f, 0.0f}, {-3.0f, 2.0f}, {size.x / 2.0f, small * 1.6f}), "",
                            static_cast<int>(small), {1.0f, 0.65f, 0.55f, 1.0f}, eng::Text::Alignment::MiddleRight);
  atlas->iDText = Label(Rect(card, "Id", {0.0f, 1.0f}, {3.0f, -1.0f}, {24.0f, small * 1.4f}), "",
                        static_cast<int>(small), {1.0f, 1.0f, 1.0f, 0.8f}, eng::Text::Alignment::MiddleLeft);
  return atlas;
}

// The kind records of the book: the unit templates in book order. A template
// that carries no Dinosaur yet gets one made from its kind data.
std::vector<eng::Handle<Dinosaur>> BookRecords(const DinosaurCatalog& catalog) {
  // The list can be shorter than bookOrder, because a path without a template is logged and
  // skipped. An index into it is therefore not always an index into bookOrder.
  std::vector<eng::Handle<Dinosaur>> out;
  for (const std::string& path : catalog.bookOrder) {
    Node* tpl = eng::Resources::Load(path);
    if (!tpl) {
      eng::Log::Error(eng::Str("collection book: no template ", path));
      continue;
    }
    Dinosaur* d = tpl->GetComponent<Dinosaur>();
    // An existing Dinosaur is left as it is. A new one goes on the loaded template itself, and if
    // the template has no DinosaurKindData it is still listed, with its default values.
    if (!d) {
      d = tpl->AddComponent<Dinosaur>();
      if (auto* data = tpl->GetComponent<DinosaurKindData>()) {
        d->level = data->kind.level;
        d->isFireDragon = data->kind.isFireDragon;
        d->dinosaurName = data->kind.dinosaurName;
        d->photo = data->kind.photo;
        d->isCollected = data->kind.isCollected;
      }
    }
    out.emplace_back(d);
  }
  return out;
}

// Gives the caller two things: the back node as the result and the filled picture through fill,
// which is written without a check and so must not be null. The bar starts empty and grows as its
// fill amount is set from 0 to 1.
Node* Bar(Node* parent, const std::string& name, Vec2 pos, Vec2 size, eng::Image** fill) {
  Node* back = Rect(parent, name, {0.5f, 1.0f}, pos, size);
  Picture(back, kBarBack, "ProgressBar");
  *fill = Picture(Fill(back, "Fill", 3.0f), kBarFill, "ProgressBarFill");
  (*fill)->type = eng::Image::Type::Filled;
  (*fill)->fillMethod = eng::Image::FillMethod::Horizontal;
  (*fill)->fillOrigin = 0;
  (*fill)->SetFillAmount(0.0f);
  return back;
}

}  // namespace

void BuildMonsterMap(eng::World& world, Node* canvas, const DinosaurCatalog* catalog) {
  (void)world;
  Node* registryNode = canvas->CreateChild("ResourceManager");
  auto* registry = registryNode->AddComponent<Vorn::ResourceManager>();
  if (catalog) registry->dinosaursContainer = BookRecords(*catalog);

  // The home button, in the left column under the shop's.
  Node* open = Rect(canvas, "MonsterMapButton", {0.0f, 1.0f}, {20.0f, -420.0f}, {92.0f, 92.0f});
  eng::Button* openButton = CaptionButton(open, {0.36f, 0.7f, 0.38f, 1.0f}, "HomeButton", "Book", 22);
  Localized(openButton->node(), TextKey::BookButton_1);

  Node* root = Fill(canvas, "MonsterMap");
  Node* panel = Fill(root, "BookPanel");
  auto* group = panel->AddComponent<eng::CanvasGroup>();
  group->alpha = 0.0f;
  group->blocksRaycasts = false;
  Picture(Fill(panel, "Dim"), {0.0f, 0.0f, 0.0f, 0.6f}, "", true);
  Fill(panel, "Spare");
  Node* body = Rect(panel, "BookBg", {0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 900.0f});
  Picture(body, kPaper, "BookPanel", true);

  Localized(Label(Rect(body, "Title", {0.5f, 1.0f}, {0.0f, -14.0f}, {300.0f, 48.0f}), "Monster Book", 34, kInk)->node(),
            TextKey::MonsterBook_1);
  Node* close = Rect(body, "BookCloseButton", {1.0f, 1.0f}, {-12.0f, -12.0f}, {56.0f, 56.0f});
  eng::Button* closeButton = CaptionButton(close, kClose, "CloseButtonCircle", "X", 28);

  eng::Image* cardBar = nullptr;
  Bar(body, "CardBar", {0.0f, -70.0f}, {440.0f, 30.0f}, &cardBar);
  eng::Text* textBar = Label(Rect(body, "TextBar", {0.5f, 1.0f}, {0.0f, -70.0f}, {440.0f, 30.0f}), "", 22, kWhite);

  // The card grid in its window, with a bar at the side.
  Node* window = Rect(body, "GridWindow", {0.5f, 1.0f}, {-6.0f, -110.0f}, kGridWindow);
  Picture(window, {0.85f, 0.8f, 0.7f, 1.0f}, "GridPanel", true);
  auto* mask = window->AddComponent<eng::Mask>();
  Node* content = Rect(window, "Content", {0.5f, 0.5f}, {0.0f, 0.0f}, kGridWindow);
  auto* grid = content->AddComponent<Vorn::ScrollController>();
  grid->lineNunber = kCardsPerLine;
  grid->spacingx = kGridGap;
  grid->spacingy = kGridGap;
  grid->Direction = Vorn::ListDirection::Vertical;
  // The grid centres its lines without the gaps; this puts them back in the middle.
  grid->startIntervalX = -kGridGap * (kCardsPerLine - 1) / 2.0f;
  Atlas* gridCard = MakeCard(content, "CardTemplate", {0.0f, 0.0f}, kGridCard);
  grid->itemTemplate = gridCard->node()->GetComponent<eng::RectTransform>();
  auto* scroll = window->AddComponent<eng::ScrollRect>();
  scroll->content = content->GetComponent<eng::RectTransform>();
  scroll->horizontal = false;
  Node* barNode = Rect(body, "GridBar", {1.0f, 1.0f}, {-4.0f, -110.0f}, {12.0f, kGridWindow.y});
  Picture(barNode, kBarBack, "ScrollBar", true);
  auto* bar = barNode->AddComponent<eng::Scrollbar>();
  bar->direction = eng::Scrollbar::Direction::BottomToTop;
  Node* handle = Fill(barNode, "Handle");
  Picture(handle, {0.9f, 0.9f, 0.9f, 1.0f}, "ScrollBarHandle");
  bar->handleRect = handle->GetComponent<eng::RectTransform>();
  scroll->verticalScrollbar = bar;
  eng::Handle<Vorn::ScrollController> gridHandle(grid);
  bar->onValueChanged.Subscribe([gridHandle](float v) {
    if (Vorn::ScrollController* g = gridHandle.get()) g->ReorderItemsByPos(v);
  });

  // The fixed pages, one family each, turned by the arrows below them.
  Node* pagesHolder = Rect(body, "Pages", {0.5f, 1.0f}, {0.0f, -548.0f}, {460.0f, 150.0f});
  std::vector<eng::Handle<MapPage>> pages;
  for (const Family& f : kFamilies) {
    Node* pageNode = Fill(pagesHolder, std::string("Page") + f.title);
    Picture(pageNode, {0.85f, 0.8f, 0.7f, 1.0f}, "PagePanel");
    pageNode->AddComponent<eng::CanvasGroup>();
    Label(Rect(pageNode, "Family", {0.5f, 1.0f}, {0.0f, -2.0f}, {300.0f, 26.0f}), f.title, 20, kInk);
    const int n = f.to - f.from + 1;
    for (int i = 0; i < n; ++i) {
      const float x = (static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f) * (kPageCard.x + 6.0f);
      Atlas* a = MakeCard(pageNode, "Card" + std::to_string(i), {x, -12.0f}, kPageCard);
      if (catalog)
        if (const DinosaurKind* kind = catalog->Find(f.fly, f.from + i))
          if (Node* tpl = eng::Resources::Load(kind->resource))
            if (Dinosaur* d = tpl->GetComponent<Dinosaur>()) {
              a->targetDinosaur = d;
              if (auto* photo = dynamic_cast<KindPhoto*>(a->showImg.get())) photo->SetPhoto(d->photo);
              a->hpText->SetText(Atlas::FloatText(d->GetHp()));
              a->attackText->SetText(Atlas::FloatText(d->GetAttack()));
              a->iDText->SetText("");
            }
    }
    pages.emplace_back(pageNode->AddComponent<MapPage>());
  }
  Node* pre = Rect(body, "PrePage", {0.0f, 1.0f}, {10.0f, -600.0f}, {44.0f, 60.0f});
  eng::Button* preButton = CaptionButton(pre, kButton, "ArrowButton", "<", 30);
  Node* next = Rect(body, "NextPage", {1.0f, 1.0f}, {-10.0f, -600.0f}, {44.0f, 60.0f});
  eng::Button* nextButton = CaptionButton(next, kButton, "ArrowButton", ">", 30);
  eng::Text* pageText = Label(Rect(body, "PageIndex", {0.5f, 1.0f}, {0.0f, -708.0f}, {160.0f, 32.0f}), "", 24, kInk);
  eng::Image* mapSlider = nullptr;
  Bar(body, "MapSlider", {0.0f, -752.0f}, {360.0f, 26.0f}, &mapSlider);
  eng::Text* mapSliderText =
      Label(Rect(body, "MapSliderText", {0.5f, 1.0f}, {0.0f, -752.0f}, {360.0f, 26.0f}), "", 20, kWhite);

  auto* book = root->AddComponent<MonsterMap>();
  book->allMapPages = pages;
  book->scrollController = grid;
  book->mask = mask;
  book->cardBar = cardBar;
  book->textBar = textBar;
  book->mapSlider = mapSlider;
  book->mapSliderText = mapSliderText;
  book->openButton = openButton;
  book->closeButton = closeButton;
  book->nextPage = nextButton;
  book->prePage = preButton;
  book->pageIndexText = pageText;
}

void BuildRewardPanels(eng::World& world, Node* canvas) {
  RegisterIconPictures();
  std::optional<DinosaurCatalog> catalog = LoadDinosaurCatalog(eng::Resources::DataFolder(), nullptr);
  if (catalog) {
    RegisterKindPhotos(*catalog);
  } else {
    eng::Log::Error("reward panels: dinosaurs.json cannot be read; the book has no kinds");
  }
  BuildMonsterMap(world, canvas, catalog ? &*catalog : nullptr);
  BuildSkinShop(world, canvas);
}

}  // namespace content
