#include "runner/SlotMachines.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/motion/Tween.h"
#include "foundation/AudioManager.h"
#include "foundation/LevelManager.h"
#include "foundation/MainControl.h"
#include "foundation/UI_Manager.h"
#include "runner/RunnerAnalytics.h"

void SlotMachines::Awake() { coll = node()->GetComponent<eng::Collider>(); }

void SlotMachines::Start() {
  currentHP = maxHP;
  if (eng::Node* a = awards.get()) a->SetLocalScale(eng::Vec3(0.0f));
}

void SlotMachines::BeHited() {
  if (AudioManager* a = AudioManager::Instance()) a->PlayAudio("GunHit", AudioManager::kGunHitInterval, false);
  currentHP -= kHitDamage;
  if (currentHP <= 0.0f && !isDied) {
    isDied = true;
    if (eng::Collider* c = coll.get()) c->SetEnabled(false);
    Payout();
  }
  if (!isDied) {
    // Every surviving hit restarts the spin time, so steady fire keeps the reels turning.
    timer = 0.0f;
    isRotate = true;
    if (eng::Node* m = machine.get()) {
      // Stops the previous shake first, so that rapid hits do not run several scale tweens on the
      // same node.
      eng::tween::Kill(m);
      eng::tween::ShakeScale(m, 0.1f, 1.0f, 10, 90.0f, true);
    }
  }
}

void SlotMachines::Update() {
  if (!isRotate) return;
  timer += world().time().deltaTime;
  if (timer > kSpinSeconds) {
    isRotate = false;
    timer = 0.0f;
    return;
  }
  for (auto& w : wheels)
    if (eng::Node* n = w.get())
      n->Rotate({static_cast<float>(eng::Random::Range(kMinReelStep, kMaxReelStep + 1)), 0.0f, 0.0f});
}

void SlotMachines::Payout() {
  if (!rewardEffects.empty()) {
    // The upper bound is excluded, so the index stays inside the list; the reel and coin draws add
    // 1 to include their maximum.
    const int i = eng::Random::Range(0, static_cast<int>(rewardEffects.size()));
    if (eng::ParticleSystem* e = rewardEffects[static_cast<size_t>(i)].get()) {
      e->node()->SetActive(true);
      e->Play();
    }
  }
  runner_analytics::Upload("speical_event", sdk::Properties{{"speical_event_id", "SlotMachines"}});
  // The prize is drawn now, so a seeded run pays the same whatever the frame timing.
  const bool pays = isMoneyBox || eng::Random::value() < kPayChance;
  const int coins = eng::Random::Range(kMinCoins, kMaxCoins + 1);
  eng::Handle<SlotMachines> self(this);
  auto after = [self, pays, coins] {
    SlotMachines* s = self.get();
    if (!s) return;
    if (pays) {
      UI_Manager* hud = MainControl::main ? MainControl::main->ui.get() : nullptr;
      // Without a HUD no coins are handed over, though the money effect still plays.
      if (hud)
        hud->GetCoin(s->node(), coins, false, false, "SlotMachine", std::to_string(LevelManager::TextShowLevelCount()));
      if (eng::ParticleSystem* e = s->moneyEffect.get()) e->Play();
      return;
    }
    eng::Node* a = s->awards.get();
    if (!a || a->childCount() == 0) return;
    a->child(eng::Random::Range(0, a->childCount()))->SetActive(true);
    // The holder is set to zero scale in the same step that activates the award, so the award
    // grows into view instead of popping up at full size.
    a->SetLocalScale(eng::Vec3(0.0f));
    eng::tween::Scale(a, 1.0f, kAwardGrowSeconds).SetEase(eng::Ease::OutBack);
  };
  if (eng::Node* m = machine.get()) {
    // Ends a shake still running from an earlier hit, which would compete with the shrink for the
    // scale. The prize depends on this tween completing; later hits leave it alone because isDied
    // is already set.
    eng::tween::Kill(m);
    eng::tween::Scale(m, 0.0f, kMachineShrinkSeconds).OnComplete(after);
  } else {
    // With no machine model there is nothing to shrink, so the prize comes at once.
    after();
  }
}
