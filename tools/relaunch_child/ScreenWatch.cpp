#include "tools/relaunch_child/ScreenWatch.h"

#include <algorithm>

#include "engine/core/Prefs.h"
#include "foundation/LevelManager.h"
#include "foundation/MCoin.h"
#include "merge/DinosaurCtr.h"
#include "merge/GetNew.h"
#include "rewards/DinosaurReward.h"
#include "rewards/LuckyBox.h"
#include "rewards/LuckyBoxManager.h"
#include "rewards/ShopPages.h"
#include "rewards/SkinShop.h"
#include "rewards/Spin.h"
#include "rewards/WinPanel.h"

namespace relaunch {

namespace {

template <class T>
T* Alive() {
  return T::isInstanceAlive() ? T::instance() : nullptr;
}

bool Popped(const eng::Node* n) { return n && n->activeInHierarchy() && n->localScale().x > 0.99f; }

// The prize an egg shows: its kind (as LuckyBox::RewardType), or -1 while none shows.
int Revealed(const LuckyBox& egg) {
  if (Popped(egg.moneyReward.get())) return static_cast<int>(LuckyBox::RewardType::Money);
  if (Popped(egg.skinReward.get())) return static_cast<int>(LuckyBox::RewardType::Skin);
  if (Popped(egg.dinosaurReward.get())) return static_cast<int>(LuckyBox::RewardType::Dinosaur);
  return -1;
}

int ShownCoins(const LuckyBox& egg) {
  const eng::Text* t = egg.moneyCountText.get();
  if (!t) return 0;
  std::string digits;
  for (char c : t->text())
    if (c >= '0' && c <= '9') digits += c;
  return digits.empty() ? 0 : std::stoi(digits);
}

}  // namespace

std::vector<nlohmann::json> ScreenWatch::Look() {
  std::vector<nlohmann::json> out;
  if (WinPanel* w = Alive<WinPanel>()) {
    if (w->isShow && !resultShown_) {
      resultIsWin_ = wins_ >= 0 && w->shownWins > wins_;
      resultLevel_ = eng::Prefs::GetInt(LevelManager::LevelKey, 0);
    }
    if (!w->isShow && resultShown_ && resultIsWin_) {
      out.push_back({{"event", "collect"}, {"level", resultLevel_}});
      sinceCollect_ = 0;
    }
    resultShown_ = w->isShow;
    wins_ = w->shownWins;
  }
  if (LuckyBoxManager* m = Alive<LuckyBoxManager>()) {
    const size_t n = m->allLuckyBoxes.size();
    if (m->isOpen && !eggsOpen_) {
      out.push_back({{"event", "eggs"}});
      keys_ = m->keysCount;
      eggOpen_.assign(n, false);
      eggShown_.assign(n, false);
    }
    if (m->isOpen || eggsOpen_) {
      // Eggs keep breaking and revealing during the screen's fade-out.
      eggOpen_.resize(n, false);
      eggShown_.resize(n, false);
      for (size_t i = 0; i < n; ++i) {
        const LuckyBox* egg = m->allLuckyBoxes[i].get();
        if (!egg) continue;
        if (egg->isOpen && !eggOpen_[i]) out.push_back({{"event", "tap"}, {"egg", i}});
        eggOpen_[i] = egg->isOpen;
        const int kind = Revealed(*egg);
        if (kind >= 0 && !eggShown_[i])
          out.push_back({{"event", "reveal"}, {"egg", i}, {"kind", kind}, {"coins", kind == 0 ? ShownCoins(*egg) : 0}});
        eggShown_[i] = kind >= 0;
      }
      if (m->keysCount > keys_) out.push_back({{"event", "refill"}, {"keys", m->keysCount - keys_}});
      keys_ = m->keysCount;
    }
    if (!m->isOpen && eggsOpen_) out.push_back({{"event", "eggs_done"}});
    eggsOpen_ = m->isOpen;
  }
  if (Spin* s = Spin::Instance()) {
    if (s->isTurning && !turning_) freeAtStart_ = s->isActive && !s->isPk;
    if (!s->isTurning && turning_) {
      const bool free = freeAtStart_ && !s->isActive;
      const int segment = s->rewardIndex;
      out.push_back({{"event", "stop"},
                     {"free", free},
                     {"segment", segment},
                     {"coins", segment >= 0 && segment <= 3 ? Spin::CoinPrize(segment) : 0}});
    }
    turning_ = s->isTurning;
    if (!s->isUsing && wheelOpen_) out.push_back({{"event", "wheel_done"}});
    wheelOpen_ = s->isUsing;
  }
  if (sinceCollect_ >= 0 && ++sinceCollect_ > kAfterCollectFrames) sinceCollect_ = -1;
  const int coins = MCoin::Coin();
  if (ShopPages* p = Alive<ShopPages>()) {
    // A coin unlock takes its price in the frame it starts; a video unlock takes nothing.
    if (p->isUSing && !unlocking_) out.push_back({{"event", "unlock"}, {"price", std::max(0, coins_ - coins)}});
    if (!p->isUSing && unlocking_) out.push_back({{"event", "unlocked"}});
    unlocking_ = p->isUSing;
  }
  coins_ = coins;
  return out;
}

std::string ScreenWatch::Screen() const {
  if (ShopPages* p = Alive<ShopPages>(); p && p->isUSing) return "shop";
  if (Spin* s = Spin::Instance(); s && s->isUsing) return "wheel";
  if (LuckyBoxManager* m = Alive<LuckyBoxManager>(); m && m->isOpen) return "eggs";
  if (DinosaurCtr* hub = Alive<DinosaurCtr>())
    if (GetNew* g = hub->GetNewPanel.get(); g && g->isShow) return "new";
  if (DinosaurReward* o = DinosaurReward::Instance(); o && o->bg && o->bg->activeInHierarchy()) return "offer";
  if (WinPanel* w = Alive<WinPanel>(); w && (w->isShow || sinceCollect_ >= 0)) return "result";
  return {};
}

}  // namespace relaunch
