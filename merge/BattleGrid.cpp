#include "merge/BattleGrid.h"

#include "engine/motion/Tween.h"
#include "merge/Dinosaur.h"

void BattleGrid::Awake() {
  tip = node()->Find(kTipName);
  gridMat = nullptr;
  if (eng::Node* plate = node()->child(0))
    if (auto* r = plate->GetComponent<eng::MeshRenderer>()) {
      r->material();  // the cell's own copy, so one cell fades alone
      gridMat = r->sharedMaterial();
    }
  originalA = gridMat ? gridMat->color().a : 1.0f;
}

void BattleGrid::Init() {
  isUsed = false;
  dinosaur = nullptr;
  SetTip(false);
}

namespace {

void FadeMaterial(BattleGrid& cell, float alpha) {
  std::shared_ptr<eng::Material> m = cell.gridMat;
  if (!m) return;
  // Stops a fade still running, so that hiding and showing in quick succession does not leave two
  // tweens writing the same alpha.
  eng::tween::Kill(&cell);
  std::weak_ptr<eng::Material> weak = m;
  eng::tween::Fade(&cell, [weak] { auto s = weak.lock(); return s ? s->color() : eng::Color(0.0f); },
                   [weak](eng::Vec4 c) { if (auto s = weak.lock()) s->SetColor(c); }, alpha, BattleGrid::kFadeSeconds)
      .SetTarget(&cell);
}

}  // namespace

void BattleGrid::HideGrid() { FadeMaterial(*this, 0.0f); }

void BattleGrid::ShowGrid() { FadeMaterial(*this, originalA); }

void BattleGrid::SetTip(bool on) {
  if (eng::Node* t = tip.get()) t->SetActive(on);
}
