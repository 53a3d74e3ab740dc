#include "foundation/VFXDespawn.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "foundation/ObjectPoolManager.h"

void VFXDespawn::Start() {
  particleSystem = node()->GetComponent<eng::ParticleSystem>();
  if (!particleSystem) eng::Log::Warning(eng::Str("effect ", node()->name(), " has no particle system to wait for"));
}

void VFXDespawn::Update() {
  eng::ParticleSystem* ps = particleSystem.get();
  // Without a particle system the object is never returned from here.
  if (!ps || ps->IsAlive(true)) return;
  if (ObjectPoolManager* pools = ObjectPoolManager::Instance()) pools->DeSpawn(node());
}
