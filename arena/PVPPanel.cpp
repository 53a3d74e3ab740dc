#include "arena/PVPPanel.h"

#include <string>

#include "arena/Arena.h"
#include "arena/ArenaLoading.h"
#include "arena/CountryFlags.h"
#include "arena/ScoreRank.h"
#include "foundation/Extend.h"
#include "foundation/ToolsManager.h"
#include "merge/BuyDinosaur.h"
#include "merge/DinosaurCtr.h"
#include "merge/GridManager.h"
#include "merge/TrashCan.h"
#include "rewards/WinPanel.h"
#include "runner/RunnerPlayerMove.h"
#include "runner/TestCurvy.h"
#include "services/ThinkingDataManager.h"

namespace {

constexpr float kBuyShowSeconds = 1.0f;    // seconds of game time
constexpr float kTrashShowSeconds = 0.2f;  // seconds of game time

// A bar's fill: the living share of a side; an empty side shows an empty bar.
float Share(int living, size_t total) {
  // Avoids dividing zero by zero.
  if (total == 0) return 0.0f;
  const float f = static_cast<float>(living) / static_cast<float>(total);
  // With 3 of 4 living the bar shows 0.75; a count outside 0 to total is clamped to an empty or
  // full bar.
  return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
}

// Shows `from`'s picture on `to`: a flag as a flag, else its sprite and colour.
void CopyPicture(const eng::Image* from, eng::Image* to) {
  if (!to) return;
  const std::string sprite = from ? from->sprite() : std::string();
  // A non-negative id marks a flag sprite, which has to go through CountryFlags; the source colour
  // is not copied in that case.
  if (CountryFlags::IdOf(sprite) >= 0) {
    CountryFlags::Paint(to, sprite);
    return;
  }
  to->SetSprite(sprite);
  if (from) to->SetColor(from->color());
}

// Swaps between the two images of a side, one for normal and one for large portraits. The other
// image is switched off even when the wanted one is missing.
void ShowOne(eng::Image* shown, eng::Image* hidden, const eng::Image* source) {
  if (hidden) hidden->node()->SetActive(false);
  if (!shown) return;
  shown->node()->SetActive(true);
  CopyPicture(source, shown);
}

}  // namespace

void PVPPanel::Awake() {
  MonoSingleton<PVPPanel>::Awake();
  if (!canvasGroup) canvasGroup = node()->GetComponent<eng::CanvasGroup>();
  // The panel starts invisible and lets input through until Show has finished.
  if (eng::CanvasGroup* g = canvasGroup.get()) {
    g->alpha = 0.0f;
    g->blocksRaycasts = false;
  }
}

void PVPPanel::Update() {
  DinosaurCtr* hub = DinosaurCtr::instance();
  // Outside a running arena fight the bars keep their last fill, such as the full bars set by
  // ReSetInfo.
  if (!Arena::isArena || !hub->startFighting) return;
  if (eng::Image* s = selfSlider.get()) s->SetFillAmount(Share(hub->selfCount(), hub->allSelfDinosaur.size()));
  if (eng::Image* e = enemySlider.get()) e->SetFillAmount(Share(hub->enemyCount(), hub->allEnemies.size()));
}

void PVPPanel::Fade(float alpha, float timer, std::function<void()> done) {
  eng::CanvasGroup* g = canvasGroup.get();
  // Without a group there is nothing to animate, so the follow-up runs immediately instead of
  // being lost.
  if (!g) {
    if (done) done();
    return;
  }
  fade_.Kill();
  eng::Handle<eng::CanvasGroup> h(g);
  fade_ = eng::tween::To(g, [h] { return h ? h.get()->alpha : 0.0f; }, [h](float a) { if (h) h.get()->alpha = a; },
                         alpha, timer)
              .SetTarget(g);
  if (done) fade_.OnComplete(std::move(done));
}

void PVPPanel::Show(float timer) {
  // The content is filled in before the fade, so the previous opponent is not seen while the panel
  // appears.
  ReSetInfo();
  // A handle rather than a bare this: the callback runs later and does nothing if the panel is
  // gone by then.
  eng::Handle<PVPPanel> self(this);
  Fade(1.0f, timer, [self] {
    if (PVPPanel* p = self.get(); p && p->canvasGroup) p->canvasGroup->blocksRaycasts = true;
  });
}

