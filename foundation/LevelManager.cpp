#include "foundation/LevelManager.h"

#include "foundation/LocalizationManager.h"

#include <climits>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <string>

#include "arena/Arena.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "foundation/MCoin.h"
#include "foundation/MainControl.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/UI_Manager.h"
#include "merge/DinosaurCtr.h"
#include "merge/GridManager.h"
#include "rewards/SkinShop.h"
#include "rewards/Spin.h"
#include "runner/RunnerPlayerMove.h"
#include "services/GAInitializer.h"
#include "services/RemoteValue.h"

using eng::Prefs;

namespace {

// n + 1, kept at the largest int instead of overflowing.
int PlusOne(int n) { return n == INT_MAX ? n : n + 1; }

constexpr double kFreedMemoryDelaySeconds = 0.5;  // seconds of game time after the old level's copy is destroyed

// Hands the memory of the level just left back to the system: first what the
// engine keeps for the next objects (as many as the busiest moment so far
// needed), then the heap's free pages, which the allocator would otherwise
// keep for the rest of the session.
void ReturnFreedMemory() {
  eng::Node::ReleaseSpareMemory();
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace

void LevelManager::Awake() {
  Singleton<LevelManager>::Awake();
  AddBuyLevelTimes = Prefs::GetInt(AddBuyLevelTimesName, 0);
  AddBuyLevelLeftCount = Prefs::GetInt(AddBuyLevelLeftCountName, kDefaultAddBuyLevelLeft);
  nextAdRewardLevel = Prefs::GetInt(NextAdRewardLevelName, kDefaultNextAdRewardLevel);
}

void LevelManager::Start() { currentSkyBox = world().GetService<eng::RenderSettings>().skybox(); }

// ---------------------------------------------------------------- the level index

int LevelManager::Level() {
  if (advance_) return advance_->level;
  if (!Prefs::HasKey(LevelKey)) {
    Prefs::SetInt(LevelKey, 0);
    Prefs::Save();
  }
  const int stored = Prefs::GetInt(LevelKey, 0);
  if (stored < 0 || stored >= loopCount) {
    // No template has this index; start the campaign's templates over rather than spawn nothing.
    eng::Log::Warning(eng::Str("stored level index ", stored, " is outside 0..", loopCount - 1, "; using 0"));
    Prefs::SetInt(LevelKey, 0);
    Prefs::Save();
    return 0;
  }
  return stored;
}

void LevelManager::SetLevel(int value) {
  if (value < loopCount) {
    Prefs::SetInt(LevelKey, value);
    return;
  }
  Prefs::SetInt(LevelKey, kLoopRestartIndex);
  const int loops = PlusOne(Prefs::GetInt(LevelLoopCountKey, 0));
  Prefs::SetInt(LevelLoopCountKey, loops);
  GAInitializer::NewDesignEvent("LevelLoopCount" + std::to_string(loops));
}

int LevelManager::TextShowLevelCount() {
  if (isInstanceAlive())
    if (const auto& a = instance()->advance_) return a->shown;
  return Prefs::GetInt(LevelTextStringKey, 1);
}

eng::Text* LevelManager::LevelText() const {
  MainControl* mc = MainControl::main.get();
  UI_Manager* ui = mc ? mc->ui.get() : nullptr;
  return ui ? ui->levelText.get() : nullptr;
}

void LevelManager::ShowCaption(int displayedLevel) {
  // "Level" in the player's language (LevelKey is also the stored key, which stays as it is).
  if (eng::Text* t = LevelText())
    t->SetText(LocalizationManager::GetStringDict(TextKey::Level) + " " + std::to_string(displayedLevel));
}

// ---------------------------------------------------------------- building levels

void LevelManager::Init() {
  loopCount = kLevelTemplateCount;
  InitLevel();
  ShowCaption(TextShowLevelCount());
}

void LevelManager::InitLevel() {
  levelName = std::string(BLevelPathName) + std::to_string(Level() + 1);
  eng::Node* level = world().Instantiate(levelName);
  insLevel = level;
  GridManager* grid = GridManager::instance();
  eng::Node* f = level ? level->Find(floorName) : nullptr;
  grid->floor = f;
  eng::Node* lineHolder = f ? f->child(2) : nullptr;
  eng::Node* line = lineHolder ? lineHolder->child(0) : nullptr;
  grid->grideLine = line ? line->GetComponent<eng::SpriteRenderer>() : nullptr;
  grid->AddGrids();
}

void LevelManager::OnLevelChange(bool _re) {
  SetLevel(Level() + (_re ? 0 : 1));
  Rebuild();
}

void LevelManager::Rebuild() {
  if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) pools->DeSpawnAll(MoneyString);
  if (eng::Node* old = insLevel.get()) {
    old->SetActive(false);
    world().Destroy(old, kOldLevelLifeSeconds);
  }
  DinosaurCtr::instance()->Init();
  GridManager::instance()->Init();
  InitLevel();
  PlayerControl::RunnerPlayerMove::instance()->ResetCamToGame1();
  if (Spin* spin = Spin::Instance())
    if (eng::Node* dot = spin->redPoint.get()) dot->SetActive(true);
  if (eng::Node* dot = SkinShop::instance()->redPoint.get()) dot->SetActive(true);
  GAInitializer::NewDesignEvent("LevelStart" + std::to_string(Level()));
}

bool LevelManager::CountSchedules(int left) {
  bool readied = false;
  if (left == nextAdRewardLevel) {
    nextAdRewardLevel = left + kAdRewardLevelStep;
    Prefs::SetInt(NextAdRewardLevelName, nextAdRewardLevel);
    readied = true;
  }
  if (AddBuyLevelLeftCount <= 0) {
    DinosaurCtr::instance()->AddBuyLevel();
    AddBuyLevelLeftCount = AddBuyLevelInterval + kAddBuyLevelGrowth * AddBuyLevelTimes;
    AddBuyLevelTimes = PlusOne(AddBuyLevelTimes);
    Prefs::SetInt(AddBuyLevelLeftCountName, AddBuyLevelLeftCount);
    Prefs::SetInt(AddBuyLevelTimesName, AddBuyLevelTimes);
  } else {
    --AddBuyLevelLeftCount;
    Prefs::SetInt(AddBuyLevelLeftCountName, AddBuyLevelLeftCount);
  }
  return readied;
}

void LevelManager::StoreAdvance() {
  if (advance_) return;
  StoredAdvance a;
  a.level = Level();
  a.shown = TextShowLevelCount();
  SetLevel(a.level + 1);
  AddTextData();
  a.offerReadied = CountSchedules(a.level);
  advance_ = a;
}

void LevelManager::NextLevel() {
  int left = 0;
  bool readied = false;
  const bool counted = advance_.has_value();
  if (counted) {
    // The win stored its advance with its payment: build what it stored, count nothing again.
    left = advance_->level;
    readied = advance_->offerReadied;
    advance_.reset();
    Rebuild();
  } else {
    left = Level();
    OnLevelChange(false);
  }
  if (left >= 2 && (left + 2) % skyBoxChangeCount == 0) ChangeSkyBox();
  // Templates nothing holds any more (the level just left; levels are played
  // once until the loop comes back) go; the ones pools and live objects point
  // at stay. A restart builds its level's template again.
  eng::Resources::UnloadUnused();
  // Once the old level's copy is gone too, its memory goes back to the system.
  world().Post(ReturnFreedMemory, LevelManager::kOldLevelLifeSeconds + kFreedMemoryDelaySeconds, false);
  MCoin::GetCoin(0);
  if (!RemoteValue::isVersionA() && TextShowLevelCount() > 6 && Prefs::GetInt(FirstArenaKey, 0) == 0)
    if (Arena* arena = Arena::Instance()) arena->DoTip();
  if (!counted) readied = CountSchedules(left);
  if (readied) isHigherLevelRewardReady = true;
  Prefs::Save();
}

void LevelManager::RestartLevel() {
  OnLevelChange(true);
  MCoin::GetCoin(0);
}

// ---------------------------------------------------------------- the displayed level

void LevelManager::AddLevelText() {
  // A stored advance counted the displayed level already: the caption shows it.
  ShowCaption(advance_ ? Prefs::GetInt(LevelTextStringKey, 1) : AddTextData());
}

int LevelManager::AddTextData() {
  const int next = Prefs::HasKey(LevelTextStringKey) ? PlusOne(Prefs::GetInt(LevelTextStringKey, 1)) : 2;
  Prefs::SetInt(LevelTextStringKey, next);
  return next;
}

// ---------------------------------------------------------------- skybox

void LevelManager::ChangeSkyBox() {
  std::vector<std::shared_ptr<eng::Material>> others;
  for (auto& m : allSkyBoxes)
    if (m && m != currentSkyBox) others.push_back(m);
  if (others.empty()) {
    eng::Log::Info("no other skybox to change to; the skybox stays");
    return;
  }
  world().GetService<eng::RenderSettings>().SetSkybox(others[eng::Random::Range(0, static_cast<int>(others.size()))]);
}
