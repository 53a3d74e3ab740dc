#include "engine/render/Particles.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/scene/Node.h"

namespace eng {

namespace {
// Cycles run in one step at most; a long frame on a short looping cycle
// skips the rest rather than emitting without end.
constexpr int kMaxCyclesPerStep = 16;
constexpr float kGoldenAngle = 2.39996323f;  // radians
constexpr float kGoldenFraction = 0.618034f;
}  // namespace

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
  if (!withChildren || !node()) return {this};
  std::vector<ParticleSystem*> out = node()->GetComponentsInChildren<ParticleSystem>();
  if (std::find(out.begin(), out.end(), this) == out.end()) out.insert(out.begin(), this);
  return out;
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) {
    if (p->playing_ && p->emitting_) continue;
    p->playing_ = true;
    p->emitting_ = true;
    p->time_ = 0.0f;
    p->rateCarry_ = 0.0f;
    p->emitted_ = 0;
  }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  for (ParticleSystem* p : Family(withChildren)) {
    p->playing_ = false;
    p->emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p->particles_.clear();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) {
    p->particles_.clear();
    if (!p->emitting_) p->playing_ = false;  // a finished cycle has nothing left to wait for
  }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (playing_ || !particles_.empty()) return true;
  if (!withChildren || !node()) return false;
  for (const ParticleSystem* p : node()->GetComponentsInChildren<ParticleSystem>())
    if (p != this && (p->playing_ || !p->particles_.empty())) return true;
  return false;
}

void ParticleSystem::Emit(int count) {
  const int room = maxParticles - static_cast<int>(particles_.size());
  count = std::min(count, room);
  if (count <= 0) return;
  const Vec3 origin = node()->position();
  const Quat rot = node()->rotation();
  const float maxTheta = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
  for (int i = 0; i < count; ++i) {
    // Even coverage of the cone's disc: sqrt spacing outwards, golden-angle turns.
    const uint32_t n = emitted_++;
    const float frac = std::fmod(static_cast<float>(n) * kGoldenFraction, 1.0f);
    const float theta = maxTheta * std::sqrt(frac);
    const float phi = static_cast<float>(n % 1024u) * kGoldenAngle;
    const Vec3 local(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta));
    Particle p;
    p.position = origin;
    p.velocity = rot * local * startSpeed;
    p.lifetime = startLifetime;
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float seconds) {
  if (!(seconds > 0.0f)) return;
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity.y -= gravity * seconds;
    p.position += p.velocity * seconds;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (emitting_) {
    float lo = time_;
    float remaining = seconds;
    for (int cycle = 0;; ++cycle) {
      const float hi = std::min(lo + remaining, duration);
      for (const ParticleBurst& b : bursts)
        if (b.time >= lo && b.time < hi) Emit(b.count);
      rateCarry_ += std::max(rateOverTime, 0.0f) * (hi - lo);
      const float whole = std::floor(rateCarry_);
      if (whole > 0.0f) {
        Emit(static_cast<int>(whole));
        rateCarry_ -= whole;
      }
      remaining -= hi - lo;
      if (hi < duration) {
        time_ = hi;
        break;
      }
      if (!looping || duration <= 0.0f || cycle + 1 >= kMaxCyclesPerStep) {
        time_ = looping ? 0.0f : duration;
        if (!looping) emitting_ = false;
        break;
      }
      lo = 0.0f;
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
  world().GetService<ParticleSimulation>().Add(this);
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
  if (ParticleSimulation* s = world().FindService<ParticleSimulation>()) s->Remove(this);
}

// ---------------------------------------------------------------- simulation

ParticleSimulation::ParticleSimulation(World& world) : world_(world) {
  systemId_ = world.AddSystem(World::Phase::Animation, [this] { Run(); });
}

ParticleSimulation::~ParticleSimulation() { world_.RemoveSystem(systemId_); }

void ParticleSimulation::Add(ParticleSystem* p) { systems_.emplace_back(p); }

void ParticleSimulation::Remove(ParticleSystem* p) {
  std::erase_if(systems_, [p](const Handle<ParticleSystem>& h) { return h.get() == p || !h; });
}

void ParticleSimulation::Run() {
  const float dt = world_.time().deltaTime;
  const std::vector<Handle<ParticleSystem>> running = systems_;
  for (const Handle<ParticleSystem>& h : running)
    if (ParticleSystem* p = h.get(); p && p->isActiveAndEnabled()) p->Simulate(dt);
}

// ---------------------------------------------------------------- trail

void TrailRenderer::LateUpdate() {
  const float dt = world().time().deltaTime;
  for (TrailPoint& p : points_) p.age += dt;
  while (!points_.empty() && points_.front().age > time) points_.pop_front();
  const Vec3 here = node()->position();
  if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back(TrailPoint{here, 0.0f});
}

}  // namespace eng
