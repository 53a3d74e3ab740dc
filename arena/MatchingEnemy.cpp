#include "arena/MatchingEnemy.h"

#include "arena/ArenaLoading.h"
#include "arena/NameAndCountry.h"
#include "arena/CountryFlags.h"
#include "engine/core/Random.h"
#include "foundation/ToolsManager.h"
#include "runner/RunnerPlayerMove.h"

namespace {

constexpr float kHideSeconds = 0.2f;  // seconds of game time a card fades out
// The card's transparency by slot: entering, centre, leaving, gone.
constexpr float kSlotAlpha[MatchingEnemy::kSlots] = {0.0f, 0.5f, 1.0f, 0.5f, 0.0f};

}  // namespace

void MatchingEnemy::Awake() {
  if (eng::Node* layout = node()->child(0)) {
    if (eng::Node* n = layout->child(1)) enemyPhoto = n->GetComponent<eng::Image>();
    if (eng::Node* n = layout->child(3)) enemyCountry = n->GetComponent<eng::Image>();
    if (eng::Node* n = layout->child(4)) enemyName = n->GetComponent<eng::Text>();
  }
  if (!canvasGroup) canvasGroup = node()->GetComponent<eng::CanvasGroup>();
}

void MatchingEnemy::OnEnable() {
  if (eng::CanvasGroup* g = canvasGroup.get(); g && targetIndex != kCentreSlot) g->alpha = 0.0f;
  SetInfo();
}

void MatchingEnemy::SetInfo() {
  PlayerControl::RunnerPlayerMove* hero =
      PlayerControl::RunnerPlayerMove::isInstanceAlive() ? PlayerControl::RunnerPlayerMove::instance() : nullptr;
  const int models = hero ? static_cast<int>(hero->allMods.size()) : 0;
  // The model count is the exclusive upper bound, so with 4 models the index is 0 to 3. Without a
  // hero or models it falls back to 0 and mod becomes null.
  modIndex = models > 0 ? eng::Random::Range(0, models) : 0;
  mod = models > 0 ? hero->allMods[static_cast<size_t>(modIndex)].get() : nullptr;
  ArenaLoading::SetPortrait(enemyPhoto.get(), mod.get());
  if (eng::Text* t = enemyName.get()) t->SetText(ToolsManager::GenerateSurname());
  NameAndCountry* form = NameAndCountry::Instance();
  if (form && !form->allCountries.empty()) {
    const int i = eng::Random::Range(0, static_cast<int>(form->allCountries.size()));
    CountryFlags::Paint(enemyCountry.get(), form->allCountries[static_cast<size_t>(i)]);
  }
}

void MatchingEnemy::FadeTo(float alpha, float timer) {
  eng::CanvasGroup* g = canvasGroup.get();
  if (!g) return;
  // The old fade must end first, or two tweens would write the same alpha.
  fade_.Kill();
  eng::Handle<eng::CanvasGroup> h(g);
  fade_ = eng::tween::To(g, [h] { return h ? h.get()->alpha : 0.0f; }, [h](float a) { if (h) h.get()->alpha = a; },
                         alpha, timer)
              .SetEase(eng::Ease::Linear)
              .SetTarget(g);
}

void MatchingEnemy::GoToNext(float timer) {
  ArenaLoading* screen = ArenaLoading::Instance();
  // From slot 1 the card goes to slot 2 at alpha 1; from slot 4 the count reaches 5 and wraps.
  ++targetIndex;
  if (targetIndex >= kSlots) {
    // Off the far end: back in at the first slot with a fresh opponent.
    fade_.Kill();
    // FadeTo starts from the current alpha, so zero here makes the wrapped card fade in from
    // nothing.
    if (eng::CanvasGroup* g = canvasGroup.get()) g->alpha = 0.0f;
    move_.Kill();
    if (screen && !screen->targetList.empty()) node()->SetPosition(screen->targetList[0]);
    targetIndex = 1;
    SetInfo();
  }
  FadeTo(kSlotAlpha[targetIndex], timer);
  // Set as the step begins, not on arrival; a later card entering the centre overwrites it.
  if (targetIndex == kCentreSlot && screen) screen->targetEnemy = this;
  if (screen && static_cast<int>(screen->targetList.size()) > targetIndex) {
    move_.Kill();
    move_ = eng::tween::Move(node(), screen->targetList[static_cast<size_t>(targetIndex)], timer)
                .SetEase(eng::Ease::Linear)
                .SetTarget(node());
  }
}

void MatchingEnemy::Hide() { FadeTo(0.0f, kHideSeconds); }
