#include "runner/Weapon.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "foundation/ObjectPoolManager.h"
#include "runner/Bullet.h"
#include "runner/RunnerPlayerMove.h"

namespace {

// Returns a usable level whatever is stored: -3 gives 0 and 1200 gives 1000. The stored value
// itself is not corrected, so the map remembers the last bad value per key and warns again only
// when it changes.
int ClampedLevel(const char* key) {
  const int stored = eng::Prefs::GetInt(key, 0);
  const int level = std::clamp(stored, 0, Weapon::kMaxUpgradeLevel);
  // Bullets read the level at every return to the pool: a bad value is reported once.
  static std::map<std::string, int> reported;
  if (level != stored) {
    auto [it, fresh] = reported.emplace(key, stored);
    if (fresh || it->second != stored) eng::Log::Warning(eng::Str("stored ", key, " ", stored, " is out of range: using ", level));
    it->second = stored;
  }
  return level;
}

}  // namespace

int Weapon::StoredRateLevel() { return ClampedLevel(RateKey); }
int Weapon::StoredDamageLevel() { return ClampedLevel(DamageKey); }

void Weapon::Start() {
  type = WeaponType::gun;
  originalBulletSize = bulletSize;
  originalAttackRate = kBaseAttackRate;
  originalAttackDis = kBaseAttackDis;
  started_ = true;
  if (firePoints.size() < 2 || !firePoints[0] || !firePoints[1])
    eng::Log::Error(eng::Str("the gun of ", node()->name(), " has fewer than two fire points: it fires from the model"));
}

void Weapon::Update() {
  const eng::Quat facing = PlayerControl::RunnerPlayerMove::instance()->node()->rotation();
  for (size_t i = 0; i < 2 && i < firePoints.size(); ++i)
    if (eng::Node* p = firePoints[i].get()) p->SetRotation(facing);
}

void Weapon::Attack() {
  timer += world().time().deltaTime;
  // At most one shot leaves per frame and the time left over is dropped, so an interval shorter
  // than a frame fires at the frame rate.
  if (timer > attackRate) {
    timer = 0.0f;
    Shoot();
  }
}

void Weapon::Spawn(const eng::Vec3& pos, const eng::Quat& rot) {
  Bullet* tpl = bulletPrefab.get();
  ObjectPoolManager* pools = ObjectPoolManager::Instance();
  if (!tpl || !pools) return;
  // A full pool hands out nothing: the shot is skipped.
  pools->Spawn(tpl->node(), pos, rot, 0.0f);
}

void Weapon::Shoot() {
  // A gun without two fire points shoots from the model itself.
  eng::Node* p0 = firePoints.size() > 0 && firePoints[0] ? firePoints[0].get() : node();
  // With no second fire point both double patterns use the first, and their bullets start from the
  // same places.
  eng::Node* p1 = firePoints.size() > 1 && firePoints[1] ? firePoints[1].get() : p0;
  const eng::Vec3 a = p0->position();
  const eng::Vec3 c = p1->position();
  // Taken from the first point but used for both, which works because Update gives both the hero's
  // rotation.
  const eng::Vec3 ahead = p0->forward() * kPairGap;
  switch (type) {
    case WeaponType::gun:
      Spawn(a, p0->rotation());
      break;
    case WeaponType::dualGun:
      Spawn(a, p0->rotation());
      Spawn(a + ahead, p0->rotation());
      break;
    case WeaponType::doubleGun:
      Spawn(a, p0->rotation());
      Spawn(c, p1->rotation());
      break;
    case WeaponType::doubleDualGun:
      Spawn(a, p0->rotation());
      Spawn(a + ahead, p0->rotation());
      Spawn(c, p1->rotation());
      Spawn(c + ahead, p1->rotation());
      break;
  }
}

void Weapon::Init() {
  if (!started_) {
    // Not started yet: the base values are the ones Start captures.
    originalBulletSize = bulletSize;
  }
  type = WeaponType::gun;
  bulletSize = originalBulletSize;
  attackRate = originalAttackRate;
  attackDistance = originalAttackDis;
  RefreshRateAndDamage();
}

void Weapon::RefreshRateAndDamage() {
  const int r = StoredRateLevel();
  const int d = StoredDamageLevel();
  if (originalAttackRate - kRateStep * static_cast<float>(r) > 0.0f)
    attackRate = kBaseAttackRate - kRateStep * static_cast<float>(r);
  else
    attackRate = kMinAttackRate;
  if (Bullet* b = bulletPrefab.get()) b->damage = static_cast<float>(d + 4 * (d / 5) + 10);
}
