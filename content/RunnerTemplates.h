// Runner templates: the bullet with its trail, the hit and gate effects and
// the key box's key; and the hero's models, guns and mounts that the game
// scene puts under the hero.
#pragma once

#include "engine/scene/Node.h"

namespace content {

inline constexpr const char* kBulletTemplate = "Bullet";
inline constexpr const char* kHitEffectTemplate = "HitEffect";
inline constexpr const char* kBuffEffectTemplate = "BuffEffect";
inline constexpr const char* kDebuffEffectTemplate = "DebuffEffect";
inline constexpr const char* kKeyModelTemplate = "KeyModel";

// Hero models: one per shop skin (content/data/skins.json); 9 when the catalogue can't be read.
int HeroModelCount();

// Registers the bullet, the effects and the key.
void RegisterRunnerTemplates();
// Builds hero model `id` (body, accessories, gun with two fire points) on `root`.
void BuildHeroModel(int id, eng::Node& root);

}  // namespace content
