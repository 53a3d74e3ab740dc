#include "content/scene/ArenaScene.h"

#include <string>

#include "arena/Arena.h"
#include "arena/CountryFlags.h"
#include "arena/EnergyComsumption.h"
#include "arena/NameAndCountry.h"
#include "arena/PlayerName.h"
#include "arena/RandomName.h"
#include "arena/ScoreManager.h"
#include "arena/ScoreRank.h"
#include "content/scene/PanelLayout.h"
#include "content/scene/UiBits.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"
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

constexpr float kRowStep = 56.0f;  // reference pixels from one board row to the next

// The arena's interface is laid out by ui/arena, read through PanelLayout.

eng::Button* AddButton(const PanelLayout& ui, Node* n, const std::string& key, const std::string& caption) {
  ui.AddImage(n, key, true);
  auto* b = n->AddComponent<eng::Button>();
  // Captions are white on the button's colour.
  ui.AddCaption(n, key, caption);
  return b;
}

eng::Image* AddFlag(const PanelLayout& ui, Node* parent, const std::string& key) {
  Node* n = ui.Place(parent, key);
  auto* img = n->AddComponent<eng::Image>();
  // The flag lies on top of the form's country box, so it lets the pointer through; otherwise a
  // press on the flag would not land on the dropdown's own image.
  img->raycastTarget = false;
  // Country 0 is only a starting picture, so the image has a sprite before a real country is set.
  CountryFlags::Paint(img, CountryFlags::SpriteName(0));
  return img;
}

Vorn::EnergyComsumption* BuildEnergy(const PanelLayout& ui, Node* root) {
  Node* w = ui.Place(root, "Energy", "EnergyComsumption");
  ui.AddImage(w, "Energy", false);
  Node* up = ui.Place(w, "Energy/UpIcon");
  ui.AddImage(up, "Energy/UpIcon", false);
  eng::Text* count = ui.AddText(ui.Place(w, "Energy/Count"), "Energy/Count", "");
  eng::Text* left = ui.AddText(ui.Place(w, "Energy/CountDown"), "Energy/CountDown", "");
  // Gets no image, unlike the icons around it: it contributes only its place in the layout.
  Node* down = ui.Place(w, "Energy/DownIcon");
  Node* moving = ui.Place(w, "Energy/MovingIcon");
  ui.AddImage(moving, "Energy/MovingIcon", false);
  // Zero scale makes the icon invisible while its node stays active.
  moving->SetLocalScale(eng::Vec3(0.0f));
  // Hidden by its scale outside the arena; it counts all the same.
  w->SetLocalScale(eng::Vec3(0.0f));
  // The references are filled in after AddComponent, which is early enough because the scene wakes
  // only once it is built.
  auto* e = w->AddComponent<Vorn::EnergyComsumption>();
  e->energyNumberText = count;
  e->countDownText = left;
  e->staticEnergyUpIcon = up;
  e->staticEnergyDownIcon = down;
  e->movingEnergyIcon = moving;
  return e;
}

void BuildForm(const PanelLayout& ui, Node* root) {
  Node* formRoot = root->CreateChild("NameAndCountry");
  auto* frt = formRoot->AddComponent<eng::RectTransform>();
  frt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  frt->SetSizeDelta({0.0f, 0.0f});
  frt->SetAnchoredPosition(Vec2(0.0f));
  Node* form = ui.Place(formRoot, "Form");
  auto* group = form->AddComponent<eng::CanvasGroup>();
  group->alpha = 0.0f;
  group->blocksRaycasts = false;
  ui.AddImage(ui.Place(form, "Form/Backdrop"), "Form/Backdrop", true);
  Node* panel = ui.Place(form, "Form/Panel");
  ui.AddImage(panel, "Form/Panel", true);
  ui::Localized(ui.AddText(ui.Place(panel, "Form/Panel/Title"), "Form/Panel/Title", "Your name and flag")->node(),
                TextKey::NameAndFlag_1);

  Node* fieldNode = ui.Place(panel, "Form/Panel/NameField");
  ui.AddImage(fieldNode, "Form/Panel/NameField", true);
  eng::Text* fieldText = ui.AddText(ui.Place(fieldNode, "Form/Panel/NameField/Text"), "Form/Panel/NameField/Text", "",
                                    eng::Text::Alignment::MiddleLeft);
  Node* hint = ui.Place(fieldNode, "Form/Panel/NameField/Placeholder");
  ui::Localized(ui.AddText(hint, "Form/Panel/NameField/Placeholder", "Type a name", eng::Text::Alignment::MiddleLeft)->node(),
                TextKey::TypeName_1);
  auto* field = fieldNode->AddComponent<eng::InputField>();
  field->textComponent = fieldText;
  field->placeholder = hint;
  field->characterLimit = arena::kMaxPlayerNameChars;

  Node* dice = ui.Place(panel, "Form/Panel/Dice");
  ui::Localized(AddButton(ui, dice, "Form/Panel/Dice", "Roll")->node(), TextKey::Roll_1);
  auto* r = dice->AddComponent<Vorn::RandomName>();
  for (int i = 1; i <= 6; ++i) r->diceImages.push_back("DiceFace" + std::to_string(i));
  r->nameText = field;
  r->timerInterval = 0.08f;
  r->timerAll = 1.2f;

  Node* country = ui.Place(panel, "Form/Panel/Country");
  ui.AddImage(country, "Form/Panel/Country", true);
  eng::Image* caption = AddFlag(ui, country, "Form/Panel/Country/Flag");
  ui.AddText(ui.Place(country, "Form/Panel/Country/Arrow"), "Form/Panel/Country/Arrow", "v");
  auto* drop = country->AddComponent<eng::Dropdown>();
  drop->captionImage = caption;
  drop->itemHeight = 44.0f;

  Node* confirm = ui.Place(panel, "Form/Panel/Confirm");
  eng::Button* ok = AddButton(ui, confirm, "Form/Panel/Confirm", "Confirm");
  ui::Localized(ok->node(), TextKey::Confirm_1);

  auto* n = formRoot->AddComponent<NameAndCountry>();
  n->confirmButton = ok;
  n->dropdown = drop;
  n->inputField = field;
  for (int i = 0; i < CountryFlags::kCount; ++i) n->allCountries.push_back(CountryFlags::SpriteName(i));
}

