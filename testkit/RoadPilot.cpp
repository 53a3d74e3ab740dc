#include "testkit/RoadPilot.h"

#include <algorithm>
#include <cmath>

#include "content/TemplateData.h"
#include "engine/Collider.h"
#include "foundation/LevelManager.h"
#include "runner/Buff.h"
#include "runner/RunnerPlayerMove.h"

namespace testkit {

namespace {
constexpr float kHeroHalf = 0.45f;     // world units: half the hero's width, with a little room
constexpr float kLookAhead = 16.0f;    // world units of road the pilot weighs
constexpr float kCageClose = 4.5f;     // a cage still whole this close is dodged
constexpr float kObstacleClose = 7.0f; // an obstacle this close is dodged at any cost
constexpr float kMaxStep = 0.15f;      // world units per frame the pilot asks for
constexpr float kFingerMargin = 40.0f; // pixels from the screen's edge before the finger is put back

bool Whole(const eng::Node* n) {
  if (!n->activeInHierarchy() || n->layer() != content::kObstacleLayer) return false;
  auto* c = n->GetComponentInChildren<eng::Collider>();
  return c && c->enabled();
}
}  // namespace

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
  std::vector<std::pair<Seen, const content::LevelObjectData*>> ahead;
  for (auto& handle : objects_) {
    const content::LevelObjectData* d = handle.get();
    if (!d || !d->node()->activeInHierarchy()) continue;
    const eng::Vec3 rel = d->node()->position() - at;
    const float a = glm::dot(rel, fwd);
    if (a < -0.8f || a > kLookAhead) continue;
    ahead.push_back({{a, x + glm::dot(rel, right), d->object.size.x * 0.5f}, d});
  }
  float best = x;
  float bestScore = -1e30f;
  for (float c = -limit + 0.25f; c <= limit - 0.25f + 1e-4f; c += 0.1f) {
    float s = -0.3f * std::fabs(c - x) - 0.05f * std::fabs(c);
    for (auto& [seen, d] : ahead) {
      const float off = std::fabs(c - seen.across);
      const bool hits = off < seen.half + kHeroHalf;
      const float near = 1.0f / (1.0f + 0.1f * std::max(seen.ahead, 0.0f));
      switch (d->object.type) {
        case content::LevelObjectType::Obstacle:
          if (hits && Whole(d->node())) s -= seen.ahead < kObstacleClose ? 2000.0f : 300.0f * near;
          break;
        case content::LevelObjectType::Cage:
        case content::LevelObjectType::KeyBox:
        case content::LevelObjectType::SlotMachine: {
          if (!Whole(d->node())) break;
          if (seen.ahead < kCageClose) {
            if (hits) s -= 2000.0f;
          } else if (off < seen.half * 0.5f) {
            const float want = d->object.type == content::LevelObjectType::SlotMachine ? 15.0f : 30.0f;
            s += want * near;
          }
          break;
        }
        case content::LevelObjectType::Gate: {
          if (seen.ahead < 0.0f) break;
          const Buff* b = d->node()->GetComponent<Buff>();
          if (!b || off > seen.half - 0.15f) break;
          s += b->isDebuff ? -400.0f * near : 60.0f * near;
          break;
        }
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
  eng::Input& in = world_.input();
  const float width = static_cast<float>(world_.app().screenWidth);
  const float height = static_cast<float>(world_.app().screenHeight);
  if (!down_) {
    finger_ = {width * 0.5f, height * 0.6f};
    in.FeedPointerDown(finger_);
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
    in.FeedPointerUp(finger_);
    down_ = false;
    return;
  }
  finger_.x = nx;
  in.FeedPointerMove(finger_);
}

void RoadPilot::Release() {
  if (!down_) return;
  world_.input().FeedPointerUp(finger_);
  down_ = false;
}

}  // namespace testkit
