#include "content/LevelData.h"

#include <algorithm>
#include <cmath>

#include "content/JsonRead.h"
#include "engine/scene/Node.h"

namespace content {

using detail::JsonReader;
using nlohmann::json;

namespace {

using eng::kPi;


// One table serves both directions, so a type's name is written once and reading and printing
// agree.
struct TypeName {
  LevelObjectType type;
  const char* name;
};
constexpr TypeName kTypeNames[] = {
    {LevelObjectType::Obstacle, "obstacle"},       {LevelObjectType::Cage, "cage"},
    {LevelObjectType::KeyBox, "keyBox"},           {LevelObjectType::SlotMachine, "slotMachine"},
    {LevelObjectType::Gate, "gate"},               {LevelObjectType::TurnTrigger, "turnTrigger"},
    {LevelObjectType::EndTrigger, "endTrigger"},   {LevelObjectType::Plates, "plates"},
    {LevelObjectType::Decoration, "decoration"},
};
// The order must follow the values of BuffType, because a position here is cast to the enum and
// back.
constexpr const char* kBuffNames[] = {"FireRate", "FireDistance", "DualShot", "Double"};

Vec3 Sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 Add(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 Mul(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Len(Vec3 a) { return std::sqrt(Dot(a, a)); }

std::vector<Vec3> PointList(const JsonReader& r, const json& v, const std::string& path) {
  std::vector<Vec3> out;
  if (!v.is_array()) {
    r.Problem(path, "expected a list of [x, y, z] points");
    return out;
  }
  // A malformed point is reported and kept as zeros, so later points keep the indices they have in
  // the file.
  for (size_t i = 0; i < v.size(); ++i) out.push_back(r.ToVec3(v[i], path + "/" + std::to_string(i)));
  return out;
}

void ParseObject(const JsonReader& r, const json& o, const std::string& p, LevelObject& obj) {
  obj.jsonPath = p;
  std::string type = r.String(o, p, "type");
  // An unknown type is reported and obj keeps its default type, so the switch below still reads
  // that type's fields.
  if (auto t = LevelObjectTypeFromString(type)) {
    obj.type = *t;
  } else {
    r.Problem(p + "/type", "unknown object type \"" + type + "\"");
  }
  obj.name = r.String(o, p, "name");
  obj.position = r.Vector(o, p, "position");
  obj.yaw = r.Number(o, p, "yaw", 0.0f, false);
  obj.size = r.Vector(o, p, "size", Vec3{1, 1, 1}, false);
  switch (obj.type) {
    case LevelObjectType::Obstacle:
      // An obstacle has to state its size: this second read is a required one and reports a
      // missing field, and its fallback is zeros instead of the ones used above.
      obj.size = r.Vector(o, p, "size");
      obj.shape = r.String(o, p, "shape", "box", false);
      obj.color = r.ColorField(o, p, "color", {0.5f, 0.4f, 0.3f, 1}, false);
      break;
    case LevelObjectType::Cage:
      obj.level = r.Int(o, p, "level", 0);
      obj.hp = r.Int(o, p, "hp", 100);
      break;
    case LevelObjectType::KeyBox:
      obj.hp = r.Int(o, p, "hp", 100);
      break;
    case LevelObjectType::SlotMachine:
      obj.isMoneyBox = r.Bool(o, p, "isMoneyBox", false);
      obj.maxHP = r.Number(o, p, "maxHP", 100.0f, false);
      break;
    case LevelObjectType::Gate: {
      std::string buff = r.String(o, p, "BuffType");
      // An unknown name is reported and buffType keeps its default.
      if (auto b = BuffTypeFromString(buff)) {
        obj.buffType = *b;
      } else {
        r.Problem(p + "/BuffType", "unknown BuffType \"" + buff + "\"");
      }
      obj.isDebuff = r.Bool(o, p, "isDebuff", false);
      if (const json* l = r.Field(o, p, "label")) {
        obj.label.picture = r.String(*l, p + "/label", "picture");
        obj.label.showNumber = r.Bool(*l, p + "/label", "showNumber", false);
        obj.label.name = r.String(*l, p + "/label", "name");
      }
      break;
    }
    case LevelObjectType::TurnTrigger:
      obj.left = r.Bool(o, p, "left", false);
      break;
    case LevelObjectType::EndTrigger:
      break;
    case LevelObjectType::Plates:
      obj.count = r.Int(o, p, "count", 52);
      obj.spacing = r.Number(o, p, "spacing", 1.6465f);
      break;
    case LevelObjectType::Decoration:
      obj.shape = r.String(o, p, "shape", "tree");
      obj.scale = r.Number(o, p, "scale", 1.0f, false);
      obj.rotateSelf = r.Bool(o, p, "rotateSelf", false, false);
      break;
  }
}

void ParseFloor(const JsonReader& r, const json& f, const std::string& p, FloorData& floor) {
  floor.name = r.String(f, p, "name", "floor");
  floor.position = r.Vector(f, p, "position");
  floor.yaw = r.Number(f, p, "yaw", 0.0f);
  floor.cellSize = r.Vector(f, p, "cellSize", Vec3{1, 0.05f, 1});
  if (const json* cells = r.Field(f, p, "cells")) {
    if (!cells->is_array()) {
      r.Problem(p + "/cells", "expected a list of cells");
    } else {
      // A faulty cell is still added with fallback values, so cell positions in the list match the
      // file.
      for (size_t i = 0; i < cells->size(); ++i) {
        std::string cp = p + "/cells/" + std::to_string(i);
        FloorCell cell;
        cell.name = r.String((*cells)[i], cp, "name");
        cell.localPosition = r.Vector((*cells)[i], cp, "localPosition");
        cell.tag = r.String((*cells)[i], cp, "tag", "", false);
        floor.cells.push_back(cell);
      }
    }
  }
  if (const json* e = r.Field(f, p, "enemy")) {
    floor.enemyName = r.String(*e, p + "/enemy", "name");
    floor.enemyLocalPosition = r.Vector(*e, p + "/enemy", "localPosition", Vec3{}, false);
  }
  if (const json* g = r.Field(f, p, "gridLine")) {
    std::string gp = p + "/gridLine";
    floor.gridLineName = r.String(*g, gp, "name");
    if (const json* pic = r.Field(*g, gp, "picture")) {
      std::string pp = gp + "/picture";
      GridLinePicture& gl = floor.gridLine;
      gl.name = r.String(*pic, pp, "name");
      gl.rows = r.Int(*pic, pp, "rows", 0);
      gl.columns = r.Int(*pic, pp, "columns", 0);
      gl.center = r.Vector(*pic, pp, "center");
      if (const json* cs = r.Field(*pic, pp, "cellSize")) {
        // Exactly two numbers are needed; otherwise both sizes keep their defaults, so one is not
        // changed without the other.
        if (cs->is_array() && cs->size() == 2 && (*cs)[0].is_number() && (*cs)[1].is_number()) {
          gl.cellSizeX = (*cs)[0].get<float>();
          gl.cellSizeZ = (*cs)[1].get<float>();
        } else {
          r.Problem(pp + "/cellSize", "expected [x, z]");
        }
      }
      gl.lineWidth = r.Number(*pic, pp, "lineWidth", 0.04f, false);
      gl.color = r.ColorField(*pic, pp, "color", {1, 1, 1, 1}, false);
    }
  }
}

}  // namespace

const char* ToString(LevelObjectType type) {
  for (const auto& t : kTypeNames) {
    if (t.type == type) return t.name;
  }
  return "?";
}

// Indexes the table directly, so the value must be one of the four named buffs.
const char* ToString(BuffType type) { return kBuffNames[static_cast<int>(type)]; }

std::optional<LevelObjectType> LevelObjectTypeFromString(const std::string& s) {
  for (const auto& t : kTypeNames) {
    if (s == t.name) return t.type;
  }
  return std::nullopt;
}

std::optional<BuffType> BuffTypeFromString(const std::string& s) {
  // The bound must equal the length of kBuffNames. The match is exact, including case.
  for (int i = 0; i < 4; ++i) {
    if (s == kBuffNames[i]) return static_cast<BuffType>(i);
  }
  return std::nullopt;
}

// The pointers lead into objects and keep file order; adding or removing objects afterwards can
// leave them dangling.
std::vector<const LevelObject*> LevelData::ObjectsOf(LevelObjectType type) const {
  std::vector<const LevelObject*> out;
  for (const auto& o : objects) {
    if (o.type == type) out.push_back(&o);
  }
  return out;
}

// Indices start at 0 and file names at 1: index 0 gives "levels/BLevel1.json".
std::string LevelFileName(int index) { return "levels/BLevel" + std::to_string(index + 1) + ".json"; }

std::optional<LevelData> ParseLevel(const std::string& text, const std::string& file, std::vector<ContentProblem>* problems) {
  json doc = detail::ParseJsonText(text, file, problems);
  JsonReader r(file, problems);
  if (!doc.is_object()) {
    // A syntax error arrives here as null and has already been reported, so a second message is
    // avoided.
    if (!doc.is_null()) r.Problem("", "expected a JSON object");
    return std::nullopt;
  }
  // From here on a level is always returned, however many fields fail; a caller that needs a
  // faultless file must look at the problem list.
  LevelData level;
  level.file = file;
  level.format = r.String(doc, "", "format");
  level.name = r.String(doc, "", "name");
  level.index = r.Int(doc, "", "index", -1);
  level.levelId = r.Int(doc, "", "LevelID", -1);
  level.laneHalfWidth = r.Number(doc, "", "laneHalfWidth", 2.0f);
  if (const json* road = r.Field(doc, "", "road")) {
    level.interpolation = r.String(*road, "/road", "interpolation", "catmull-rom-centripetal", false);
    if (const json* pts = r.Field(*road, "/road", "points")) level.road = PointList(r, *pts, "/road/points");
  }
  if (const json* extra = r.Field(doc, "", "extraSplines", false)) {
    if (extra->is_array()) {
      for (size_t i = 0; i < extra->size(); ++i) level.extraSplines.push_back(PointList(r, (*extra)[i], "/extraSplines/" + std::to_string(i)));
    } else {
      r.Problem("/extraSplines", "expected a list of splines");
    }
  }
  if (const json* objs = r.Field(doc, "", "objects")) {
    if (!objs->is_array()) {
      r.Problem("/objects", "expected a list of objects");
    } else {
      for (size_t i = 0; i < objs->size(); ++i) {
        LevelObject obj;
        ParseObject(r, (*objs)[i], "/objects/" + std::to_string(i), obj);
        level.objects.push_back(std::move(obj));
      }
    }
  }
  if (const json* floor = r.Field(doc, "", "floor")) ParseFloor(r, *floor, "/floor", level.floor);
  // The camera as a whole is optional, but once it is present its position and lookAt are
  // required.
  if (const json* cam = r.Field(doc, "", "boardCamera", false)) {
    level.boardCamera.position = r.Vector(*cam, "/boardCamera", "position");
    level.boardCamera.lookAt = r.Vector(*cam, "/boardCamera", "lookAt");
    level.boardCamera.fov = r.Number(*cam, "/boardCamera", "fov", 75.0f, false);
  }
  return level;
}

std::optional<LevelData> LoadLevel(const std::string& dir, const std::string& file, std::vector<ContentProblem>* problems) {
  std::string text;
  // The relative name is passed on as well, so problems name the file without the directory.
  if (!detail::ReadTextFile(dir + "/" + file, text, file, problems)) return std::nullopt;
  return ParseLevel(text, file, problems);
}

std::optional<LevelData> LoadLevelByIndex(const std::string& dir, int index, std::vector<ContentProblem>* problems) {
  return LoadLevel(dir, LevelFileName(index), problems);
}

std::optional<RunnerSettings> LoadRunnerSettings(const std::string& dir, std::vector<ContentProblem>* problems) {
  const std::string file = "runner.json";
  std::string text;
  if (!detail::ReadTextFile(dir + "/" + file, text, file, problems)) return std::nullopt;
  json doc = detail::ParseJsonText(text, file, problems);
  if (!doc.is_object()) return std::nullopt;
  JsonReader r(file, problems);
  RunnerSettings s;
  // Each read passes the struct's own default as the fallback, so the defaults live in one place.
  // A missing field is still reported.
  s.runSpeed = r.Number(doc, "", "runSpeed", s.runSpeed);
  s.laneHalfWidth = r.Number(doc, "", "laneHalfWidth", s.laneHalfWidth);
  s.bulletShootSpeed = r.Number(doc, "", "bulletShootSpeed", s.bulletShootSpeed);
  s.baseAttackDistance = r.Number(doc, "", "baseAttackDistance", s.baseAttackDistance);
  s.fireDistanceStep = r.Number(doc, "", "fireDistanceStep", s.fireDistanceStep);
  s.mountSwapSeconds = r.Number(doc, "", "mountSwapSeconds", s.mountSwapSeconds);
  s.turnCameraSeconds = r.Number(doc, "", "turnCameraSeconds", s.turnCameraSeconds);
  s.startClearDistance = r.Number(doc, "", "startClearDistance", s.startClearDistance);
  s.minPassGap = r.Number(doc, "", "minPassGap", s.minPassGap);
  s.heroHalfWidth = r.Number(doc, "", "heroHalfWidth", s.heroHalfWidth);
  s.maxSegmentTurnDegrees = r.Number(doc, "", "maxSegmentTurnDegrees", s.maxSegmentTurnDegrees);
  s.plateCount = r.Int(doc, "", "plateCount", s.plateCount);
  s.plateSpacing = r.Number(doc, "", "plateSpacing", s.plateSpacing);
  return s;
}

// ---------------------------------------------------------------------------- road geometry

RoadPath::RoadPath(const std::vector<Vec3>& pts, int samplesPerSegment) {
  // Samples a centripetal Catmull-Rom curve through the points: n points give 1 + (n - 1) *
  // samplesPerSegment samples, so 4 points at 8 per segment give 25. No points leave the path
  // empty, and one point makes a path that stays on the spot.
  if (pts.empty()) return;
  if (pts.size() == 1) {
    samples_ = pts;
    dist_ = {0.0f};
    return;
  }
  samplesPerSegment = std::max(1, samplesPerSegment);
  // The curve needs a neighbour beyond each end, so the end point's neighbour is mirrored through
  // it: x values 0 and 10 give -10 before the start.
  auto at = [&](long i) -> Vec3 {
    long n = static_cast<long>(pts.size());
    if (i < 0) return Sub(Mul(pts[0], 2.0f), pts[1]);
    if (i >= n) return Sub(Mul(pts[n - 1], 2.0f), pts[n - 2]);
    return pts[i];
  };
  samples_.push_back(pts[0]);
  for (long i = 0; i + 1 < static_cast<long>(pts.size()); ++i) {
    Vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    // centripetal parameterisation (alpha 0.5)
    auto knot = [](Vec3 a, Vec3 b) { return std::max(1e-4f, std::sqrt(Len(Sub(b, a)))); };
    // Knots are spaced by the square root of the distance, so points 4 apart are 2 apart in t. The
    // lower limit in knot keeps repeated points from causing a division by zero in lerp.
    float t0 = 0, t1 = t0 + knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
    // Starts at 1 because the segment's first point is already stored, as pts[0] or as the end of
    // the segment before.
    for (int k = 1; k <= samplesPerSegment; ++k) {
      float t = t1 + (t2 - t1) * static_cast<float>(k) / static_cast<float>(samplesPerSegment);
      auto lerp = [](Vec3 a, Vec3 b, float ta, float tb, float tt) {
        return Add(Mul(a, (tb - tt) / (tb - ta)), Mul(b, (tt - ta) / (tb - ta)));
      };
      // Three blends are reduced to two and then to one. At t1 the result is p1 and at t2 it is
      // p2, so the road passes through its control points.
      Vec3 a1 = lerp(p0, p1, t0, t1, t), a2 = lerp(p1, p2, t1, t2, t), a3 = lerp(p2, p3, t2, t3, t);
      Vec3 b1 = lerp(a1, a2, t0, t2, t), b2 = lerp(a2, a3, t1, t3, t);
      samples_.push_back(lerp(b1, b2, t1, t2, t));
    }
  }
  dist_.resize(samples_.size(), 0.0f);
  // Each entry is the length from the start to that sample. The values never fall, which the
  // binary searches below depend on.
  for (size_t i = 1; i < samples_.size(); ++i) dist_[i] = dist_[i - 1] + Len(Sub(samples_[i], samples_[i - 1]));
  length_ = dist_.back();
}

Vec3 RoadPath::PointAt(float s) const {
  if (samples_.empty()) return {};
  // Distances before the start or past the end give the end points; the path is not extended.
  if (s <= 0 || samples_.size() == 1) return samples_.front();
  if (s >= length_) return samples_.back();
  // Finds the first sample beyond s. With distances 0, 2 and 5 and s = 3, i is 2 and the point
  // lies a third of the way from sample 1 to sample 2.
  size_t i = static_cast<size_t>(std::upper_bound(dist_.begin(), dist_.end(), s) - dist_.begin());
  i = std::clamp<size_t>(i, 1, samples_.size() - 1);
  float seg = dist_[i] - dist_[i - 1];
  float k = seg > 0 ? (s - dist_[i - 1]) / seg : 0.0f;
  return Add(samples_[i - 1], Mul(Sub(samples_[i], samples_[i - 1]), k));
}

Vec3 RoadPath::TangentAt(float s) const {
  if (samples_.size() < 2) return {0, 0, 1};
  size_t i = static_cast<size_t>(std::upper_bound(dist_.begin(), dist_.end(), std::clamp(s, 0.0f, length_)) - dist_.begin());
  // At the full length the search runs off the end, and the clamp brings it back to the last
  // piece. The lower limit of 1 keeps i - 1 valid.
  i = std::clamp<size_t>(i, 1, samples_.size() - 1);
  Vec3 d = Sub(samples_[i], samples_[i - 1]);
  // Height is dropped before normalising, so the result is a unit vector on the ground plane. A
  // piece without ground length falls back to positive z.
  d.y = 0;
  float l = Len(d);
  return l > 0 ? Mul(d, 1.0f / l) : Vec3{0, 0, 1};
}

float RoadPath::YawAt(float s) const {
  Vec3 t = TangentAt(s);
  // Measured from positive z towards positive x: a tangent of (1, 0, 0) gives 90 degrees.
  return std::atan2(t.x, t.z) * 180.0f / kPi;
}

// Tries every piece of the path and keeps the nearest, so the cost grows with the number of
// samples. An empty path returns the huge starting distance, which a caller can test for.
RoadPath::Projection RoadPath::Project(const Vec3& p) const {
  Projection best;
  best.distance = 1e30f;
  if (samples_.empty()) return best;
  if (samples_.size() == 1) {
    best.distance = Len(Sub(p, samples_[0]));
    return best;
  }
  for (size_t i = 1; i < samples_.size(); ++i) {
    Vec3 a = samples_[i - 1], b = samples_[i];
    Vec3 ab = Sub(b, a);
    float l2 = Dot(ab, ab);
    // The clamp keeps the foot point on this piece; a piece of zero length uses its start.
    float k = l2 > 0 ? std::clamp(Dot(Sub(p, a), ab) / l2, 0.0f, 1.0f) : 0.0f;
    Vec3 q = Add(a, Mul(ab, k));
    float d = Len(Sub(p, q));
    // The strict comparison lets the earlier piece win a tie, as at a shared sample.
    if (d < best.distance) {
      best.distance = d;
      best.s = dist_[i - 1] + k * std::sqrt(l2);
      Vec3 t = ab;
      t.y = 0;
      float tl = Len(t);
      // For a piece heading along positive z this is (1, 0, 0), so lateral is positive on the
      // right of the road and negative on the left.
      Vec3 right = tl > 0 ? Vec3{t.z / tl, 0, -t.x / tl} : Vec3{1, 0, 0};
      best.lateral = Dot(Sub(p, q), right);
    }
  }
  return best;
}

Vec3 RightOfYaw(float yawDegrees) {
  float a = yawDegrees * kPi / 180.0f;
  // Yaw 0 gives (1, 0, 0) and yaw 90 gives (0, 0, -1).
  return {std::cos(a), 0.0f, -std::sin(a)};
}

Vec3 FloorToWorld(const FloorData& floor, const Vec3& local) {
  float a = floor.yaw * kPi / 180.0f;
  Vec3 right{std::cos(a), 0.0f, -std::sin(a)};
  Vec3 forward{std::sin(a), 0.0f, std::cos(a)};
  // Turns x and z by the floor's yaw and adds the height unturned. With the floor at the origin
  // and yaw 90, local (1, 0, 2) becomes (2, 0, -1).
  return Add(Add(floor.position, Add(Mul(right, local.x), Mul(forward, local.z))), Vec3{0, local.y, 0});
}

}  // namespace content

namespace content {

bool FloorArea::Contains(const Vec3& p, float margin) const {
  // Into the floor's axes: a yaw turns local x towards -z (as the engine's euler angles do).
  const float r = yaw * 0.017453292f;
  const float dx = p.x - position.x, dz = p.z - position.z;
  const float lx = dx * std::cos(r) - dz * std::sin(r);
  const float lz = dx * std::sin(r) + dz * std::cos(r);
  return std::fabs(lx - kCentreX) <= kSizeX * 0.5f + margin && std::fabs(lz) <= kSizeZ * 0.5f + margin;
}

FloorArea BoardFloorArea(const FloorData& floor) { return {floor.position, floor.yaw}; }

float PlateRowScale(const LevelData& level, const LevelObject& plates) {
  // The row is laid at its own spacing and shortened, as a whole, to end this far before the ground.
  constexpr float kClearance = 0.5f;
  const auto [first, last] = PlateRowEnds(plates, 1.0f);
  const float length = std::hypot(last.x - first.x, last.z - first.z);
  if (length <= 0.0f) return 1.0f;
  const FloorArea ground = BoardFloorArea(level.floor);
  constexpr int kSteps = 512;
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    const Vec3 p{first.x + (last.x - first.x) * t, 0.0f, first.z + (last.z - first.z) * t};
    if (ground.Contains(p, kClearance)) return std::max(0.0f, static_cast<float>(i - 1) / kSteps);
  }
  return 1.0f;
}

std::pair<Vec3, Vec3> PlateRowEnds(const LevelObject& plates, float rowScale) {
  const float r = plates.yaw * 0.017453292f;
  const float length = plates.spacing * static_cast<float>(std::max(0, plates.count - 1)) * rowScale;
  const Vec3 last{plates.position.x + std::sin(r) * length, plates.position.y, plates.position.z + std::cos(r) * length};
  return {plates.position, last};
}

}  // namespace content
