#include "merge/DinosaurCtr.h"

#include <algorithm>

#include "engine/scene/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/World.h"
#include "arena/Arena.h"
#include "foundation/GameSettings.h"
#include "foundation/ToolsManager.h"
#include "merge/BuyDinosaur.h"
#include "merge/Follow.h"
#include "merge/GetNew.h"
#include "merge/GridManager.h"
#include "merge/TrashCan.h"
#include "rewards/LuckyBoxManager.h"

using eng::Prefs;

namespace {

constexpr int kFirstAirLevel = 16;  // followers of this level and up to kLastAirLevel float
constexpr int kLastAirLevel = 30;

bool InArena() {
  Arena* a = Arena::Instance();
  return a && a->isArena;
}

bool GamePaused(eng::World& w) {
  if (w.time().timeScale == 0.0f) return true;
  return GameSettings::isInstanceAlive() && GameSettings::instance()->isPause;
}

}  // namespace

DinosaurCtr::DinosaurCtr() {
  airLevel = {3, 5};
  for (int l = kFirstAirLevel; l <= kLastAirLevel; ++l) airLevel.push_back(l);
}

DinosaurCtr::DinosaurCtr(const DinosaurCtr& other) = default;

DinosaurCtr::~DinosaurCtr() = default;

void DinosaurCtr::Awake() { Singleton<DinosaurCtr>::Awake(); }

void DinosaurCtr::Start() {
  // A buy level is also a template level and a photo index: an edited store must not push it out of range.
  auto clamped = [](const std::string& k, int cap) {
    const int v = Prefs::GetInt(k, 0);
    if (v >= 0 && v <= cap) return v;
    eng::Log::Warning(eng::Str("stored ", k, " ", v, " is outside 0..", cap, "; using ", std::clamp(v, 0, cap)));
    return std::clamp(v, 0, cap);
  };
  BuyLevel = clamped(buyLevelString, kMaxBuyLevel);
  FlyBuyLevel = clamped(flyBuyLevelString, kMaxFlyBuyLevel);
  NeedFirstTip = Prefs::GetInt(kFirstTipKey, 0) == 0;
}

void DinosaurCtr::Update() {
  if (!startSelect) return;
  eng::World& w = world();
  const eng::Input& in = w.input();
  const bool paused = GamePaused(w);
  if (in.pointerDown() && !paused && !(LuckyBoxManager::isInstanceAlive() && LuckyBoxManager::instance()->isOpen) &&
      !GameSettings::IsPointerOverGameObject(in.pointerPosition()))
    SelectOn();
  if (in.pointerUp()) {
    if (paused) {
      // A paused game moves no unit: the held one goes back to its own cell.
      if (Dinosaur* held = selectDinosaur.get()) SnapBack(held);
    } else {
      // The trash can decides first: a unit it deletes is no longer selected, so the board drops nothing.
      if (TrashCan* can = TrashCan::Instance()) can->CheckRelease();
      PutDown();
    }
  }
  Dinosaur* unit = selectDinosaur.get();
  GridManager* grid = GridManager::instance();
  if (!unit) {
    grid->HideAllTips();
    return;
  }
  if (!in.pointerHeld() || paused) return;
  ToolsManager* tools = ToolsManager::Instance();
  eng::Camera* cam = tools ? tools->currentCam.get() : nullptr;
  if (!cam) return;
  eng::Node* n = unit->node();
  const float depth = cam->WorldToScreenPoint(n->position()).z;
  const eng::Vec2 p = in.pointerPosition();
  const eng::Vec3 at = cam->ScreenToWorldPoint({p.x, p.y, depth});
  n->SetPosition({at.x, InArena() ? kArenaDragHeight : kDragHeight, at.z});
  grid->ShowGridTip();
}

void DinosaurCtr::Init() {
  ResetBattle();
  ClearDinosaurDict();
  allEnemies.clear();
  allSelfDinosaur.clear();
  selectDinosaur = nullptr;
  startSelect = false;
  tipPhase = false;
  startFighting = false;
  battleOver = false;
}

int DinosaurCtr::DinosaurHighestLevel() const { return Prefs::GetInt(kHighestLevelKey, 0); }

void DinosaurCtr::SetDinosaurHighestLevel(int value) { Prefs::SetInt(kHighestLevelKey, value); }
