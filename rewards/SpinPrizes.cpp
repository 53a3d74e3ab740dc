// The wheel's prizes: the coin sums, the flying dinosaurs, the skin of
// segment 7, and their grants.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/Resources.h"
#include "foundation/Extend.h"
#include "foundation/LevelManager.h"
#include "foundation/MCoin.h"
#include "foundation/MainControl.h"
#include "foundation/UI_Manager.h"
#include "merge/BuyDinosaur.h"
#include "merge/DinosaurCtr.h"
#include "rewards/LuckyBoxManager.h"
#include "rewards/Skin.h"
#include "rewards/Spin.h"

namespace {

// A template's name is this prefix followed by its level, so level 8 loads FlyDinosaur8.
constexpr const char* kFlyDinosaurPath = "FlyDinosaur";
// The highest displayed level the prizes are reckoned with: the largest coin
// prize stays far inside an int.
constexpr int64_t kMaxPrizeLevel = 10'000'000;

// The displayed level as the prizes read it: a stored value below 1 or past
// the cap counts as the nearest valid one.
int64_t PrizeLevel() {
  const int64_t stored = LevelManager::TextShowLevelCount();
  const int64_t level = std::clamp<int64_t>(stored, 1, kMaxPrizeLevel);
  if (level != stored)
    eng::Log::Warning(eng::Str("stored displayed level ", stored, " is outside 1..", kMaxPrizeLevel,
                               "; the wheel's prizes use ", level));
  return level;
}


// Null while there is no main control or it has no UI; a coin prize is then skipped.
UI_Manager* Hud() {
  MainControl* mc = MainControl::main.get();
  return mc ? mc->ui.get() : nullptr;
}

// A missing record leaves the image's present picture in place.
void ShowPhoto(eng::Image* img, RewardDinosaurRecord* d) {
  if (img && d) img->SetSprite(d->photo);
}

}  // namespace

// The sum is the segment's rate times the level plus its base: at level 12, segment 2 gives 20 x
// 12 + 100 = 340. At the level cap segment 3 reaches 250,000,200, which still fits the cast to
// int. A segment outside 0..3 counts as the nearest one.
int Spin::CoinPrize(int segment) {
  static constexpr int64_t kPerLevel[4] = {10, 15, 20, 25};
  static constexpr int64_t kBase[4] = {30, 50, 100, 200};
  const int i = std::clamp(segment, 0, 3);
  return static_cast<int>(kPerLevel[i] * PrizeLevel() + kBase[i]);
}

// The template follows from a share of the displayed level; nothing is drawn at random. The result
// is null when the template does not load, so callers must check it.
RewardDinosaurRecord* Spin::RandomDinosaurReward(float levelScale) {
  const int64_t L = PrizeLevel();
  // In hundredths, so the rounding is the same on every machine.
  const int64_t share = static_cast<int64_t>(levelScale * 100.0f + 0.5f);
  // Shares of one half and more round up, smaller ones down: at level 12, 0.65 gives 780
  // hundredths, so 8, and 0.2 gives 240 hundredths, so 2.
  int64_t n = levelScale >= 0.5f ? (L * share + 99) / 100 : (L * share) / 100;
  const int max = DinosaurCtr::instance()->MaxFlyDinosaurLevel;
  // The inner max keeps the upper bound from falling below 0, since std::clamp needs its bounds in
  // order.
  n = std::clamp<int64_t>(n, 0, std::max(max, 0));
  return eng::Resources::Load<RewardDinosaurRecord>(kFlyDinosaurPath + std::to_string(n));
}

void Spin::Reward::GetReward(int dinosaurLevel) const {
  switch (type) {
    case RewardType::Money:
      if (UI_Manager* ui = Hud())
        ui->GrantCoin(rectTrans.get(), count, "spin", "spinNum:" + std::to_string(Spin::spinNum));
      break;
    case RewardType::Dinosaur:
      if (BuyDinosaur* buy = BuyDinosaur::Instance()) buy->AddReward(dinosaurLevel, true);
      break;
    case RewardType::Skin:
      break;
  }
}