void BuildRankBoard(const PanelLayout& ui, Node* root) {
  Node* rankRoot = root->CreateChild("ScoreRank");
  auto* rrt = rankRoot->AddComponent<eng::RectTransform>();
  rrt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rrt->SetSizeDelta({0.0f, 0.0f});
  rrt->SetAnchoredPosition(Vec2(0.0f));

  Node* trophy = ui.Place(rankRoot, "Trophy");
  ui.AddImage(trophy, "Trophy", false);
  ui.AddImage(ui.Place(trophy, "Trophy/TrophyIcon"), "Trophy/TrophyIcon", false);
  eng::Text* trophyCount = ui.AddText(ui.Place(trophy, "Trophy/Count", "TrophyCount"), "Trophy/Count", "0");
  Node* open = ui.Place(rankRoot, "RankOpenButton");
  eng::Button* openButton = AddButton(ui, open, "RankOpenButton", "Ranking");
  ui::Localized(openButton->node(), TextKey::Ranking_1);

  Node* board = ui.Place(rankRoot, "Board");
  auto* group = board->AddComponent<eng::CanvasGroup>();
  group->alpha = 0.0f;
  group->blocksRaycasts = false;
  ui.AddImage(ui.Place(board, "Board/Backdrop"), "Board/Backdrop", true);
  ui::Localized(ui.AddText(ui.Place(board, "Board/Title"), "Board/Title", "World ranking")->node(), TextKey::WorldRanking_1);

  Node* rows = ui.Place(board, "Board/Rows", "RankContainer");
  for (int i = 0; i < kRankBoardRows; ++i) {
    Node* row = ui.Place(rows, "Row", "Row" + std::to_string(i));
    row->GetComponent<eng::RectTransform>()->SetAnchoredPosition({0.0f, -kRowStep * static_cast<float>(i)});
    ui.AddImage(row, "Row", false);
    ui.AddText(ui.Place(row, "Row/place"), "Row/place", std::to_string(i + 1));
    AddFlag(ui, row, "Row/country");
    ui.AddText(ui.Place(row, "Row/name"), "Row/name", "", eng::Text::Alignment::MiddleLeft);
    ui.AddText(ui.Place(row, "Row/score"), "Row/score", "", eng::Text::Alignment::MiddleRight);
  }

  Node* panel = ui.Place(board, "Board/PlayerPanel");
  ui.AddImage(panel, "Board/PlayerPanel", false);
  eng::Text* place = ui.AddText(ui.Place(panel, "Board/PlayerPanel/Place"), "Board/PlayerPanel/Place", "0");
  eng::Image* flag = AddFlag(ui, panel, "Board/PlayerPanel/Flag");
  eng::Text* name = ui.AddText(ui.Place(panel, "Board/PlayerPanel/Name"), "Board/PlayerPanel/Name", "",
                               eng::Text::Alignment::MiddleLeft);
  eng::Text* score = ui.AddText(ui.Place(panel, "Board/PlayerPanel/Score"), "Board/PlayerPanel/Score", "0",
                                eng::Text::Alignment::MiddleRight);

  Node* back = ui.Place(board, "Board/BackButton", "RankBackButton");
  eng::Button* backButton = AddButton(ui, back, "Board/BackButton", "Back");
  ui::Localized(backButton->node(), TextKey::Back_1);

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
  const PanelLayout ui("ui/arena");
  // The table loads before the board takes its first values (both start in the same frame, in this order).
  world.CreateNode("ScoreManager")->AddComponent<ScoreManager>();
  if (!canvas) return;
  Node* root = canvas->CreateChild("ArenaUI");
  auto* rt = root->AddComponent<eng::RectTransform>();
  rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rt->SetSizeDelta({0.0f, 0.0f});
  rt->SetAnchoredPosition(Vec2(0.0f));

  Vorn::EnergyComsumption* energy = BuildEnergy(ui, root);
  Node* match = ui.Place(root, "StartMatchingButton");
  eng::Button* matchButton = AddButton(ui, match, "StartMatchingButton", "Match");
  ui::Localized(matchButton->node(), TextKey::Match_1);
  match->SetActive(false);
  BuildRankBoard(ui, root);
  BuildForm(ui, root);
  // Above the form: leaving the arena with the form open discards it.
  Node* back = ui.Place(root, "BackButton", "ArenaBackButton");
  eng::Button* backButton = AddButton(ui, back, "BackButton", "Back");
  ui::Localized(backButton->node(), TextKey::Back_1);
  back->SetActive(false);

  // The scene wakes once it is built, so the arena is found by its object, not its instance.
  Node* arenaButton = canvas->Find("ArenaButton");
  if (Arena* arena = arenaButton ? arenaButton->GetComponent<Arena>() : nullptr) {
    arena->energyComsumption = energy;
    arena->backButton = backButton;
    arena->startMatchingButton = matchButton;
  }
}

}  // namespace content
