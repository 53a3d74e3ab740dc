// The dinosaur kinds of content/data/dinosaurs.json: one record per unit
// template "Dinosaur"0..MaxDinosaurLevel and "FlyDinosaur"0..MaxFlyDinosaurLevel
// (the board's units and the battle's), with the runner mount data and a look made
// of simple shapes. All positions and sizes are in the template's local space
// (before `localScale`); `look.scale` equals the template's uniform local scale.
//
// Standard library + nlohmann-json only.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/ContentTypes.h"

namespace content {

struct ShapePart {
  std::string shape;  // "box" | "sphere" | "capsule" | "cylinder" | "cone"
  std::string name;   // optional ("head", "tail", ...)
  Vec3 size;          // full extents (box), diameters (sphere, capsule, cylinder, cone: x/z = diameter, y = height)
  Vec3 position;      // local centre
  Vec3 rotation;      // local Euler angles, degrees (applied z, x, y like the engine's)
  Color color{1, 1, 1, 1};
  // A part with a pivot moves: the parts of one name that have a pivot make
  // one piece turning about that point (a wing's shoulder). Position and
  // rotation stay in the look's space either way.
  bool hasPivot = false;
  Vec3 pivot;
};

struct DinosaurLook {
  float scale = 1.0f;           // the template's uniform local scale
  Color materialColor{1, 1, 1, 1};  // colour of the body material (greyed on death)
  std::vector<ShapePart> parts;
};

struct AnimEvent {
  float time = 0.0f;     // seconds into the clip
  std::string function;  // "NormalAttack" | "CriticalAttack" | "FireBallAttack" | "SuperBigFireBallAttack"
};

struct AnimState {
  std::string name;  // "Idle", "Walk", "Attack01", "Attack02", "CriticalAttack", "Roar", "Die"
  std::string clip;  // clip name; attack clips contain "Attack"
  float length = 1.0f;
  bool loop = false;
  std::vector<AnimEvent> events;
};

struct AnimTransition {
  std::string from;
  std::string to;
  bool atEnd = false;                                // taken when the source clip ends
  std::vector<std::pair<std::string, bool>> when;    // bool parameter conditions
};

struct AnimatorData {
  std::string defaultState = "Idle";
  std::vector<std::pair<std::string, bool>> boolParameters;  // name, default
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;
  std::vector<std::string> terminal;  // states that never leave ("Die")

  const AnimState* FindState(const std::string& name) const;
};

struct ColliderData {
  std::string shape = "capsule";
  Vec3 center;
  float radius = 0.4f;
  float height = 1.0f;
};

struct LifeBarData {
  Vec3 holderLocalPosition;  // the bar holder (parent of `lifeBar`)
  float width = 1.0f;
  float height = 0.12f;
  std::string fill;          // name of the filled image, "lifeBar"
  std::string sprite;        // own-side sprite; enemies get DinosaurCtr::redLifeBar
};

struct FireBallData {
  bool present = false;
  std::string templateName;  // the pooled fireball template
  Vec3 point;                // fireBallPoint, local
  float size = 1.0f;         // fireBallSize
  float speed = 5.0f;
  float radius = 1.0f;
  std::string boom;
  std::string normalBoom;
};

// Runner mount (Rider) for this ground level; entry `level` of allRiders.
struct MountData {
  bool present = false;
  int level = 0;
  Vec3 ridePoint;      // where the default hero model sits
  Vec3 skinRidePoint;  // where any other hero model sits
  float scale = 1.0f;
};

struct DinosaurKind {
  std::string resource;  // "Dinosaur3" / "FlyDinosaur3"
  int level = 0;
  bool isFireDragon = false;
  std::string dinosaurName;
  std::string photo;     // sprite name
  bool isCollected = false;
  float criticalChance = 0.2f;
  float idleHeight = 0.0f;
  Vec3 localScale{1, 1, 1};
  ColliderData collider;
  LifeBarData lifeBar;
  Vec3 obsPos;
  Vec3 obsScale{1, 1, 1};
  FireBallData fireBall;
  MountData mount;
  AnimatorData animator;
  DinosaurLook look;
  std::string jsonPath;  // "/kinds/3"

  // Battle statistics of this level and kind.
  float MaxHp() const { return 10.0f * static_cast<float>((level + 1) * (level + 1)); }
  float Damage() const {
    return static_cast<float>((level + 1) * ((isFireDragon ? 3 : 2) * level + 2));
  }
};

struct FireBallTemplate {
  std::string templateName = "FireBall";
  float speed = 5.0f;
  float radius = 1.0f;
  std::vector<ShapePart> look;
};

struct DinosaurCatalog {
  std::string file;
  int maxDinosaurLevel = 0;     // DinosaurCtr::MaxDinosaurLevel
  int maxFlyDinosaurLevel = 0;  // DinosaurCtr::MaxFlyDinosaurLevel
  std::vector<std::string> bookOrder;  // Vorn::ResourceManager::dinosaursContainer, 35 entries
  std::vector<DinosaurKind> kinds;
  FireBallTemplate fireBall;

  const DinosaurKind* Find(bool isFly, int level) const;
  const DinosaurKind* FindResource(const std::string& resource) const;
  // Number of mounts: ground levels 0, 1, ... that have mount data without a gap.
  int MountCount() const;
};

std::optional<DinosaurCatalog> ParseDinosaurCatalog(const std::string& text, const std::string& file,
                                                    std::vector<ContentProblem>* problems);
// Reads `dir`/dinosaurs.json.
std::optional<DinosaurCatalog> LoadDinosaurCatalog(const std::string& dir, std::vector<ContentProblem>* problems);

}  // namespace content
