// The battle's content: the unit and fireball components on their templates,
// the effects the battle takes from pools ("AttackEffect", "FireBallBoom",
// "FireBallNormalBoom", "PvpCreateEffect", "DeathPuff"), the damage numbers
// ("DamageCanvas") and the coin pickup ("Money").
#pragma once

#include <string>
#include <vector>

#include "content/DinosaurKinds.h"

namespace eng {
class Node;
}

namespace content {

inline constexpr const char* kAttackEffectPath = "AttackEffect";
inline constexpr const char* kPvpCreateEffectPath = "PvpCreateEffect";
inline constexpr const char* kDeathPuffPath = "DeathPuff";  // Dinosaur::DeathPuffPath
inline constexpr const char* kDefaultBoomPath = "FireBallBoom";
inline constexpr const char* kDefaultNormalBoomPath = "FireBallNormalBoom";
inline constexpr const char* kRedLifeBarSprite = "RedLifeBar";

// Completes a unit template's Dinosaur component (its statistics) and gives
// its model the motion that shows the clips.
void MakeBattleUnit(eng::Node& root);
// Replaces the fireball template's data by its FireBall component.
void MakeFireBall(eng::Node& root, const std::string& boom, const std::string& normalBoom);
// Registers the effect, damage-number and coin templates; returns their paths.
std::vector<std::string> RegisterBattleEffectTemplates();

}  // namespace content
