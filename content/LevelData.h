// Campaign level files (content/data/levels/BLevel1.json .. BLevel53.json) as
// plain structs, the shared runner constants (content/data/runner.json), and the
// road geometry (Catmull-Rom through the control points) that placement and the
// validator use. The format is documented in content/data/levels/README.md.
//
// Standard library + nlohmann-json only; the template functions that turn a
// LevelData into scene objects ("BLevel/BLevel7") live elsewhere.
//
// Conventions: y is up; yaw in degrees, 0 faces +z, 90 faces +x; the right of
// yaw a is (cos a, 0, -sin a); a left turn lowers the yaw; lateral offsets are
// positive to the right of the road.
#pragma once

#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "content/ContentTypes.h"

namespace content {

inline constexpr int kLevelCount = 53;  // "BLevel/BLevel1" .. "BLevel/BLevel53"

enum class LevelObjectType {
  Obstacle,     // plain layer-9 obstacle: kills on contact, "obstacle" prop type
  Cage,         // ObsControl with a captive ground dinosaur
  KeyBox,       // ObsControl with KeyBoxObs = true
  SlotMachine,  // SlotMachines
  Gate,         // Buff
  TurnTrigger,  // TurnTrigger
  EndTrigger,   // EndTrigger, exactly one per level
  Plates,       // InsRemoveOne: its local forward runs down the road
  Decoration,   // props beside the road; rotateSelf = ObsRotateSelf
};

// Buff::Type, same numbering.
enum class BuffType { FireRate = 0, FireDistance = 1, DualShot = 2, Double = 3 };

const char* ToString(LevelObjectType type);
const char* ToString(BuffType type);
std::optional<LevelObjectType> LevelObjectTypeFromString(const std::string& s);
std::optional<BuffType> BuffTypeFromString(const std::string& s);

// The gate's label under its first child.
struct GateLabel {
  std::string picture;      // "" | "dualshot" | "doublegun": the picture shown
  bool showNumber = false;  // "SkillAddNum" shown (FireRate, FireDistance)
  std::string name;         // "SkillName" text: FireRate, FireDistance, DualShot, DoubleGun
};

struct LevelObject {
  LevelObjectType type = LevelObjectType::Obstacle;
  std::string name;      // object name, unique within the level
  Vec3 position;         // world position in the template (cages: the rested, 0-HP height)
  float yaw = 0.0f;      // degrees
  Vec3 size{1, 1, 1};    // collider / footprint extent: x across the road, y up, z along it
  std::string jsonPath;  // "/objects/7", for messages

  // Obstacle, Decoration
  std::string shape;     // obstacle: "box" | "rock"; decoration: "tree" | "rock" | "fern" | "crystal"
  Color color{1, 1, 1, 1};
  float scale = 1.0f;        // decoration
  bool rotateSelf = false;   // decoration turns 1 degree per frame (ObsRotateSelf)
  // Cage, KeyBox
  int level = 0;             // cage: captive ground dinosaur level
  int hp = 100;
  // SlotMachine
  bool isMoneyBox = false;
  float maxHP = 100.0f;
  // Gate
  BuffType buffType = BuffType::FireRate;
  bool isDebuff = false;
  GateLabel label;
  // TurnTrigger
  bool left = false;
  // Plates
  int count = 52;
  float spacing = 1.6465f;
};

struct FloorCell {
  std::string name;
  Vec3 localPosition;  // in the floor's frame
  std::string tag;     // "GridTip" on cells 0 and 1 of the first level, else ""
};

struct GridLinePicture {
  std::string name;
  int rows = 0;
  int columns = 0;
  Vec3 center;          // floor-local centre of the picture
  float cellSizeX = 1;  // along the floor's local x
  float cellSizeZ = 1;  // along the floor's local z
  float lineWidth = 0.04f;
  Color color{1, 1, 1, 1};
};

// The template's child "floor": the board's cells, the enemy holder and the battle ground.
struct FloorData {
  std::string name = "floor";
  Vec3 position;
  float yaw = 0.0f;
  Vec3 cellSize{1, 0.05f, 1};
  std::vector<FloorCell> cells;       // child 0's children, in free-cell order
  std::string enemyName = "Enemy";    // child 1
  Vec3 enemyLocalPosition;
  std::string gridLineName;           // child 2; its child 0 carries the picture
  GridLinePicture gridLine;
};

// Suggested camera pose over the board (RunnerPlayerMove::endCamPoint is scene data).
struct BoardCamera {
  Vec3 position;
  Vec3 lookAt;
  float fov = 75.0f;
};

struct LevelData {
  std::string file;           // relative to the content folder
  std::string format;         // "dinoherd-level/1"
  std::string name;           // "BLevel7"
  int index = 0;              // level index (BLevel7 has index 6)
  int levelId = 0;            // LevelInfo::LevelID, the line-up table element
  float laneHalfWidth = 2.0f; // RunnerPlayerMove::widthLimit
  std::string interpolation;  // "catmull-rom-centripetal"
  std::vector<Vec3> road;     // control points of lines[0]; the last one is the road's end
  std::vector<std::vector<Vec3>> extraSplines;  // lines[1..], not run
  std::vector<LevelObject> objects;
  FloorData floor;
  BoardCamera boardCamera;

