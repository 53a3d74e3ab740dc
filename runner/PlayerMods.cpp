/*
 * Treats a hero model, its gun parts and its accessories as one unit that is shown or hidden
 * together. Awake fills in a missing gun handle, which SetShown needs to reach the gun parts, and
 * ties the marker to the game-setting event until OnDestroy.
 */
#include "runner/PlayerMods.h"
#include "rewards/Skin.h"

#include "foundation/GameSettings.h"
#include "runner/Weapon.h"

void PlayerMods::Awake() {
  if (!anim)
    for (eng::Node* p = node()->parent(); p && !anim; p = p->parent()) anim = p->GetComponent<eng::Animator>();
  if (!weapon) weapon = node()->GetComponent<Weapon>();
  if (hole) {
    eng::Handle<PlayerMods> self(this);
    phaseId_ = GameSettings::OnGameSettingChanged.Subscribe([self](bool isStart) {
      if (PlayerMods* m = self.get()) m->ChangeHole(isStart);
    });
    subscribed_ = true;
  }
}

void PlayerMods::OnDestroy() {
  // A model without a marker never subscribed, so its phaseId_ is still the default 0 and must not
  // be passed on.
  if (subscribed_) GameSettings::OnGameSettingChanged.Unsubscribe(phaseId_);
  subscribed_ = false;
}

void PlayerMods::SetShown(bool on) {
  if (Weapon* w = weapon.get())
    for (auto& o : w->weaponObjs)
      if (eng::Node* n = o.get()) n->SetActive(on);
  for (auto& a : accessories)
    if (eng::Node* n = a.get()) n->SetActive(on);
  node()->SetActive(on);
}

void PlayerMods::Show() { SetShown(true); }

void PlayerMods::Init() { SetShown(false); }

void PlayerMods::ChangeHole(bool isPlay) {
  eng::ParticleSystem* h = hole.get();
  if (!h) return;
  if (isPlay)
    h->Play();
  else
    h->Stop();
}

void PlayerMods::GetAllModSkins(Skin* skin) { modSkins.emplace_back(skin); }
