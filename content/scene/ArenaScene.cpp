#include "content/scene/ArenaScene.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "arena/Arena.h"
#include "arena/CountryFlags.h"
#include "arena/EnergyComsumption.h"
#include "arena/NameAndCountry.h"
#include "arena/PlayerName.h"
#include "arena/RandomName.h"
#include "arena/ScoreManager.h"
#include "arena/ScoreRank.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

namespace {

using eng::Node;
using eng::Vec2;
using Json = nlohmann::json;

constexpr float kRowStep = 56.0f;  // reference pixels from one board row to the next
constexpr int kDefaultFontSize = 24;

// The arena's layout file; an entry it lacks is logged once and gets a small centred box.
class ArenaLayout {
 public:
  ArenaLayout() {
    if (std::optional<std::string> text = eng::Resources::LoadText("ui/arena")) doc_ = Json::parse(*text, nullptr, false);
    if (!doc_.is_object() || !doc_["nodes"].is_object()) {
      eng::Log::Error("interface layout ui/arena is missing or has no \"nodes\" record: the arena is laid out badly");
      doc_ = Json::object({{"nodes", Json::object()}});
    }
  }
  const Json& Of(const std::string& key) const {
    static const Json kNone = Json::object();
    const Json& nodes = doc_["nodes"];
    if (auto it = nodes.find(key); it != nodes.end() && it->is_object()) return *it;
    eng::Log::Error("interface layout ui/arena has no entry \"" + key + "\"");
    return kNone;
  }
  static Vec2 V2(const Json& a, Vec2 fallback) {
    if (!a.is_array() || a.size() < 2 || !a[0].is_number() || !a[1].is_number()) return fallback;
    return {a[0].get<float>(), a[1].get<float>()};
  }
  static eng::Color Col(const Json& a, eng::Color fallback) {
    if (!a.is_array() || a.size() < 3) return fallback;
    for (const auto& c : a)
      if (!c.is_number()) return fallback;
    return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>(), a.size() > 3 ? a[3].get<float>() : 1.0f};
  }

 private:
  Json doc_;
};

Node* Place(const ArenaLayout& ui, Node* parent, const std::string& key, const std::string& name = "") {
  const Json& e = ui.Of(key);
  const size_t slash = key.find_last_of('/');
  Node* n = parent->CreateChild(name.empty() ? (slash == std::string::npos ? key : key.substr(slash + 1)) : name);
  auto* rt = n->AddComponent<eng::RectTransform>();
  if (e.value("stretch", false)) {
    rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rt->SetSizeDelta(-2.0f * ArenaLayout::V2(e.value("inset", Json()), Vec2(0.0f)));
    rt->SetAnchoredPosition(Vec2(0.0f));
    return n;
  }
  const Vec2 anchor = ArenaLayout::V2(e.value("anchor", Json()), Vec2(0.5f));
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(ArenaLayout::V2(e.value("pivot", Json()), anchor));
  rt->SetAnchoredPosition(ArenaLayout::V2(e.value("pos", Json()), Vec2(0.0f)));
  rt->SetSizeDelta(ArenaLayout::V2(e.value("size", Json()), Vec2(100.0f)));
  return n;
}

eng::Image* AddImage(const ArenaLayout& ui, Node* n, const std::string& key, bool hits = true) {
  const Json& e = ui.Of(key);
  auto* img = n->AddComponent<eng::Image>();
  img->SetSprite(e.value("sprite", std::string()));
  img->SetColor(ArenaLayout::Col(e.value("color", Json()), eng::Color(1.0f)));
  img->raycastTarget = hits;
  return img;
}

// Player names go through these texts too: markup is never read.
eng::Text* AddText(const ArenaLayout& ui, Node* n, const std::string& key, const std::string& text,
                   eng::Text::Alignment align = eng::Text::Alignment::MiddleCenter) {
  const Json& e = ui.Of(key);
  auto* t = n->AddComponent<eng::Text>();
  t->fontSize = e.value("fontSize", kDefaultFontSize);
  t->alignment = align;
  t->richText = false;
  t->raycastTarget = false;
  t->SetColor(ArenaLayout::Col(e.value("color", Json()), eng::Color(1.0f)));
  t->SetText(text);
  return t;
}

eng::Button* AddButton(const ArenaLayout& ui, Node* n, const std::string& key, const std::string& caption) {
  AddImage(ui, n, key);
  auto* b = n->AddComponent<eng::Button>();
  Node* label = n->CreateChild("Text");
  auto* rt = label->AddComponent<eng::RectTransform>();
  rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rt->SetSizeDelta({0.0f, 0.0f});
  rt->SetAnchoredPosition(Vec2(0.0f));
  // Captions are white on the button's colour.
  eng::Text* t = AddText(ui, label, key, caption);
  t->SetColor(ArenaLayout::Col(ui.Of(key).value("textColor", Json()), eng::Color(1.0f)));
  return b;
}