  std::vector<const LevelObject*> ObjectsOf(LevelObjectType type) const;
};

// runner.json: scene values of the runner act the level layout relies on.
struct RunnerSettings {
  float runSpeed = 3.0f;
  float laneHalfWidth = 2.0f;
  float bulletShootSpeed = 30.0f;
  float baseAttackDistance = 0.3f;
  float fireDistanceStep = 0.1f;
  float mountSwapSeconds = 0.5f;
  float turnCameraSeconds = 2.4f;
  float startClearDistance = 10.0f;
  float minPassGap = 1.0f;
  float heroHalfWidth = 0.3f;
  float maxSegmentTurnDegrees = 20.0f;
  int plateCount = 52;
  float plateSpacing = 1.6465f;
};

// "levels/BLevel<index + 1>.json".
std::string LevelFileName(int index);

// The ground the board stands on (the builder's "BoardGround"), in the floor's
// own axes: a rectangle around the floor's position, turned by its yaw.
struct FloorArea {
  static constexpr float kSizeX = 16.0f, kSizeZ = 10.0f;  // world units
  static constexpr float kCentreX = 1.0f;                  // floor-local x of its middle
  Vec3 position;
  float yaw = 0.0f;
  // True when the template point (x, z) lies on the ground, grown by `margin` on every side.
  bool Contains(const Vec3& p, float margin = 0.0f) const;
};
FloorArea BoardFloorArea(const FloorData& floor);
// How much the plates row is shortened along its way so that it ends before the board's ground (1: not at all).
float PlateRowScale(const LevelData& level, const LevelObject& plates);
// Template points of the first and the last multiplier plate of a plates row as laid.
std::pair<Vec3, Vec3> PlateRowEnds(const LevelObject& plates, float rowScale);

// Parses level JSON text. Problems (with JSON pointers) go to `problems`; the
// result is empty only when the text is not a JSON object.
std::optional<LevelData> ParseLevel(const std::string& text, const std::string& file, std::vector<ContentProblem>* problems);
// Reads and parses `dir`/`file` (dir = the content folder).
std::optional<LevelData> LoadLevel(const std::string& dir, const std::string& file, std::vector<ContentProblem>* problems);
// The level of an index (0..52) from the content folder.
std::optional<LevelData> LoadLevelByIndex(const std::string& dir, int index, std::vector<ContentProblem>* problems);

std::optional<RunnerSettings> LoadRunnerSettings(const std::string& dir, std::vector<ContentProblem>* problems);

// Road geometry: a centripetal Catmull-Rom through the control points (the end
// points are mirrored), sampled into a polyline with arc lengths.
class RoadPath {
 public:
  explicit RoadPath(const std::vector<Vec3>& controlPoints, int samplesPerSegment = 10);

  struct Projection {
    float s = 0.0f;         // arc length of the nearest road point
    float lateral = 0.0f;   // signed offset in the ground plane, + = right of the road
    float distance = 0.0f;  // 3D distance to the nearest road point
  };

  float Length() const { return length_; }
  Vec3 PointAt(float s) const;
  Vec3 TangentAt(float s) const;  // unit direction in the ground plane
  float YawAt(float s) const;     // degrees, yaw 0 = +z
  Projection Project(const Vec3& p) const;
  const std::vector<Vec3>& Samples() const { return samples_; }

 private:
  std::vector<Vec3> samples_;
  std::vector<float> dist_;
  float length_ = 0.0f;
};

// Right vector of a yaw (degrees): (cos a, 0, -sin a).
Vec3 RightOfYaw(float yawDegrees);
// Floor-local point to world (floor yaw about y, then floor position).
Vec3 FloorToWorld(const FloorData& floor, const Vec3& local);

}  // namespace content
