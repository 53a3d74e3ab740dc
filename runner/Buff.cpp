#include "runner/Buff.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/motion/Tween.h"
#include "foundation/AudioManager.h"
#include "foundation/LocalizationManager.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/VibratorManager.h"
#include "runner/RunnerPlayerMove.h"
#include "runner/WeaponController.h"

const char* BuffTypeName(Buff::Type type) {
  switch (type) {
    case Buff::Type::FireRate: return "FireRate";
    case Buff::Type::FireDistance: return "FireDistance";
    case Buff::Type::DualShot: return "DualShot";
    case Buff::Type::Double: return "DoubleGun";
  }
  // Reached only by a value outside the enum, which is then named like the default type.
  return "FireRate";
}

void Buff::Awake() {
  // Parts found by name replace the linked handles; a part not found keeps its existing link.
  if (eng::Node* label = node()->child(0)) {
    if (eng::Node* n = label->Find("doublegun")) doubleGunImg = n;
    if (eng::Node* n = label->Find("dualshot")) dualShotImg = n;
    if (eng::Node* n = label->Find("SkillAddNum")) skillAddNumText = n->GetComponent<eng::Text>();
    if (eng::Node* n = label->Find("SkillName")) skillNameText = n->GetComponent<eng::Text>();
  }
  buffEffect = isDebuff ? debuffEffect : activebuffEffect;
}

void Buff::Start() {
  const bool numbered = BuffType == Type::FireRate || BuffType == Type::FireDistance;
  if (eng::Node* n = doubleGunImg.get()) n->SetActive(BuffType == Type::Double);
  if (eng::Node* n = dualShotImg.get()) n->SetActive(BuffType == Type::DualShot);
  if (eng::Text* t = skillAddNumText.get()) {
    t->node()->SetActive(numbered);
    if (numbered) {
      // The number is only shown; the gate's effect does not depend on it.
      const int n = BuffType == Type::FireRate ? eng::Random::Range(1, 11) : eng::Random::Range(5, 21);
      // Appended rather than "sign" + number, which trips GCC 12's -Wrestrict false alarm.
      std::string text = isDebuff ? "-" : "+";
      text += std::to_string(n);
      t->SetText(text);
    }
  }
  // The gate shows the buff's caption in the player's language; BuffTypeName stays the reports' name.
  if (eng::Text* t = skillNameText.get()) {
    TextKey caption = TextKey::props_1;
    switch (BuffType) {
      case Type::FireRate: caption = TextKey::props_1; break;
      case Type::FireDistance: caption = TextKey::props_2; break;
      case Type::Double: caption = TextKey::props_3; break;
      case Type::DualShot: caption = TextKey::DualShot_1; break;
    }
    // A level built on its own (no table loaded) shows the buff's name.
    t->SetText(LocalizationManager::stringDict.empty() ? std::string(BuffTypeName(BuffType))
                                                       : LocalizationManager::GetStringDict(caption));
  }
}

void Buff::OnTriggerEnter(eng::Collider& other) {
  // Colliders without the hero's movement component, such as bullets, leave the gate alone.
  if (!other.node()->GetComponent<PlayerControl::RunnerPlayerMove>()) return;
  if (eng::Node* fx = buffEffect.get())
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance())
      if (eng::Node* e = pools->Spawn(fx, node()->position() + eng::Vec3(0.0f, 1.0f, 0.0f), fx->rotation(), 0.0f))
        e->SetLocalScale(eng::Vec3(kEffectScale));
  eng::tween::Kill(node());
  // The gate is scaled to nothing, not destroyed here.
  eng::tween::Scale(node(), 0.0f, kShrinkSeconds);
  VibratorManager::Trigger(HapticTypes::Selection);
  if (WeaponController* wc = PlayerControl::RunnerPlayerMove::instance()->weaponController.get())
    wc->BuffWeapon(BuffType, isDebuff);
  if (AudioManager* a = AudioManager::Instance()) a->PlayAudio(isDebuff ? "Debuff" : "Buff", 0.1f, false);
}
