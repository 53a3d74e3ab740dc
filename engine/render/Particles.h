// Particles: particle systems (effects, bursts) and trail renderers.
//
// A ParticleSystem emits particles from its object's position along its
// forward axis (spread over a cone), at a rate and in bursts, over cycles of
// `duration` seconds; a non-looping system emits for one cycle. Particles
// live `startLifetime` seconds and move in world space. Systems run on game
// time in the animation phase of the frame; time scale 0 freezes them.
//
// Play and Stop act on the system and, by default, on the particle systems
// of its active descendants. Stop ends emission; particles alive go on until
// their lifetime ends. IsAlive holds while a system plays or has particles,
// which pooled effects use to know when to go back to their pool.
//
// A system that plays on awake starts each time its object becomes active;
// deactivating it stops and clears it. Emission directions come from a fixed
// spiral, so runs are repeatable and the shared random generator is untouched.
//
// A TrailRenderer records its object's recent world positions (each kept
// `time` seconds) for the front end to draw as a ribbon.
//
// Depends on: Component, Node, World (a per-world service, the frame),
// Renderer (Color).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace eng {

struct ParticleBurst {
  float time = 0.0f;  // seconds into each cycle
  int count = 1;      // particles emitted at once
};

struct Particle {
  Vec3 position{0.0f};  // world units
  Vec3 velocity{0.0f};  // world units per second
  float age = 0.0f;       // seconds lived
  float lifetime = 1.0f;  // seconds it lives
  float size = 1.0f;      // world units across
  Color color{1.0f};
};

enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

// How the front end draws a system's particles: a hot glowing spark (white
// at its core), a plain soft dot, a four-pointed glint, a soft cloud.
enum class ParticleLook { Glow, Dot, Glint, Puff };

class ParticleSystem : public Component {
 public:
  float duration = 5.0f;       // seconds of game time per cycle
  bool looping = true;
  bool playOnAwake = true;
  float startLifetime = 5.0f;  // seconds
  float startSpeed = 5.0f;     // world units per second
  float startSize = 1.0f;      // world units
  Color startColor{1.0f};
  int maxParticles = 1000;
  float rateOverTime = 10.0f;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  float coneAngle = 25.0f;     // degrees between forward and the widest direction
  // The look, drawn only: none of it changes how many live or how long.
  ParticleLook look = ParticleLook::Glow;
  float gravity = 0.0f;        // world units per second squared, pulling down
  float endSize = 1.0f;        // size at the end of a particle's life, in its start size
  bool fadeToEndColor = false; // the colour turns to endColor over the life
  Color endColor{1.0f};

  // Starts emitting from the cycle's start; nothing when already emitting.
  void Play(bool withChildren = true);
  // Ends emission; with StopEmittingAndClear the particles go too.
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  // Removes every particle alive (emission goes on).
  void Clear(bool withChildren = true);
  // True from Play until Stop, or until a non-looping system has finished
  // its cycle and its last particle has died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  // True while it (or, with children, an active descendant system) plays or has particles.
  bool IsAlive(bool withChildren = true) const;
  // Seconds into the current cycle.
  float time() const { return time_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Advances by `seconds` of game time (the animation phase calls it).
  void Simulate(float seconds);

  // Enabling joins the frame (and plays on awake); disabling stops and clears.
  void OnEnable() override;
  void OnDisable() override;
  const char* TypeName() const override { return "ParticleSystem"; }

 private:
  std::vector<ParticleSystem*> Family(bool withChildren);
  void Emit(int count);

  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0.0f;         // seconds into the cycle
  float rateCarry_ = 0.0f;    // fraction of a particle owed by the rate
  uint32_t emitted_ = 0;      // particles made since Play, picks the direction
  std::vector<Particle> particles_;
};

// The world's particle systems; advances them each frame.
class ParticleSimulation : public Service {
 public:
  explicit ParticleSimulation(World& world);
  ~ParticleSimulation() override;
  // Joins or leaves the frame (ParticleSystem's enable and disable call these).
  void Add(ParticleSystem* p);
  void Remove(ParticleSystem* p);

 private:
  void Run();
  World& world_;
  int systemId_ = -1;
  std::vector<Handle<ParticleSystem>> systems_;
};

// ---------------------------------------------------------------- trail

struct TrailPoint {
  Vec3 position{0.0f};  // world units
  float age = 0.0f;     // seconds since it was recorded
};

class TrailRenderer : public Component {
 public:
  float time = 5.0f;               // seconds a point stays
  float width = 1.0f;              // world units at the head
  Color color{1.0f};               // at the head; the front end fades it to the tail
  float minVertexDistance = 0.1f;  // world units between recorded points

  // Forgets every recorded point.
  void Clear() { points_.clear(); }
  // Recent positions, oldest first.
  const std::deque<TrailPoint>& positions() const { return points_; }

  // Records the object's position after it moved this frame (while enabled).
  void LateUpdate() override;
  const char* TypeName() const override { return "TrailRenderer"; }

 private:
  std::deque<TrailPoint> points_;
};

}  // namespace eng
