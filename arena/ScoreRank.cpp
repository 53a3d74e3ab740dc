#include "arena/ScoreRank.h"

#include <string>

#include "arena/Arena.h"
#include "arena/NameAndCountry.h"
#include "arena/ScoreManager.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/World.h"
#include "foundation/Extend.h"
#include "foundation/ToolsManager.h"
#include "merge/TrashCan.h"
#include "services/ThinkingDataManager.h"

namespace {

ScoreManager* Scores() { return ScoreManager::Instance(); }

// Gives 0 when there is no ScoreManager, so the texts still get a number.
int PlayerTrophies() {
  ScoreManager* s = Scores();
  return s ? s->playerData.Score : 0;
}

void SetText(const eng::Handle<eng::Text>& t, int v) {
  if (eng::Text* text = t.get()) text->SetText(std::to_string(v));
}

void ArenaBack(bool active) {
  if (Arena* a = Arena::Instance()) Extend::SetActive(a->backButton.get(), active);
}

void SetArenaRank(int place) {
  if (Vorn::ThinkingDataManager* td = Vorn::ThinkingDataManager::Instance())
    td->SetUserSet(Vorn::ThinkingDataManager::SetUserValue("arena_rank", place));
}

}  // namespace

void ScoreRank::Awake() {
  MonoSingleton<ScoreRank>::Awake();
  // The counter's parent is kept so that hiding it takes the number and whatever else sits beside
  // it along.
  if (eng::Text* t = trophyCountText.get()) trophyTrans = t->node()->parent();
  canvasGroup = node()->GetComponentInChildren<eng::CanvasGroup>(true);
  // The resting pose is read here, before a pop can move the panel; ResetPlayerRankingTrans
  // returns to these values.
  if (eng::RectTransform* rt = playerRankingTran.get()) {
    const eng::Vec2 p = rt->anchoredPosition();
    playerRankingPos = {p.x, p.y, 0.0f};
    playerRankingScale = rt->node()->localScale();
  }
  if (eng::Button* b = openButton.get()) b->onClick.Subscribe([this] { Open(kButtonSeconds); });
  if (eng::Button* b = backButton.get()) {
    b->onClick.Subscribe([this] { Close(kButtonSeconds); });
    b->node()->SetActive(false);
  }
}

void ScoreRank::Start() {
  lastScore = PlayerTrophies();
  currentRankingNum = Scores() ? Scores()->CalculateRanking() : 0;
}

// Without a ToolsManager the wait goes to the world's scheduler, tied to this component through
// life().
void ScoreRank::DelayBySecond(float seconds, std::function<void()> action) {
  if (ToolsManager* tools = ToolsManager::Instance()) tools->DelayBySecond(seconds, std::move(action));
  else world().scheduler().After(life(), seconds, std::move(action));
}

// Writes the current trophies to the counter but leaves lastScore alone, so the next opening still
// counts up from the value the board showed last.
void ScoreRank::ShowEnter() {
  Extend::SetActive(openButton.get(), true);
  Extend::SetActive(trophyTrans.get(), true);
  SetText(trophyCountText, PlayerTrophies());
}

void ScoreRank::HideEnter() {
  Extend::SetActive(openButton.get(), false);
  Extend::SetActive(trophyTrans.get(), false);
}