eng::Image* AddFlag(const ArenaLayout& ui, Node* parent, const std::string& key) {
  Node* n = Place(ui, parent, key);
  auto* img = n->AddComponent<eng::Image>();
  img->raycastTarget = false;
  CountryFlags::Paint(img, CountryFlags::SpriteName(0));
  return img;
}

Vorn::EnergyComsumption* BuildEnergy(const ArenaLayout& ui, Node* root) {
  Node* w = Place(ui, root, "Energy", "EnergyComsumption");
  AddImage(ui, w, "Energy", false);
  Node* up = Place(ui, w, "Energy/UpIcon");
  AddImage(ui, up, "Energy/UpIcon", false);
  eng::Text* count = AddText(ui, Place(ui, w, "Energy/Count"), "Energy/Count", "");
  eng::Text* left = AddText(ui, Place(ui, w, "Energy/CountDown"), "Energy/CountDown", "");
  Node* down = Place(ui, w, "Energy/DownIcon");
  Node* moving = Place(ui, w, "Energy/MovingIcon");
  AddImage(ui, moving, "Energy/MovingIcon", false);
  moving->SetLocalScale(eng::Vec3(0.0f));
  // Hidden by its scale outside the arena; it counts all the same.
  w->SetLocalScale(eng::Vec3(0.0f));
  auto* e = w->AddComponent<Vorn::EnergyComsumption>();
  e->energyNumberText = count;
  e->countDownText = left;
  e->staticEnergyUpIcon = up;
  e->staticEnergyDownIcon = down;
  e->movingEnergyIcon = moving;
  return e;
}

void BuildForm(const ArenaLayout& ui, Node* root) {
  Node* formRoot = root->CreateChild("NameAndCountry");
  auto* frt = formRoot->AddComponent<eng::RectTransform>();
  frt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  frt->SetSizeDelta({0.0f, 0.0f});
  frt->SetAnchoredPosition(Vec2(0.0f));
  Node* form = Place(ui, formRoot, "Form");
  auto* group = form->AddComponent<eng::CanvasGroup>();
  group->alpha = 0.0f;
  group->blocksRaycasts = false;
  AddImage(ui, Place(ui, form, "Form/Backdrop"), "Form/Backdrop");
  Node* panel = Place(ui, form, "Form/Panel");
  AddImage(ui, panel, "Form/Panel");
  AddText(ui, Place(ui, panel, "Form/Panel/Title"), "Form/Panel/Title", "Your name and flag");

  Node* fieldNode = Place(ui, panel, "Form/Panel/NameField");
  AddImage(ui, fieldNode, "Form/Panel/NameField");
  eng::Text* fieldText = AddText(ui, Place(ui, fieldNode, "Form/Panel/NameField/Text"), "Form/Panel/NameField/Text", "",
                                 eng::Text::Alignment::MiddleLeft);
  Node* hint = Place(ui, fieldNode, "Form/Panel/NameField/Placeholder");
  AddText(ui, hint, "Form/Panel/NameField/Placeholder", "Type a name", eng::Text::Alignment::MiddleLeft);
  auto* field = fieldNode->AddComponent<eng::InputField>();
  field->textComponent = fieldText;
  field->placeholder = hint;
  field->characterLimit = arena::kMaxPlayerNameChars;

  Node* dice = Place(ui, panel, "Form/Panel/Dice");
  AddButton(ui, dice, "Form/Panel/Dice", "Roll");
  auto* r = dice->AddComponent<Vorn::RandomName>();
  for (int i = 1; i <= 6; ++i) r->diceImages.push_back("DiceFace" + std::to_string(i));
  r->nameText = field;
  r->timerInterval = 0.08f;
  r->timerAll = 1.2f;

  Node* country = Place(ui, panel, "Form/Panel/Country");
  AddImage(ui, country, "Form/Panel/Country");
  eng::Image* caption = AddFlag(ui, country, "Form/Panel/Country/Flag");
  AddText(ui, Place(ui, country, "Form/Panel/Country/Arrow"), "Form/Panel/Country/Arrow", "v");
  auto* drop = country->AddComponent<eng::Dropdown>();
  drop->captionImage = caption;
  drop->itemHeight = 44.0f;

  Node* confirm = Place(ui, panel, "Form/Panel/Confirm");
  eng::Button* ok = AddButton(ui, confirm, "Form/Panel/Confirm", "Confirm");

  auto* n = formRoot->AddComponent<NameAndCountry>();
  n->confirmButton = ok;
  n->dropdown = drop;
  n->inputField = field;
  for (int i = 0; i < CountryFlags::kCount; ++i) n->allCountries.push_back(CountryFlags::SpriteName(i));
}

