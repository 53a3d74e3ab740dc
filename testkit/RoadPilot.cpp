#include "testkit/RoadPilot.h"

#include <algorithm>
#include <cmath>

#include "content/TemplateData.h"
#include "engine/physics/Collider.h"
#include "foundation/LevelManager.h"
#include "runner/Buff.h"
#include "runner/Bullet.h"
#include "runner/ObsControl.h"
#include "runner/SlotMachines.h"
#include "runner/TestCurvy.h"
#include "runner/Weapon.h"
#include "runner/WeaponController.h"
#include "runner/RunnerPlayerMove.h"

namespace testkit {

namespace {
constexpr float kHeroHalf = 0.42f;     // world units: half the hero's width (0.3), with a little room
constexpr float kRoom = 0.35f;         // world units of room wanted beside an obstacle when the lane allows
constexpr float kSideSpeedRatio = 3.0f; // the hero crosses the lane about this many times faster than it runs
constexpr float kBehind = 1.6f;        // world units: an object this far behind may still touch the hero's back
constexpr float kLookAhead = 16.0f;    // world units of road the pilot weighs
constexpr float kCageClose = 2.2f;     // a cage still whole this close is dodged
constexpr float kObstacleClose = 7.0f; // an obstacle this close is dodged at any cost
constexpr float kMaxStep = 0.15f;      // world units per frame the pilot asks for
constexpr float kFingerMargin = 40.0f; // pixels from the screen's edge before the finger is put back

bool Whole(const eng::Node* n) {
  if (!n->activeInHierarchy() || n->layer() != content::kObstacleLayer) return false;
  auto* c = n->GetComponentInChildren<eng::Collider>();
  return c && c->enabled();
}
// Hit points left of a cage, key box or slot machine (its label shows them).
float HitPoints(const eng::Node* n) {
  if (auto* c = n->GetComponent<ObsControl>()) return static_cast<float>(c->hp);
  if (auto* m = n->GetComponent<SlotMachines>()) return m->currentHP;
  return 0.0f;
}
}  // namespace

bool RoadPilot::CanBreak(const eng::Node* n, float ahead) const {
  auto* hero = PlayerControl::RunnerPlayerMove::instance();
  WeaponController* wc = hero->weaponController.get();
  Weapon* gun = wc ? wc->weapon.get() : nullptr;
  TestCurvy* run = TestCurvy::instance();
  eng::SplineFollower* f = run ? run->ctl.get() : nullptr;
  if (!gun || !f || f->speed <= 0.0f || gun->attackRate <= 0.0f) return false;
  // What the upgrade label and the gun's look tell a player: damage per hit, bullets per shot, reach.
  const int bullets = gun->type == Weapon::WeaponType::gun ? 1 : gun->type == Weapon::WeaponType::doubleDualGun ? 4 : 2;
  const float perShot = static_cast<float>(bullets * Weapon::HitDamage(Weapon::StoredDamageLevel()));
  const Bullet* b = gun->bulletPrefab.get();
  const float reach = (b ? b->shootSpeed : 30.0f) * gun->attackDistance;
  const float seconds = (std::min(ahead, reach) - kCageClose) / f->speed;
  if (seconds <= 0.0f) return false;
  const float shots = std::floor(seconds / gun->attackRate);
  return HitPoints(n) <= 0.8f * shots * perShot;
}

void RoadPilot::Scan() {
  eng::Node* level = LevelManager::instance() ? LevelManager::instance()->insLevel.get() : nullptr;
  if (level == level_.get()) return;
  level_ = level;
  objects_.clear();
  if (!level) return;
  for (content::LevelObjectData* d : content::LevelTrackObjects(*level)) objects_.push_back(d);
}

float RoadPilot::Choose(float x, float limit) {
  auto* hero = PlayerControl::RunnerPlayerMove::instance();
  const eng::Node* h = hero->node();
  const eng::Vec3 at = h->position();
  const eng::Vec3 fwd = h->forward();
  const eng::Vec3 right = h->right();
  // What each object in sight that weighs in some lane is (whole obstacles and
  // boxes, gates ahead with a buff); none of it depends on the lane tried.
  struct Sight {
    Seen seen;
    const content::LevelObjectData* d;
    bool breakable;  // a cage or machine the gun breaks in time
    const Buff* buff;
    // What the lanes' weighing takes from it, worked out once.
    float reachX, lo, hi;  // how near the hero's centre may come; crossing from lo to hi touches it
    float soon, near;      // how much more weighs what is close
  };
  std::vector<Sight> ahead;
  for (auto& handle : objects_) {
    const content::LevelObjectData* d = handle.get();
    if (!d || !d->node()->activeInHierarchy()) continue;
    const eng::Vec3 rel = d->node()->position() - at;
    const float a = glm::dot(rel, fwd);
    if (a < -kBehind || a > kLookAhead) continue;
    // Its footprint across the road: objects beside a bend stand at an angle to it.
    const eng::Node* n = d->node();
    const float half = 0.5f * (d->object.size.x * std::fabs(glm::dot(n->right(), right)) +
                               d->object.size.z * std::fabs(glm::dot(n->forward(), right)));
    const Seen seen{a, x + glm::dot(rel, right), half};
    const bool whole = Whole(n);
    const bool box = d->object.type == content::LevelObjectType::Cage ||
                     d->object.type == content::LevelObjectType::KeyBox ||
                     d->object.type == content::LevelObjectType::SlotMachine;
    const bool breakable = box && whole && seen.ahead >= kCageClose && CanBreak(n, seen.ahead);
    const Buff* buff = d->object.type == content::LevelObjectType::Gate ? n->GetComponent<Buff>() : nullptr;
    // What weighs nothing in any lane is left out (a broken box, a gate passed or without a buff).
    const bool gate = d->object.type == content::LevelObjectType::Gate;
    if (gate ? (seen.ahead < 0.0f || !buff) : !(whole && (box || d->object.type == content::LevelObjectType::Obstacle)))
      continue;
    const float reachX = seen.half + kHeroHalf;
    const float soon = 1.0f + 2.0f / (1.0f + std::max(seen.ahead, 0.0f));
    const float near = 1.0f / (1.0f + 0.1f * std::max(seen.ahead, 0.0f));
    ahead.push_back({seen, d, breakable, buff, reachX, seen.across - reachX, seen.across + reachX, soon, near});
  }
  float best = x;
  float bestScore = -1e30f;
  for (int k = 0;; ++k) {
    const float c = -limit + 0.25f + 0.05f * static_cast<float>(k);
    if (c > limit - 0.25f + 1e-4f) break;
    float s = -0.3f * std::fabs(c - x) - 0.05f * std::fabs(c);
    for (const Sight& o : ahead) {
      const Seen& seen = o.seen;
      const content::LevelObjectData* d = o.d;
      const float off = std::fabs(c - seen.across);
      float overlap = o.reachX - off;  // > 0: the hero would touch it
      // Crossing it on the way there is as bad as standing in it, while it is too close to slip past in front.
      if (overlap <= 0.0f && seen.ahead < std::fabs(c - x) / kSideSpeedRatio + 1.0f &&
          ((x <= o.lo && c >= o.hi) || (x >= o.hi && c <= o.lo)))
        overlap = 0.01f;
      const bool hits = overlap > 0.0f;
      // The least overlap is the least bad; near misses cost a little, so it passes with room when there is room.
      // What is alongside or just ahead weighs more than what there is still time to steer round.
      const float crash = hits ? 2000.0f * (1.0f + overlap) * o.soon : 60.0f * std::max(0.0f, overlap + kRoom);
      const float near = o.near;
      switch (d->object.type) {
        case content::LevelObjectType::Obstacle:
          s -= seen.ahead < kObstacleClose ? crash : (hits ? 300.0f * near : 0.0f);
          break;
        case content::LevelObjectType::Cage:
        case content::LevelObjectType::KeyBox:
        case content::LevelObjectType::SlotMachine: {
          if (seen.ahead < kCageClose) {
            s -= crash;
          } else if (!o.breakable) {
            // Too strong for the gun: go round it like an obstacle.
            s -= seen.ahead < kObstacleClose ? crash : (hits ? 300.0f * near : 0.0f);
          } else if (off < seen.half * 0.5f) {
            const float want = d->object.type == content::LevelObjectType::SlotMachine ? 15.0f : 30.0f;
            s += want * near;
          }
          break;
        }
        case content::LevelObjectType::Gate:
          if (off <= seen.half - 0.15f) s += o.buff->isDebuff ? -400.0f * near : 60.0f * near;
          break;
        default:
          break;
      }
    }
    if (s > bestScore) {
      bestScore = s;
      best = c;
    }
  }
  return best;
}

void RoadPilot::Frame() {
  auto* hero = PlayerControl::RunnerPlayerMove::instance();
  if (!hero) return;
  Scan();
  const float width = static_cast<float>(world_.app().screenWidth);
  const float height = static_cast<float>(world_.app().screenHeight);
  if (!down_) {
    finger_ = {width * 0.5f, height * 0.6f};
    touch_.Press(finger_);
    touch_.FeedNext();
    down_ = true;
    return;
  }
  const float x = hero->node()->localPosition().x;
  const float limit = hero->widthLimit;
  target_ = Choose(x, limit);
  const float err = target_ - x;
  float want = std::fabs(err) < 0.05f ? 0.0f : std::clamp(err * 0.3f, -kMaxStep, kMaxStep);
  const float perPixel = hero->_proportion > 0.0f ? hero->_proportion : 0.01f;
  const float wantPixels = want / perPixel;
  // The hero smooths the finger's movement; ask for the move that lands its smoothed value on the wish.
  const float alpha = std::clamp(15.0f * world_.time().deltaTime, 0.05f, 1.0f);
  float dx = hero->_slideDir + (wantPixels - hero->_slideDir) / alpha;
  dx = std::clamp(dx, -80.0f, 80.0f);
  const float nx = finger_.x + dx;
  if (nx < kFingerMargin || nx > width - kFingerMargin) {
    // Out of room: lift the finger and put it back in the middle next frame.
    touch_.Release(finger_);
    touch_.FeedNext();
    down_ = false;
    return;
  }
  finger_.x = nx;
  touch_.MoveTo(finger_);
  touch_.FeedNext();
}

bool SteerPastLevelOne(eng::World& world, glm::vec2 finger) {
  auto* hero = PlayerControl::RunnerPlayerMove::instance();
  if (!hero) return false;
  // Where along the straight start of the road each swipe begins, its pixels a frame and frames.
  struct Swipe {
    float z, dx;
    int frames;
  };
  Touch touch(world);
  for (const Swipe s : {Swipe{24.0f, 6.0f, 20}, Swipe{45.0f, -6.0f, 40}}) {
    if (!world.RunUntil([&] { return hero->node()->position().z >= s.z; }, 30.0)) return false;
    touch.Swipe(finger, {s.dx, 0.0f}, s.frames, 20);  // the swipe dies away before the finger lifts
    touch.Run();
  }
  return true;
}

void RoadPilot::Release() {
  if (!down_) return;
  touch_.Release(finger_);
  touch_.FeedNext();
  down_ = false;
}

}  // namespace testkit
