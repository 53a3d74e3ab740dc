#include "rewards/LuckyBox.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/motion/Tween.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "foundation/DataSystem.h"
#include "foundation/Extend.h"
#include "foundation/LevelManager.h"
#include "foundation/MCoin.h"
#include "foundation/MainControl.h"
#include "foundation/UI_Manager.h"
#include "merge/BuyDinosaur.h"
#include "rewards/LuckyBoxManager.h"
#include "rewards/Skin.h"
#include "rewards/Spin.h"

namespace {

constexpr float kBurstShellAlpha = 0.25f;  // the broken egg's picture behind its reward

// The picture is on the reward's first child; a missing reward or child gives nullptr, and the
// callers then leave the sprite as it is.
eng::Image* PictureOf(eng::Node* reward) {
  eng::Node* holder = reward ? reward->child(0) : nullptr;
  return holder ? holder->GetComponent<eng::Image>() : nullptr;
}

}  // namespace

// The dinosaur and skin handles are not written, so a stored record tells the kind and count but
// not which dinosaur or skin it was.
void to_json(nlohmann::ordered_json& j, const LuckyBox::Reward& r) {
  j = nlohmann::ordered_json::object();
  j["type"] = static_cast<int>(r.type);
  eng::RectTransform* rt = r.rectTrans.get();
  j["rectTrans"] = rt ? nlohmann::ordered_json(rt->node()->name()) : nlohmann::ordered_json(nullptr);
  j["count"] = r.count;
}

// rectTrans is stored as a name and not read back, so a loaded record keeps the handle it had.
void from_json(const nlohmann::ordered_json& j, LuckyBox::Reward& r) {
  int type = static_cast<int>(r.type);
  DataSystem::ReadField(j, "type", type);
  r.type = static_cast<LuckyBox::RewardType>(type);
  DataSystem::ReadField(j, "count", r.count);
}

void LuckyBox::Reward::GetReward() const {
  switch (type) {
    case RewardType::Dinosaur:
      if (RewardDinosaurRecord* d = dinosaur.get())
        if (BuyDinosaur* buy = BuyDinosaur::Instance()) buy->AddReward(d->level, d->isFireDragon);
      break;
    case RewardType::Skin:
      if (Skin* s = skin.get()) {
        s->GetSkin(false, false);
        s->ThinkingSetData(true);
      }
      break;
    case RewardType::Money: {
      // A zero sum (level index 0) is no reward: nothing flies and nothing is reported.
      if (count <= 0) break;
      UI_Manager::CreditCoin(count, "luckyBox", "num:" + std::to_string(count) + "GetLuckBox");
      break;
    }
  }
}

void LuckyBox::Awake() {
  eng::Node* n = node();
  rect = n->GetComponent<eng::RectTransform>();
  eggAnim = n->GetComponentInChildren<eng::Animator>(true);
  if (eng::Animator* a = eggAnim.get()) shell_ = a->node()->GetComponent<eng::Image>();
  boxButton = n->GetComponent<eng::Button>();
  eng::Handle<LuckyBox> self(this);
  if (eng::Button* b = boxButton.get())
    b->onClick.Subscribe([self] {
      if (LuckyBox* box = self.get()) box->OpenTheBox();
    });
  openEffect = n->GetComponentInChildren<eng::ParticleSystem>(true);
  if (eng::Node* lights = n->child(0)) {
    goldLight = lights->child(1);
    normalLight = lights->child(2);
  }
  eng::Node* money = n->child(3);
  if (!money) money = n->Find("MoneyReward");
  moneyReward = money;
  skinReward = n->child(4);
  dinosaurReward = n->child(5);
  if (money) moneyCountText = money->GetComponentInChildren<eng::Text>(true);
}

void LuckyBox::Start() { Init(); }

// Resets the look and leaves isOpen alone, so this does not make an opened egg tappable again. The
// rewards are scaled to zero rather than deactivated, because Pop reveals them by scale.
void LuckyBox::Init() {
  if (eng::Animator* a = eggAnim.get()) a->Play("Idle", 0.0f);
  if (eng::Image* s = shell_.get()) s->SetAlpha(1.0f);
  for (eng::Node* r : {moneyReward.get(), skinReward.get(), dinosaurReward.get()})
    if (r) r->SetLocalScale(eng::Vec3(0.0f));
  Extend::SetActive(goldLight.get(), false);
  Extend::SetActive(normalLight.get(), true);
}

void LuckyBox::Refresh() {
  isOpen = false;
  unrevealed_ = false;
  Init();
}

void LuckyBox::OpenTheBox() {
  if (isOpen) return;
  LuckyBoxManager* m = LuckyBoxManager::instance();
  // A tap while the screen fades out spends nothing.
  if (!m || !m->isOpen) return;
  // The key and the prize it pays for in one flush: a kill while the egg breaks keeps both or neither.
  bool spent = false;
  eng::Prefs::SpendAndGrant([&] {
    if (!m->UseKey(1)) return;
    spent = true;
    isOpen = true;
    isTheLastOne = m->GetLeftBoxCount() == 0;
    Roll();
  });
  if (!spent) return;
  if (eng::Animator* a = eggAnim.get()) a->Play("Broken", 0.0f);
}

