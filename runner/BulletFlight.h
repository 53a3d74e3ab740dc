// BulletFlight: moves every bullet of a physics step after all of their rays
// were cast. A moving object invalidates the physics query cache, so casting
// and moving bullet by bullet would rebuild it once per bullet; the rays and
// the positions reached are the same either way.
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

class BulletFlight : public eng::Service {
 public:
  explicit BulletFlight(eng::World& world) {
    world.AddSystem(eng::World::Phase::FixedStep, [this] {
      for (auto& [node, to] : moves_)
        if (eng::Node* n = node.get()) n->SetPosition(to);
      moves_.clear();
    });
  }
  // Moves the bullet to `to` once every bullet of this step has cast its ray.
  void MoveLater(eng::Node* bullet, const eng::Vec3& to) { moves_.emplace_back(bullet, to); }

 private:
  std::vector<std::pair<eng::Handle<eng::Node>, eng::Vec3>> moves_;
};