void ScoreRank::Open(float timer) {
  if (NameAndCountry* form = NameAndCountry::Instance(); (form && form->isOpen) || isOpen) return;
  Extend::SetActive(openButton.get(), false);
  Extend::SetActive(trophyTrans.get(), false);
  ArenaBack(false);
  if (TrashCan* can = TrashCan::Instance()) can->Hide(kTrashCanSeconds);
  // Must come before the rank event below, so that the rows are written while the table still
  // holds its drift.
  UpdateRankBoard();
  eng::CanvasGroup* g = canvasGroup.get();
  if (g) g->blocksRaycasts = true;
  isOpen = true;
  // A fade still running is stopped first; the new one starts from the alpha reached so far, so
  // reversing midway does not jump.
  fade_.Kill();
  if (g) {
    eng::Handle<eng::CanvasGroup> h = canvasGroup;
    fade_ = eng::tween::To(g, [h] { return h ? h->alpha : 0.0f; },
                           [h](float a) {
                             if (h) h->alpha = a;
                           },
                           1.0f, timer)
                .SetTarget(g);
  }
  // Building the event reloads the table from the store, which drops this showing's drift.
  if (Vorn::ThinkingDataManager* td = Vorn::ThinkingDataManager::Instance())
    td->UploadEvent("rank", Vorn::ThinkingDataManager::SetRank());
}

// Puts the old values on the board first, then decides whether to animate. With lastScore 25 and
// 50 trophies, the panel shows 25, pops for 0.6 s, counts to 50 over 2 s, and starts settling 3 s
// after the count began, at about 3.6 s, when the back button appears too.
void ScoreRank::UpdateRankBoard() {
  ScoreManager* s = Scores();
  const int trophies = PlayerTrophies();
  SetText(rankingScore, lastScore);
  SetText(rankingText, currentRankingNum);
  SetText(trophyCountText, lastScore);
  if (eng::Text* t = playerNameText.get()) t->SetText(s ? s->playerData.PlayerName : std::string());
  if (NameAndCountry* form = NameAndCountry::Instance())
    form->ShowFlag(playerCountryImage.get(), s ? s->playerData.PlayerCountryIndex : 0);

  if (lastScore == trophies) {
    // With unchanged trophies the known place is reused without a new calculation, and the back
    // button comes after 1 s.
    eng::Handle<eng::Button> back = backButton;
    DelayBySecond(kIdleBackSeconds, [back] { Extend::SetActive(back.get(), true); });
    SetArenaRank(currentRankingNum);
  } else {
    const int oldTrophies = lastScore;
    ScoreChangeShow(kPopSeconds, [this, oldTrophies, trophies] {
      eng::tween::To(this, [this] { return lastScore; },
                     [this](int v) {
                       lastScore = v;
                       SetText(rankingScore, v);
                     },
                     trophies, kCountSeconds)
          .SetTarget(this);
      const int place = Scores() ? Scores()->CalculateRanking() : 0;
      SetArenaRank(place);
      eng::tween::To(this, [this] { return currentRankingNum; },
                     [this](int v) {
                       currentRankingNum = v;
                       SetText(rankingText, v);
                     },
                     place, kCountSeconds)
          .SetTarget(this);
      // The corner counter runs on its own number, shared by getter and setter, so it does not
      // depend on the tween that changes lastScore.
      auto counter = std::make_shared<int>(oldTrophies);
      eng::Handle<eng::Text> counterText = trophyCountText;
      eng::tween::To(this, [counter] { return *counter; },
                     [counter, counterText](int v) {
                       *counter = v;
                       SetText(counterText, v);
                     },
                     trophies, kCountSeconds)
          .SetTarget(this);
      // The handle makes the delayed settle do nothing if the board is destroyed during the wait.
      eng::Handle<ScoreRank> self = this;
      DelayBySecond(kSettleDelaySeconds, [self] {
        if (ScoreRank* r = self.get()) {
          r->ResetPlayerRankingTrans(kSettleSeconds);
          Extend::SetActive(r->backButton.get(), true);
        }
      });
    });
  }
  // Drift comes before filling because FillRows copies the table into the texts once and does not
  // follow later changes.
  if (s) s->RandomChangeRankingList();
  FillRows();
}

