// Skill: what a skill door grants.
#pragma once

enum class Skill {
  none = 0,
  FireRate = 1,
  FireDistance = 2,
  SpreadShot = 3,
  DualShot = 4,
  BombShot = 5,
  DoubleGun = 6,
  LineShot = 7,
  BounceShot = 8,
};

// The skill's name as the door's caption shows it.
inline const char* SkillName(Skill s) {
  switch (s) {
    case Skill::none: return "none";
    case Skill::FireRate: return "FireRate";
    case Skill::FireDistance: return "FireDistance";
    case Skill::SpreadShot: return "SpreadShot";
    case Skill::DualShot: return "DualShot";
    case Skill::BombShot: return "BombShot";
    case Skill::DoubleGun: return "DoubleGun";
    case Skill::LineShot: return "LineShot";
    case Skill::BounceShot: return "BounceShot";
  }
  return "none";
}