void LuckyBox::PlayEffect() {
  if (eng::ParticleSystem* p = openEffect.get()) {
    p->node()->SetActive(true);
    p->Play(true);
  }
  if (eng::Image* s = shell_.get()) s->SetAlpha(kBurstShellAlpha);
}

void LuckyBox::Roll() {
  const int L = LevelManager::instance()->Level();
  if (isTheLastOne) {
    if (LuckyBoxManager::instance()->bestReward)
      GetReward(RewardType::Skin, nullptr, 1);
    else
      GetReward(RewardType::Money, rect.get(), eng::Random::Range(50 * L, 150 * L));
    return;
  }
  if (eng::Random::value() > kDinosaurChance)
    GetReward(RewardType::Dinosaur, nullptr, 1);
  else
    GetReward(RewardType::Money, rect.get(), eng::Random::Range(10 * L, 30 * L));
}

void LuckyBox::Get() {
  // The animation reveals only what the tap granted, once.
  if (!unrevealed_) return;
  unrevealed_ = false;
  const Reward reward = rolled_;
  if (isTheLastOne || reward.type == RewardType::Dinosaur) {
    Extend::SetActive(goldLight.get(), true);
    Extend::SetActive(normalLight.get(), false);
  }
  if (isTheLastOne) Extend::SetActive(LuckyBoxManager::instance()->continueButton.get(), true);
  eng::Handle<LuckyBox> self(this);
  switch (reward.type) {
    case RewardType::Dinosaur:
      DinosaurRewardShow(reward.dinosaur.get(), [self, reward] {
        if (LuckyBoxManager* m = LuckyBoxManager::instance()) m->HideAllButton();
        LuckyBox* box = self.get();
        RewardDinosaurRecord* d = reward.dinosaur.get();
        BuyDinosaur* buy = BuyDinosaur::Instance();
        if (box && d && buy) buy->FlyToRewardButton(box->node()->position(), d->photo, nullptr);
      });
      break;
    case RewardType::Skin: SkinRewardShow(reward.skin.get(), {}); break;
    case RewardType::Money:
      MoneyRewardShow(reward.count, [reward] {
        // The coins were credited at the tap: they fly to the counter now.
        MainControl* mc = MainControl::main.get();
        UI_Manager* ui = mc ? mc->ui.get() : nullptr;
        if (ui && reward.count > 0) ui->FlyCoin(reward.rectTrans.get(), reward.count);
      });
      break;
  }
}

void LuckyBox::GetReward(RewardType type, eng::RectTransform* rectTransform, int count) {
  Reward reward;
  reward.type = type;
  reward.rectTrans = rectTransform;
  reward.count = count;
  if (type == RewardType::Dinosaur) {
    rewardDinosaur = Spin::RandomDinosaurReward(kDinosaurLevelScale);
    if (!rewardDinosaur) {
      // No flying template to give: the egg pays an ordinary coin reward instead.
      eng::Log::Error("lucky box: no flying dinosaur template for the reward; paying coins instead");
      const int L = LevelManager::instance()->Level();
      GetReward(RewardType::Money, rect.get(), eng::Random::Range(10 * L, 30 * L));
      return;
    }
  }
  // Each egg grants the dinosaur it rolled, even when another egg rolls before its reveal.
  if (type == RewardType::Dinosaur) reward.dinosaur = rewardDinosaur;
  if (type == RewardType::Skin) reward.skin = LuckyBoxManager::instance()->bestReward;
  reward.GetReward();
  rolled_ = reward;
  unrevealed_ = true;
  DataSystem::SaveByPlayerPrefabs(boxKey(), reward);
}

void LuckyBox::MoneyRewardShow(int moneyCount, std::function<void()> action) {
  if (eng::Text* t = moneyCountText.get()) t->SetText(MCoin::FormatN0(moneyCount));
  if (eng::Node* r = moneyReward.get()) r->SetLocalScale(eng::Vec3(0.0f));
  Pop(moneyReward.get(), std::move(action));
}

void LuckyBox::SkinRewardShow(Skin* skin, std::function<void()> action) {
  if (eng::Image* img = PictureOf(skinReward.get()); img && skin && skin->skin) img->SetSprite(skin->skin->photo);
  Pop(skinReward.get(), std::move(action));
}

void LuckyBox::DinosaurRewardShow(RewardDinosaurRecord* dinosaur, std::function<void()> action) {
  if (eng::Image* img = PictureOf(dinosaurReward.get()); img && dinosaur) img->SetSprite(dinosaur->photo);
  Pop(dinosaurReward.get(), std::move(action));
}

void LuckyBox::Pop(eng::Node* reward, std::function<void()> action) {
  eng::Handle<eng::Node> target(reward);
  auto pop = [target, action] {
    eng::Node* r = target.get();
    if (!r) {
      // The picture is gone; the reward still counts.
      if (action) action();
      return;
    }
    eng::tween::Scale(r, 1.0f, kRevealPopSeconds).SetEase(eng::Ease::OutBack).OnComplete([action] {
      if (action) action();
    });
  };
  // A tween that changes nothing serves as the timer. The pop follows after 0.4 s and takes 0.4 s
  // more, so the grant comes about 0.8 s after the roll.
  eng::tween::To(this, [] { return 0.0f; }, [](float) {}, 1.0f, kRevealWaitSeconds)
      .SetEase(eng::Ease::Linear)
      .SetTarget(this)
      .OnComplete(pop);
}