// Child i shows table row i, so the number of row objects sets the limit: with 10 objects, a table
// of 21 shows its first 10, and a table of 7 hides objects 7 to 9.
void ScoreRank::FillRows() {
  eng::Node* container = rankContainer.get();
  if (!container) return;
  ScoreManager* s = Scores();
  NameAndCountry* form = NameAndCountry::Instance();
  const size_t rows = s ? s->rankingList.size() : 0;
  for (int i = 0; i < container->childCount(); ++i) {
    eng::Node* row = container->child(i);
    // A table shorter than the board leaves the rest of the rows empty.
    const bool has = static_cast<size_t>(i) < rows;
    row->SetActive(has);
    if (!has) continue;
    const ScoreManager::PlayerScore& r = s->rankingList[static_cast<size_t>(i)];
    if (eng::Node* c = row->Find("country"); c && form) form->ShowFlag(c->GetComponent<eng::Image>(), r.PlayerCountryIndex);
    if (eng::Node* sc = row->Find("score"))
      if (auto* t = sc->GetComponent<eng::Text>()) t->SetText(std::to_string(r.Score));
    if (eng::Node* n = row->Find("name"))
      if (auto* t = n->GetComponent<eng::Text>()) t->SetText(r.PlayerName);
  }
}

// The target is 1.2 times the scale stored in Awake, not the current one, so repeated pops do not
// add up.
void ScoreRank::ScoreChangeShow(float timer, std::function<void()> action) {
  MovePlayerRow(playerRankingScale * kPopScale, 0.0f, eng::kDefaultEase, timer, std::move(action));
}

void ScoreRank::ResetPlayerRankingTrans(float timer, std::function<void()> action) {
  MovePlayerRow(playerRankingScale, playerRankingPos.y, eng::Ease::InExpo, timer, std::move(action));
}

// The action hangs on the slide's completion, not on the scaling. Only y is animated; x is read
// afresh at each step and kept.
void ScoreRank::MovePlayerRow(eng::Vec3 scale, float y, eng::Ease ease, float timer, std::function<void()> action) {
  eng::RectTransform* rt = playerRankingTran.get();
  // Without a panel the action runs at once, so the count and the back button that follow a pop
  // are not lost.
  if (!rt) {
    if (action) action();
    return;
  }
  eng::Node* panel = rt->node();
  // Stops a pop or return still under way, which would otherwise pull the panel towards a
  // different pose.
  eng::tween::Kill(panel);
  eng::tween::Scale(panel, scale, timer);
  eng::Handle<eng::RectTransform> h = playerRankingTran;
  eng::tween::To(panel, [h] { return h ? h->anchoredPosition().y : 0.0f; },
                 [h](float v) {
                   if (h) h->SetAnchoredPosition({h->anchoredPosition().x, v});
                 },
                 y, timer)
      .SetEase(ease)
      .SetTarget(panel)
      .OnComplete(std::move(action));
}

void ScoreRank::Close(float timer) {
  if (!isOpen) return;
  // Cleared before the fade, so a second Close during it returns early.
  isOpen = false;
  fade_.Kill();
  eng::Handle<ScoreRank> self = this;
  // Input stays blocked until this runs at the end of the fade, or immediately when there is no
  // CanvasGroup to fade.
  const auto done = [self] {
    ScoreRank* r = self.get();
    if (!r) return;
    Extend::SetActive(r->openButton.get(), true);
    Extend::SetActive(r->trophyTrans.get(), true);
    ArenaBack(true);
    if (TrashCan* can = TrashCan::Instance()) can->Show(kTrashCanSeconds);
    if (eng::CanvasGroup* g = r->canvasGroup.get()) g->blocksRaycasts = false;
    Extend::SetActive(r->backButton.get(), false);
  };
  eng::CanvasGroup* g = canvasGroup.get();
  if (!g) {
    done();
    return;
  }
  eng::Handle<eng::CanvasGroup> h = canvasGroup;
  fade_ = eng::tween::To(g, [h] { return h ? h->alpha : 0.0f; },
                         [h](float a) {
                           if (h) h->alpha = a;
                         },
                         0.0f, timer)
              .SetTarget(g)
              .OnComplete(done);
}
