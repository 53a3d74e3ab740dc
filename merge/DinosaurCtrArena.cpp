// The arena's side of the hub: the opponent's army, made up from the player's
// own roster and scaled by the trophies, the two sides' fighting capacities,
// and clearing both armies once a result is collected.
#include <algorithm>
#include <climits>
#include <vector>

#include "arena/Arena.h"
#include "arena/ScoreManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Resources.h"
#include "engine/motion/Tween.h"
#include "foundation/ObjectPoolManager.h"
#include "merge/DinosaurCtr.h"
#include "merge/GridManager.h"

namespace {

// Trophy bands of the opponent's strength.
constexpr int kMiddleBandTrophies = 100;
constexpr int kTopBandTrophies = 1000;
// Flying levels drawn for a player who owns no flying dinosaur.
constexpr int kFreeFlyLevels = 10;
constexpr float kGrowSeconds = 0.5f;  // seconds of game time an enemy grows in

// How far an enemy's level may lie below (lo) and above (hi, exclusive) the own level it copies.
struct LevelWindow {
  int lo;
  int hi;
};

int Clamp(int v, int maxLevel) { return std::clamp(v, 0, std::max(0, maxLevel)); }

// An enemy level for the own level L: uniform in [L + lo, L + hi - 1], both ends
// clamped into the kind's levels (the lower end when they meet).
int WindowLevel(int L, LevelWindow w, int maxLevel) {
  const long long lo = Clamp(static_cast<int>(std::clamp<long long>(static_cast<long long>(L) + w.lo, INT_MIN, INT_MAX)), maxLevel);
  const long long hi = Clamp(static_cast<int>(std::clamp<long long>(static_cast<long long>(L) + w.hi, INT_MIN, INT_MAX)), maxLevel);
  return eng::Random::Range(static_cast<int>(lo), static_cast<int>(hi));
}

int PlayerTrophies() {
  ScoreManager* scores = ScoreManager::Instance();
  return scores ? scores->playerData.Score : 0;
}

}  // namespace

int DinosaurCtr::GetDictDinosCount(bool isFly) const {
  long long sum = 0;
  for (auto& [level, count] : (isFly ? flyDinosaursDict : dinosaursDict).entries()) sum += std::max(0, count);
  return static_cast<int>(std::min<long long>(sum, INT_MAX));
}

int DinosaurCtr::GetCurrentSelfMaxLevel() const {
  int best = 0;
  for (auto& h : allSelfDinosaur)
    if (Dinosaur* d = h.get()) best = std::max(best, d->level);
  return best;
}

void DinosaurCtr::CalculateCapacity() {
  auto sum = [](const std::vector<eng::Handle<Dinosaur>>& list) {
    long long total = 0;
    for (auto& h : list)
      if (Dinosaur* d = h.get()) {
        const long long L = std::max(0, d->level);
        total += L * (L + 1) + 1;
      }
    return static_cast<int>(std::min<long long>(total, INT_MAX));
  };
  selfDinosaurCapacity = sum(allSelfDinosaur);
  enemyDinosaurCapacity = sum(allEnemies);
}

