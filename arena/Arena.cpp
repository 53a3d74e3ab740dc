/*
 * Opens and closes the arena's interface from two buttons, with isArena as a latch that makes a
 * repeated entry or exit do nothing. A stored flag picks the path on entry: while it is 0 the name
 * form comes up, otherwise the merge controls and the match button do. Back undoes both paths
 * without asking which one ran.
 */
#include "arena/Arena.h"

#include "arena/EnergyComsumption.h"
#include "arena/NameAndCountry.h"
#include "arena/ScoreRank.h"
#include "engine/Prefs.h"
#include "foundation/Extend.h"
#include "merge/BuyDinosaur.h"
#include "merge/DinosaurCtr.h"
#include "merge/TrashCan.h"

void Arena::Awake() {
  MonoSingleton<Arena>::Awake();
  if (auto* own = node()->GetComponent<eng::Button>()) own->onClick.Subscribe([this] { CutTo(); });
  if (eng::Button* b = backButton.get()) b->onClick.Subscribe([this] { Back(); });
}

void Arena::DoTip() {
  if (eng::Node* bg = tipBg.get()) bg->SetActive(true);
}

void Arena::CutTo() {
  if (isArena) return;
  isArena = true;
  if (Vorn::EnergyComsumption* e = energyComsumption.get()) e->node()->SetLocalScale(eng::Vec3(1.0f));
  if (ScoreRank* rank = ScoreRank::Instance()) rank->ShowEnter();
  Extend::SetActive(backButton.get(), true);
  // The early return leaves startSelect, the trash can, the buy panel and the match button
  // untouched while the name form is up.
  if (eng::Prefs::GetInt(NameAndCountry::FirstArenaKey, 0) == 0) {
    if (NameAndCountry* form = NameAndCountry::Instance()) form->Show(kFormShowSeconds);
    return;
  }
  if (DinosaurCtr::isInstanceAlive()) DinosaurCtr::instance()->startSelect = true;
  if (TrashCan* can = TrashCan::Instance()) can->Show(kTrashCanSeconds);
  if (BuyDinosaur* buy = BuyDinosaur::Instance()) buy->Show(kBuyPanelShowSeconds);
  Extend::SetActive(startMatchingButton.get(), true);
}

void Arena::Back() {
  if (!isArena) return;
  isArena = false;
  // Tested for isOpen because only the first-visit path of CutTo opens the form.
  if (NameAndCountry* form = NameAndCountry::Instance(); form && form->isOpen) form->Hide(0.0f);
  if (DinosaurCtr::isInstanceAlive()) DinosaurCtr::instance()->startSelect = false;
  if (TrashCan* can = TrashCan::Instance()) can->Hide(0.0f);
  if (BuyDinosaur* buy = BuyDinosaur::Instance()) buy->Hide(0.0f);
  if (ScoreRank* rank = ScoreRank::Instance()) rank->HideEnter();
  Extend::SetActive(backButton.get(), false);
  if (Vorn::EnergyComsumption* e = energyComsumption.get()) e->node()->SetLocalScale(eng::Vec3(0.0f));
  Extend::SetActive(startMatchingButton.get(), false);
}