void BuildRankBoard(const ArenaLayout& ui, Node* root) {
  Node* rankRoot = root->CreateChild("ScoreRank");
  auto* rrt = rankRoot->AddComponent<eng::RectTransform>();
  rrt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rrt->SetSizeDelta({0.0f, 0.0f});
  rrt->SetAnchoredPosition(Vec2(0.0f));

  Node* trophy = Place(ui, rankRoot, "Trophy");
  AddImage(ui, trophy, "Trophy", false);
  AddImage(ui, Place(ui, trophy, "Trophy/TrophyIcon"), "Trophy/TrophyIcon", false);
  eng::Text* trophyCount = AddText(ui, Place(ui, trophy, "Trophy/Count", "TrophyCount"), "Trophy/Count", "0");
  Node* open = Place(ui, rankRoot, "RankOpenButton");
  eng::Button* openButton = AddButton(ui, open, "RankOpenButton", "Ranking");

  Node* board = Place(ui, rankRoot, "Board");
  auto* group = board->AddComponent<eng::CanvasGroup>();
  group->alpha = 0.0f;
  group->blocksRaycasts = false;
  AddImage(ui, Place(ui, board, "Board/Backdrop"), "Board/Backdrop");
  AddText(ui, Place(ui, board, "Board/Title"), "Board/Title", "World ranking");

  Node* rows = Place(ui, board, "Board/Rows", "RankContainer");
  for (int i = 0; i < kRankBoardRows; ++i) {
    Node* row = Place(ui, rows, "Row", "Row" + std::to_string(i));
    row->GetComponent<eng::RectTransform>()->SetAnchoredPosition({0.0f, -kRowStep * static_cast<float>(i)});
    AddImage(ui, row, "Row", false);
    AddText(ui, Place(ui, row, "Row/place"), "Row/place", std::to_string(i + 1));
    AddFlag(ui, row, "Row/country");
    AddText(ui, Place(ui, row, "Row/name"), "Row/name", "", eng::Text::Alignment::MiddleLeft);
    AddText(ui, Place(ui, row, "Row/score"), "Row/score", "", eng::Text::Alignment::MiddleRight);
  }

  Node* panel = Place(ui, board, "Board/PlayerPanel");
  AddImage(ui, panel, "Board/PlayerPanel", false);
  eng::Text* place = AddText(ui, Place(ui, panel, "Board/PlayerPanel/Place"), "Board/PlayerPanel/Place", "0");
  eng::Image* flag = AddFlag(ui, panel, "Board/PlayerPanel/Flag");
  eng::Text* name = AddText(ui, Place(ui, panel, "Board/PlayerPanel/Name"), "Board/PlayerPanel/Name", "",
                            eng::Text::Alignment::MiddleLeft);
  eng::Text* score = AddText(ui, Place(ui, panel, "Board/PlayerPanel/Score"), "Board/PlayerPanel/Score", "0",
                             eng::Text::Alignment::MiddleRight);

  Node* back = Place(ui, board, "Board/BackButton", "RankBackButton");
  eng::Button* backButton = AddButton(ui, back, "Board/BackButton", "Back");

  auto* r = rankRoot->AddComponent<ScoreRank>();
  r->rankContainer = rows;
  r->openButton = openButton;
  r->backButton = backButton;
  r->trophyCountText = trophyCount;
  r->rankingText = place;
  r->rankingScore = score;
  r->playerNameText = name;
  r->playerCountryImage = flag;
  r->playerRankingTran = panel->GetComponent<eng::RectTransform>();
  // Outside the arena the counter and the open button are hidden.
  trophy->SetActive(false);
  open->SetActive(false);
}

}  // namespace

void BuildArenaScene(eng::World& world, Node* canvas) {
  const ArenaLayout ui;
  // The table loads before the board takes its first values (both start in the same frame, in this order).
  world.CreateNode("ScoreManager")->AddComponent<ScoreManager>();
  if (!canvas) return;
  Node* root = canvas->CreateChild("ArenaUI");
  auto* rt = root->AddComponent<eng::RectTransform>();
  rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rt->SetSizeDelta({0.0f, 0.0f});
  rt->SetAnchoredPosition(Vec2(0.0f));

  Vorn::EnergyComsumption* energy = BuildEnergy(ui, root);
  Node* match = Place(ui, root, "StartMatchingButton");
  eng::Button* matchButton = AddButton(ui, match, "StartMatchingButton", "Match");
  match->SetActive(false);
  BuildRankBoard(ui, root);
  BuildForm(ui, root);
  // Above the form: leaving the arena with the form open discards it.
  Node* back = Place(ui, root, "BackButton", "ArenaBackButton");
  eng::Button* backButton = AddButton(ui, back, "BackButton", "Back");
  back->SetActive(false);

  // The scene wakes once it is built, so the arena is found by its object, not its instance.
  Node* arenaButton = canvas->Find("ArenaButton");
  if (Arena* arena = arenaButton ? arenaButton->GetComponent<Arena>() : nullptr) {
    arena->energyComsumption = energy;
    arena->backButton = backButton;
    arena->startMatchingButton = matchButton;
    backButton->onClick.Subscribe([] {
      if (Arena* a = Arena::Instance()) a->Back();
    });
  }
}

}  // namespace content