Spin::Prize Spin::GrantPrize(int index) {
  Prize prize;
  prize.segment = index;
  auto coins = [&](int segment) {
    prize.coins = CoinPrize(segment);
    UI_Manager::CreditCoin(prize.coins, "spin", "spinNum:" + std::to_string(Spin::spinNum));
  };
  auto dinosaur = [&](RewardDinosaurRecord* d, eng::Image* from) {
    if (!d) {
      // The prize's template did not load: the largest coin prize instead.
      eng::Log::Error(eng::Str("wheel segment ", index, " has no dinosaur to give; paying coins instead"));
      coins(3);
      return;
    }
    Reward r;
    r.type = Reward::RewardType::Dinosaur;
    r.count = 1;
    r.GetReward(d->level);
    prize.dinosaur = true;
    prize.photo = d->photo;
    prize.from = from ? from->node()->position() : node()->position();
  };
  switch (index) {
    case 4: dinosaur(dinosaurReward4.get(), reward4Img.get()); break;
    case 5: dinosaur(dinosaurReward5.get(), reward5Img.get()); break;
    case 6: dinosaur(dinosaurReward.get(), reward6Img.get()); break;
    case 7:
      if (Skin* s = skinReward.get(); isSkinRewardLeft && s) {
        s->GetSkin(false, false);
        s->ThinkingSetData(false);
      } else {
        dinosaur(dinosaurReward.get(), reward7DinosaurImg.get());
      }
      break;
    default:
      coins(std::clamp(index, 0, 3));
      break;
  }
  return prize;
}

void Spin::ShowPrize(const Prize& prize) {
  if (prize.segment == 6 || prize.segment == 7)
    if (eng::ParticleSystem* p = confettiEffect.get()) p->Play(true);
  if (prize.coins > 0)
    if (UI_Manager* ui = Hud()) ui->FlyCoin(rectTransform.get(), prize.coins);
  if (prize.dinosaur)
    if (BuyDinosaur* buy = BuyDinosaur::Instance()) buy->FlyToRewardButton(prize.from, prize.photo, nullptr);
  if (prize.segment == 7) UpdateRewardsInfo();
}

void Spin::GetReward(int index) { ShowPrize(GrantPrize(index)); }

// Chooses new dinosaur and skin prizes and redraws the wheel from them. Coin sums are only
// displayed here; CoinPrize reckons them again at payout.
void Spin::UpdateRewardsInfo() {
  for (int i = 0; i < kSegmentCount && i < static_cast<int>(rewairdsText.size()); ++i) {
    eng::Text* t = rewairdsText[static_cast<size_t>(i)].get();
    if (!t) continue;
    if (i < 4)
      t->SetText(MCoin::FormatN0(CoinPrize(i)));
    else
      Extend::SetActive(t->node(), false);
  }
  for (int i = 4; i < kSegmentCount && i < static_cast<int>(allRewardImg.size()); ++i)
    if (eng::Image* img = allRewardImg[static_cast<size_t>(i)].get()) Extend::SetActive(img->node(), false);

  // Segment 6 and the fallback of segment 7 share this record.
  dinosaurReward = RandomDinosaurReward(0.65f);
  dinosaurReward4 = RandomDinosaurReward(0.2f);
  dinosaurReward5 = RandomDinosaurReward(0.4f);
  ShowPhoto(reward6Img.get(), dinosaurReward.get());
  ShowPhoto(reward4Img.get(), dinosaurReward4.get());
  ShowPhoto(reward5Img.get(), dinosaurReward5.get());

  // Null means no skin is on offer; segment 7 then shows and gives the dinosaur.
  Skin* skin = LuckyBoxManager::instance()->RandomBestReward();
  skinReward = skin;
  isSkinRewardLeft = skin != nullptr;
  if (skin) {
    if (eng::Image* img = reward7DinosaurImg.get()) Extend::SetActive(img->node(), false);
    if (eng::Image* img = reward7SkinImg.get()) {
      Extend::SetActive(img->node(), true);
      if (skin->skin) img->SetSprite(skin->skin->photo);
    }
  } else {
    if (eng::Image* img = reward7DinosaurImg.get()) {
      Extend::SetActive(img->node(), true);
      ShowPhoto(img, dinosaurReward.get());
    }
    if (eng::Image* img = reward7SkinImg.get()) Extend::SetActive(img->node(), false);
  }
}
