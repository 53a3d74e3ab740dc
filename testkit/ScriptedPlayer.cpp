#include "testkit/ScriptedPlayer.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "content/Scenes.h"
#include "engine/scene/Camera.h"
#include "engine/ui/EventSystem.h"
#include "foundation/GameSettings.h"
#include "foundation/LevelManager.h"
#include "foundation/MCoin.h"
#include "foundation/ToolsManager.h"
#include "merge/BuyDinosaur.h"
#include "merge/DinosaurCtr.h"
#include "merge/GetNew.h"
#include "merge/GridManager.h"
#include "merge/High.h"
#include "merge/StartFight.h"
#include "rewards/DinosaurReward.h"
#include "rewards/LuckyBox.h"
#include "rewards/LuckyBoxManager.h"
#include "rewards/ShopPages.h"
#include "rewards/SkinShop.h"
#include "rewards/Spin.h"
#include "rewards/WinPanel.h"
#include "runner/LevelUpControl.h"
#include "runner/ReStartPanel.h"
#include "services/AdManager.h"

namespace testkit {

namespace {
// The live instance of a scene manager, or none; never makes one (looking must not change the scene).
template <class T>
T* Alive() {
  return T::isInstanceAlive() ? T::instance() : nullptr;
}
bool Shown(const eng::Node* n) { return n && n->activeInHierarchy(); }
constexpr int kAfterVideoFrames = 90;  // frames to leave a video to play and close
constexpr int kAlwaysMergeUpTo = 1;    // unit levels (from 0) merged as soon as a pair stands
constexpr int kRoomyBoard = 3;         // free cells above which stronger pairs stay apart
constexpr double kWheelLookSeconds = 600.0;  // game seconds between two looks at the wheel (its free spin returns in 10 minutes)
constexpr int kMaxBoardActs = 80;      // merges and purchases in one merge phase before it fights anyway
constexpr double kShopLookSeconds = 120.0;  // game seconds between two shop visits
}  // namespace

ScriptedPlayer::ScriptedPlayer(eng::World& world, uint32_t seed)
    : world_(world), rng_(seed), touch_(world), pilot_(world) {
  // A world that has already run for a while must not count that time as standing still.
  stillSince_ = world_.time().time;
}

double ScriptedPlayer::VideoChanceNow() const {
  return videosWhenStuck && videoChance > 0.0 && tries_ > 1 ? 1.0 : videoChance;
}

bool ScriptedPlayer::Chance(double p) {
  // Returns before drawing, so a zero chance leaves the random sequence untouched.
  if (p <= 0.0) return false;
  return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p;
}

std::string ScriptedPlayer::PhaseKeyOf(eng::World& world) {
  std::string k = std::to_string(world.activeScene());
  if (world.activeScene() != content::kGameSceneIndex) return k;
  k += " p" + std::to_string(static_cast<int>(GameSettings::GameProcess()));
  if (auto* gs = Alive<GameSettings>(); gs && gs->isPause) k += " pause";
  if (auto* hub = Alive<DinosaurCtr>()) {
    if (hub->startSelect) k += " board";
    if (hub->startFighting) k += " fight";
    if (hub->battleOver) k += " over";
  }
  if (auto* w = Alive<WinPanel>()) {
    if (w->isShow) k += " result";
    if (Shown(w->waitStart.get())) k += " start";
  }
  if (auto* g = DinosaurCtr::isInstanceAlive() ? DinosaurCtr::instance()->GetNewPanel.get() : nullptr; g && g->isShow)
    k += " new";
  if (auto* l = Alive<LuckyBoxManager>(); l && l->isOpen) k += " eggs";
  if (auto* o = DinosaurReward::Instance(); o && Shown(o->bg.get())) k += " offer";
  if (auto* s = Spin::Instance(); s && s->isUsing) k += " wheel";
  if (auto* s = Alive<SkinShop>(); s && s->isUsing) k += " shop";
  if (auto* d = Alive<ReStartPanel>(); d && d->isShowing()) k += " dead";
  if (auto* h = Alive<High>(); h && h->isShowing) k += " tip";
  // Appended piece by piece: "text" + a number trips GCC 12's -Wrestrict false alarm.
  k += " L";
  k += std::to_string(eng::Prefs::GetInt(LevelManager::LevelKey, 0));
  k += '/';
  k += std::to_string(LevelManager::TextShowLevelCount());
  return k;
}

void ScriptedPlayer::Watch() {
  const double now = world_.time().time;
  std::string key = PhaseKey();
  if (key != lastKey_) {
    lastKey_ = std::move(key);
    stillSince_ = now;
  }
  stats_.longestStill = std::max(stats_.longestStill, now - stillSince_);
  // Stays set once raised: a later phase change restarts the clock but does not clear the flag.
  if (now - stillSince_ > kSoftLockSeconds) softLocked_ = true;
  // The soft-lock clock above runs in every scene; the counts below need the game scene.
  if (world_.activeScene() != content::kGameSceneIndex) return;

  const int process = static_cast<int>(GameSettings::GameProcess());
  if (process != lastProcess_) {
    // Running counts as a new try only when it follows StartBefore or is the first phase seen.
    // Going from Die back to Running adds no try.
    if (process == GameSettings::Running && (lastProcess_ == GameSettings::StartBefore || lastProcess_ < 0)) {
      ++tries_;
      ++stats_.runs;
    }
    if (process == GameSettings::Die) ++stats_.deaths;
    // Leaving a phase clears its act count, so the next visit starts with a full allowance.
    if (process != GameSettings::StartBefore) homeActs_ = 0;
    if (process != GameSettings::Merge) boardActs_ = 0;
    lastProcess_ = process;
  }
  if (auto* w = Alive<WinPanel>()) {
    // The first sight of the panel only sets the baseline. After that the rise is added, so wins
    // going from 2 to 3 add 1, and a count that drops adds nothing.
    if (lastWins_ >= 0) {
      stats_.battlesWon += std::max(0, w->shownWins - lastWins_);
      stats_.battlesLost += std::max(0, w->shownLosses - lastLosses_);
    }
    lastWins_ = w->shownWins;
    lastLosses_ = w->shownLosses;
  }
  const int shown = LevelManager::TextShowLevelCount();
  // The first level seen is the baseline, so starting from a save at level 7 does not count as
  // seven levels cleared.
  if (shownLevel_ < 0) shownLevel_ = shown;
  if (shown > shownLevel_) {
    stats_.levelsCleared += shown - shownLevel_;
    shownLevel_ = shown;
    // Kept before the reset, because PlayLevel looks only after Watch has set tries_ back to 0.
    lastLevelTries_ = tries_;
    tries_ = 0;
  }
}

glm::vec2 ScriptedPlayer::ScreenOf(glm::vec3 p) const {
  auto* tools = ToolsManager::Instance();
  eng::Camera* cam = tools ? tools->currentCam.get() : nullptr;
  if (!cam) return {-1.0f, -1.0f};
  const glm::vec3 s = cam->WorldToScreenPoint(p);
  return {s.x, s.y};
}

// Tries five fixed spots, as fractions of the screen, and takes the first that no UI raycast hits.
// On a 1080 by 1920 screen the first is (540, 840). When all are covered, out is left unchanged.
bool ScriptedPlayer::FreePoint(glm::vec2& out) const {
  const float w = static_cast<float>(world_.app().screenWidth);
  const float h = static_cast<float>(world_.app().screenHeight);
  const glm::vec2 tries[] = {{w * 0.5f, h * 0.4375f}, {w * 0.5f, h * 0.55f}, {w * 0.3f, h * 0.5f},
                             {w * 0.7f, h * 0.5f},    {w * 0.5f, h * 0.35f}};
  auto& es = world_.GetService<eng::EventSystem>();
  for (glm::vec2 p : tries)
    if (es.RaycastAll(p).empty()) {
      out = p;
      return true;
    }
  return false;
}

void ScriptedPlayer::DragCell(int from, int to) {
  auto* grid = GridManager::instance();
  auto at = [&](int i) {
    return ScreenOf(grid->allGrids.at(static_cast<size_t>(i))->node()->position() + glm::vec3(0.0f, 0.05f, 0.0f));
  };
  // The 45 rest frames keep touch_ busy, so the board is not read again until the drop has had
  // time to settle.
  touch_.Drag(at(from), at(to), 6, 45);
}

bool ScriptedPlayer::DecidePanels() {
  const bool anyPanel = lastKey_.find(" new") != std::string::npos || lastKey_.find(" eggs") != std::string::npos ||
                        lastKey_.find(" offer") != std::string::npos || lastKey_.find(" result") != std::string::npos ||
                        lastKey_.find(" dead") != std::string::npos;
  if (!anyPanel) panelVideoChosen_ = false;
  auto chooseVideo = [&] {
    if (!panelVideoChosen_) {
      panelVideoChosen_ = true;
      panelVideo_ = Chance(VideoChanceNow());
    }
    return panelVideo_;
  };
  auto tapVideo = [&](const eng::Button* b) {
    if (!touch_.TapButton(b, kAfterVideoFrames)) return false;
    ++stats_.videos;
    return true;
  };

  DinosaurCtr* hub = Alive<DinosaurCtr>();
  if (GetNew* g = hub ? hub->GetNewPanel.get() : nullptr; g && g->isShow) {
    if (g->isClickGetBtn) return true;
    if (chooseVideo() && tapVideo(g->btnAd.get())) return true;
    if (touch_.TapButton(g->btnNoThanks.get(), 20) || touch_.TapButton(g->normalButton.get(), 20)) return true;
    idle_ = 10;
    return true;
  }
  if (LuckyBoxManager* l = Alive<LuckyBoxManager>(); l && l->isOpen) {
    if (l->keysCount > 0)
      for (auto& h : l->allLuckyBoxes)
        if (LuckyBox* egg = h.get(); egg && !egg->isOpen && touch_.TapButton(egg->boxButton.get(), 90)) {
          ++stats_.eggs;
          return true;
        }
    if (l->keysCount == 0 && !eggsVideoUsed_ && Chance(VideoChanceNow()) && tapVideo(l->AdButton.get())) {
      eggsVideoUsed_ = true;
      return true;
    }
    if (touch_.TapButton(l->continueButton.get(), 30) || touch_.TapButton(l->normalButton.get(), 30)) return true;
    idle_ = 10;
    return true;
  }
  eggsVideoUsed_ = false;
  if (DinosaurReward* o = DinosaurReward::Instance(); o && Shown(o->bg.get())) {
    if (chooseVideo() && tapVideo(o->AdButton.get())) return true;
    if (touch_.TapButton(o->normalButton.get(), 30)) return true;
    idle_ = 10;
    return true;
  }
  if (Spin* s = Spin::Instance(); s && s->isUsing) {
    if (s->isTurning) {
      idle_ = 10;
      return true;
    }
    if (!s->isPk && s->isActive && touch_.TapButton(s->normalButton.get(), 30)) {
      ++stats_.spins;
      return true;
    }
    if (touch_.TapButton(s->closeButton.get(), 30)) return true;
    idle_ = 10;
    return true;
  }
  if (SkinShop* shop = Alive<SkinShop>(); shop && shop->isUsing) {
    ShopPages* pages = Alive<ShopPages>();
    if (pages && pages->isUSing) {  // the unlock runs (a video, the roulette)
      idle_ = 10;
      return true;
    }
    if (pages && !shopTried_) {
      shopTried_ = true;
      if (MCoin::Coin() >= pages->skinPrice && touch_.TapButton(pages->moneyBuyButton.get(), 30)) return true;
      if (tapVideo(pages->AdButton.get())) return true;
    }
    if (touch_.TapButton(shop->closeButton.get(), 40)) return true;
    idle_ = 10;
    return true;
  }
  if (WinPanel* w = Alive<WinPanel>(); w && w->isShow) {
    const bool video = chooseVideo();
    if (video)
      for (const auto* b : {&w->btn, &w->btn2, &w->btn3, &w->btn4, &w->btn5})
        if (tapVideo(b->get())) return true;
    for (const auto* b : {&w->normalButton1, &w->normalButton2, &w->normalButton3, &w->normalButton4, &w->normalButton5})
      if (touch_.TapButton(b->get(), 30)) return true;
    idle_ = 10;
    return true;
  }
  if (ReStartPanel* d = Alive<ReStartPanel>(); d && d->isShowing()) {
    if (chooseVideo() && tapVideo(d->resBtn.get())) return true;
    if (touch_.TapButton(d->btn.get(), 30)) return true;
    idle_ = 10;
    return true;
  }
  return false;
}

bool ScriptedPlayer::DecideHome() {
  WinPanel* w = Alive<WinPanel>();
  LevelUpControl* up = Alive<LevelUpControl>();
  if (!w || !Shown(w->waitStart.get()) || (up && !up->canMove)) return false;
  // The home button shows no sign of a free spin, so a player opens the wheel now and then to see.
  Spin* s = Spin::Instance();
  const double now = world_.time().time;
  if (spinWheel && homeActs_ == 0 && (wheelLook_ < 0.0 || now - wheelLook_ >= kWheelLookSeconds) && s &&
      touch_.TapButton(s->showButton.get(), 40)) {
    wheelLook_ = now;
    ++homeActs_;
    return true;
  }
  if (shopUnlocks && homeActs_ <= 1 && (shopLook_ < 0.0 || now - shopLook_ >= kShopLookSeconds))
    if (SkinShop* shop = Alive<SkinShop>(); shop && touch_.TapButton(shop->openButton.get(), 40)) {
      shopLook_ = now;
      shopTried_ = false;
      homeActs_ = 2;
      return true;
    }
  if (buyUpgrades && up && homeActs_ < 3) {
    // Damage breaks cages sooner than the slight fire-rate step does, so it comes first;
    // an upgrade only when the coins would still buy it twice over (the board's purchases matter too).
    const std::pair<int, eng::Button*> offers[] = {{up->damageNeedMoney, up->damageBtn.get()},
                                                   {up->rateNeedMoney, up->rateBtn.get()}};
    for (auto& [price, b] : offers)
      if (MCoin::Coin() >= 2 * price && touch_.TapButton(b, 20)) {
        ++homeActs_;
        ++stats_.upgrades;
        return true;
      }
  }
  glm::vec2 p;
  if (!FreePoint(p)) return false;
  homeActs_ = 4;  // after the start tap the home screen is done with
  touch_.Tap(p, 8);
  return true;
}

bool ScriptedPlayer::DecideBoard() {
  DinosaurCtr* hub = Alive<DinosaurCtr>();
  GridManager* grid = Alive<GridManager>();
  if (!hub || !grid || !hub->startSelect) return false;
  // Past the cap, merging and buying are skipped and only the fight button is tried, so the phase
  // cannot go on merging and buying without end.
  if (boardActs_ < kMaxBoardActs) {
    // An equal pair: drag the later one onto the earlier (the first-merge tip's pair is cells 0 and 1).
    // Two weak units are worth less than one merged; two strong ones fight better apart, so they
    // are merged only when the board runs short of room.
    const auto& cells = grid->allGrids;
    int freeCells = 0;
    for (const auto& c : cells)
      if (c && !c->isUsed) ++freeCells;
    for (size_t i = 0; i < cells.size(); ++i) {
      Dinosaur* a = cells[i] ? cells[i]->dinosaur.get() : nullptr;
      if (!a || a->level >= hub->MaxLevelOf(a->isFireDragon)) continue;
      // Pairs at levels 0 and 1 merge at once; a level 2 pair waits until 3 or fewer cells are
      // free.
      if (a->level > kAlwaysMergeUpTo && freeCells > kRoomyBoard) continue;
      for (size_t j = i + 1; j < cells.size(); ++j) {
        Dinosaur* b = cells[j] ? cells[j]->dinosaur.get() : nullptr;
        if (b && b->level == a->level && b->isFireDragon == a->isFireDragon) {
          DragCell(static_cast<int>(j), static_cast<int>(i));
          ++boardActs_;
          ++stats_.merges;
          return true;
        }
      }
    }
    if (BuyDinosaur* buy = hub->buyDinosaur.get(); buy && buy->isShow) {
      // The stash first: it costs nothing.
      if (buy->rewardDinosaur.get() && buy->CreateRewardCheck() && touch_.TapButton(buy->rewardsButton.get(), 45)) {
        ++boardActs_;
        return true;
      }
      std::pair<int, bool> kinds[] = {{buy->dinosaurPrice, false}, {buy->flyDinosaurPrice, true}};
      // The cheaper kind is tried first: prices of 100 and 80 swap, equal prices keep their order.
      // If it has no free room, the other still gets its chance.
      if (kinds[1].first < kinds[0].first) std::swap(kinds[0], kinds[1]);
      for (auto& [price, isFly] : kinds) {
        eng::Button* b = isFly ? buy->flyMoneyBuyButton.get() : buy->moneyBuyButton.get();
        if (MCoin::Coin() >= price && hub->IsFreeRoom(isFly) && touch_.TapButton(b, 45)) {
          ++boardActs_;
          ++stats_.purchases;
          return true;
        }
      }
    }
  }
  StartFight* f = Alive<StartFight>();
  eng::Node* fight = f ? f->button.get() : nullptr;
  // This is a plain node, not a Button, so it is checked with Reachable and tapped at its centre
  // instead of through TapButton.
  if (fight && touch_.Reachable(fight)) {
    touch_.Tap(Touch::CenterOf(fight), 30);
    return true;
  }
  return false;
}

void ScriptedPlayer::Decide() {
  if (world_.activeScene() != content::kGameSceneIndex) return;
  // Nothing is touched while a reward is pending, whatever panel is showing.
  if (AdManager* ads = AdManager::Instance(); ads && ads->hasPendingReward()) {
    idle_ = 10;
    return;
  }
  if (GameSettings* gs = Alive<GameSettings>(); gs && gs->isPause) {
    if (!touch_.TapButton(gs->closeButton.get(), 20)) idle_ = 10;
    return;
  }
  if (DecidePanels()) return;
  const auto process = GameSettings::GameProcess();
  if (process == GameSettings::StartBefore && DecideHome()) return;
  if (process == GameSettings::Merge && DecideBoard()) return;
  // Nothing could be done, so wait six frames before looking again.
  idle_ = 6;
}

void ScriptedPlayer::Step() {
  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  const bool running = world_.activeScene() == content::kGameSceneIndex &&
                       GameSettings::GameProcess() == GameSettings::Running && !touch_.busy();
  if (running) {
    pilot_.Frame();
  } else {
    if (pilot_.down()) {
      pilot_.Release();
    } else if (!touch_.busy()) {
      if (idle_ > 0) --idle_;
      else Decide();
    }
    touch_.FeedNext();
  }
  const auto t1 = Clock::now();
  world_.Step();
  const auto t2 = Clock::now();
  Watch();
  ownSeconds_ += std::chrono::duration<double>(t1 - t0 + (Clock::now() - t2)).count();
  if (afterFrame) afterFrame();
}

// Results are differences from the totals at the call. tries_ is not reset here, so runs already
// started on this level count towards maxTries.
LevelResult ScriptedPlayer::PlayLevel(double maxGameSeconds, int maxTries) {
  LevelResult r;
  const double start = world_.time().time;
  const int cleared = stats_.levelsCleared;
  const int deaths = stats_.deaths;
  const int lost = stats_.battlesLost;
  for (;;) {
    Step();
    // Checked first, so a level cleared on the same frame as a limit still counts as won.
    if (stats_.levelsCleared > cleared) {
      r.won = true;
      break;
    }
    if (softLocked_) {
      r.softLock = true;
      break;
    }
    // With maxTries at 3 this stops when the fourth run starts, so the third is played to its end.
    // The min below then reports 3.
    if (tries_ > maxTries) break;
    if (world_.time().time - start > maxGameSeconds) {
      r.timedOut = true;
      break;
    }
  }
  r.tries = r.won ? lastLevelTries_ : std::min(tries_, maxTries);
  if (!r.won) r.stuckAt = lastKey_;
  r.deaths = stats_.deaths - deaths;
  r.battlesLost = stats_.battlesLost - lost;
  r.gameSeconds = world_.time().time - start;
  return r;
}

}  // namespace testkit