bool DinosaurCtr::CreatePVPEnemy(const std::string& templateName) {
  GridManager* grid = GridManager::instance();
  BattleGrid* cell = grid->RandomNotUseGrid(grid->pvpEnemyGrids);
  if (!cell) return false;
  Dinosaur* tpl = eng::Resources::Load<Dinosaur>(templateName);
  if (!tpl) {
    eng::Log::Warning(eng::Str("no template ", templateName, ": the arena enemy is left out"));
    return true;
  }
  cell->isUsed = true;
  if (eng::ParticleSystem* effect = pvpCreateEffect.get()) {
    eng::Node* fx = effect->node();
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance())
      if (eng::Node* copy = pools->Spawn(fx, fx->position(), fx->rotation(), cell->node(), 0.0f))
        if (auto* ps = copy->GetComponent<eng::ParticleSystem>()) ps->Play();
  }
  eng::Node* proto = tpl->node();
  const eng::Vec3 targetScale = proto->localScale() * (Arena::isArena ? kArenaScale : 1.0f);
  eng::Node* n = world().Instantiate(proto, cell->node());
  Dinosaur* unit = n ? n->GetComponent<Dinosaur>() : nullptr;
  if (!unit) return true;
  unit->ChangeSelfToEnemy();
  n->SetLocalPosition({0.0f, unit->idleHeight, 0.0f});
  cell->dinosaur = unit;
  n->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  n->SetLocalScale(eng::Vec3(0.0f));
  eng::tween::Scale(n, targetScale, kGrowSeconds).SetEase(eng::Ease::OutBack);
  allEnemies.emplace_back(unit);
  return true;
}

void DinosaurCtr::CreatePVPEnemyDinosaur() {
  allEnemies.clear();
  const int G = GetDictDinosCount(false);
  const int F = GetDictDinosCount(true);
  const int T = PlayerTrophies();

  int b = 0;
  long long n = 0;
  LevelWindow window{-3, 1};
  if (T < kMiddleBandTrophies) {
    b = eng::Random::Range(0, G + (G < INT_MAX ? 1 : 0));
  } else if (T < kTopBandTrophies) {
    b = eng::Random::Range(G / 2, G + (G < INT_MAX ? 1 : 0));
    n = std::max(1, eng::Random::Range(F / 2, F + (F < INT_MAX ? 1 : 0)));
    window = {-2, 3};
  } else {
    b = eng::Random::Range(0, G + (G < INT_MAX ? 1 : 0));
    n = std::max<long long>(1, static_cast<long long>(F) + G - b);
    window = {-2, 2};
  }
  long long m = std::max(1, b);

  // Walks the kind's levels in random order, one enemy per own unit while the
  // budget lasts. False once the enemy cells are full: the army is complete.
  auto walk = [&](const DinosaurDict& table, bool isFly, long long& budget) {
    const std::string& prefix = isFly ? FlyDinosaurString : DinosaurString;
    std::vector<std::pair<int, int>> levels(table.entries().begin(), table.entries().end());
    while (!levels.empty()) {
      const size_t pick = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(levels.size())));
      const auto [L, count] = levels[pick];
      levels.erase(levels.begin() + static_cast<long>(pick));
      for (int i = 0; i < count; ++i) {
        if (budget <= 0) return true;
        --budget;
        if (!CreatePVPEnemy(prefix + std::to_string(WindowLevel(L, window, MaxLevelOf(isFly))))) return false;
      }
    }
    return true;
  };

  bool room = true;
  if (F > 0) {
    room = walk(flyDinosaursDict, true, n);
  } else {
    // Levels 0 to 9 whatever the player owns, kept to the flying templates that exist.
    for (long long i = 0; i < n && room; ++i)
      room = CreatePVPEnemy(FlyDinosaurString +
                            std::to_string(Clamp(eng::Random::Range(0, kFreeFlyLevels), MaxFlyDinosaurLevel)));
  }
  if (room) {
    if (G > 0) {
      walk(dinosaursDict, false, m);
    } else {
      const int S = GetCurrentSelfMaxLevel();
      for (long long i = 0; i < m; ++i)
        if (!CreatePVPEnemy(DinosaurString + std::to_string(Clamp(eng::Random::Range(0, S), MaxDinosaurLevel)))) break;
    }
  }
  ShowAllLifeBar();
}

void DinosaurCtr::PVPInit() {
  for (auto* list : {&allEnemies, &allSelfDinosaur})
    for (auto& h : *list)
      if (Dinosaur* d = h.get()) world().Destroy(d->node());
  ClearDinosaurDict();
  allEnemies.clear();
  allSelfDinosaur.clear();
  startSelect = false;
  startFighting = false;
  battleOver = false;
}