void PVPPanel::ReSetInfo() {
  ArenaLoading* vs = ArenaLoading::Instance();
  MatchingEnemy* card = vs ? vs->targetEnemy.get() : nullptr;
  // With no chosen card the opponent's side keeps what it showed before.
  if (card) {
    eng::Image* photo = card->enemyPhoto.get();
    // The opponent's portrait size is judged by the scale of the card's photo, whereas the
    // player's is asked of ArenaLoading by model.
    const bool large = photo && photo->node()->localScale().x > kLargePortraitScale;
    if (large) ShowOne(enemyPhotoSP.get(), enemyPhoto.get(), photo);
    else ShowOne(enemyPhoto.get(), enemyPhotoSP.get(), photo);
    CopyPicture(card->enemyCountry.get(), enemyCountry.get());
    if (eng::Text* t = enemyName.get()) t->SetText(card->enemyName ? card->enemyName->text() : std::string());
  }
  PlayerMods* current = PlayerControl::RunnerPlayerMove::isInstanceAlive()
                            ? PlayerControl::RunnerPlayerMove::instance()->currentMod.get()
                            : nullptr;
  const eng::Image* portrait = vs ? vs->playerPhoto.get() : nullptr;
  if (ArenaLoading::HasLargePortrait(current)) ShowOne(playerPhotoSP.get(), playerPhoto.get(), portrait);
  else ShowOne(playerPhoto.get(), playerPhotoSP.get(), portrait);
  if (vs) {
    CopyPicture(vs->playerCountry.get(), playerCountry.get());
    if (eng::Text* t = playerName.get()) t->SetText(vs->playerName ? vs->playerName->text() : std::string());
  }
  for (auto* bar : {selfSlider.get(), enemySlider.get()})
    if (bar) bar->SetFillAmount(1.0f);
  DinosaurCtr* hub = DinosaurCtr::instance();
  // Must run before the capacity texts and the event below, which both read the totals it
  // prepares.
  hub->CalculateCapacity();
  if (eng::Text* t = selfFightingCapacity.get()) t->SetText(std::to_string(hub->selfDinosaurCapacity));
  if (eng::Text* t = enemyFightingCapacity.get()) t->SetText(std::to_string(hub->enemyDinosaurCapacity));
  if (Vorn::ThinkingDataManager* ta = Vorn::ThinkingDataManager::Instance()) {
    // GetEnemyData reads the name text back from this panel, so the opponent's texts have to be
    // set by now.
    const auto [rivalId, rivalCountry] = GetEnemyData();
    ta->UploadEvent("start_arena", Vorn::ThinkingDataManager::SetFinishMatchArena(rivalId, rivalCountry));
    ta->StartCountEventTime("finish_arena");
  }
}

void PVPPanel::HideOrShow(float value) {
  // Input switches at once here, unlike in Show and Hide, which wait for the fade. Any non-zero
  // value blocks it.
  if (eng::CanvasGroup* g = canvasGroup.get()) g->blocksRaycasts = value != 0.0f;
  Fade(value, kWheelFadeSeconds, [value] {
    // Only a full return to 1 opens a win panel; fading to 0 or to a partial value ends here.
    if (value != 1.0f) return;
    WinPanel* win = WinPanel::instance();
    if (!win) return;
    if (Arena::isArena) win->ShowPvpWin();
    else win->Show();
  });
}

void PVPPanel::Hide(float timer) {
  GridManager::instance()->ShowAllPVPGrids();
  eng::Handle<PVPPanel> self(this);
  Fade(0.0f, timer, [self] {
    PVPPanel* p = self.get();
    if (!p) return;
    if (p->canvasGroup) p->canvasGroup->blocksRaycasts = false;
    if (eng::Animator* rider = ArenaLoading::enemyAnim.get()) {
      rider->SetBool("Success", false);
      rider->SetBool("Fail", false);
    }
    if (TestCurvy::isInstanceAlive())
      if (eng::Animator* hero = TestCurvy::instance()->anm.get()) {
        hero->SetBool("Fail", false);
        hero->SetBool("Success", false);
      }
    DinosaurCtr* hub = DinosaurCtr::instance();
    hub->CreateDinosaur();
    // The versus screen switched the energy off; the board is back, won or lost, and so is the energy.
    if (Arena* arena = Arena::Instance()) arena->HideenergyComsumption(false);
    if (ScoreRank* rank = ScoreRank::Instance()) rank->ShowEnter();
    hub->startSelect = true;
    if (BuyDinosaur* buy = BuyDinosaur::Instance()) buy->Show(kBuyShowSeconds);
    if (TrashCan* can = TrashCan::Instance()) can->Show(kTrashShowSeconds);
    if (Arena* arena = Arena::Instance()) Extend::SetActive(arena->startMatchingButton.get(), true);
    if (ArenaLoading* vs = ArenaLoading::Instance()) Extend::SetActive(vs->enemyMod.get(), false);
    ToolsManager* tools = ToolsManager::Instance();
    if (eng::Camera* cam = tools ? tools->mainCam.get() : nullptr) {
      eng::Node* n = cam->node();
      eng::tween::Kill(n);
      eng::tween::Move(n, tools->pvpCamStartPos, kCameraSeconds).SetTarget(n);
      eng::tween::Rotate(n, tools->pvpCamStartRot, kCameraSeconds).SetTarget(n);
    }
  });
}

std::pair<std::string, std::string> PVPPanel::GetEnemyData() const {
  // The rival country reported is the enemy side's fighting capacity: the card keeps no country id.
  const eng::Text* name = enemyName.get();
  return {name ? name->text() : std::string(), std::to_string(DinosaurCtr::instance()->enemyDinosaurCapacity)};
}
