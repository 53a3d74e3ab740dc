#include "content/LevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/ContentPaths.h"
#include "content/RunnerTrack.h"
#include "content/TemplateData.h"
#include "content/TemplateParts.h"
#include "engine/physics/Collider.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/render/Particles.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"
#include "engine/motion/Spline.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "merge/BattleGrid.h"
#include "merge/LevelInfo.h"

namespace content {

using detail::AddCanvasText;
using detail::AddShape;
using detail::AddWorldCanvas;
using detail::ToEng;
using eng::Node;
using eng::PrimitiveType;

namespace {

const eng::Color kCellColor{0.3f, 0.55f, 0.3f, 0.55f};
const eng::Color kCellTipColor{1.0f, 0.9f, 0.3f, 0.6f};
const eng::Color kRoadColor{0.62f, 0.55f, 0.45f, 1.0f};
const eng::Color kGroundColor{0.42f, 0.62f, 0.32f, 1.0f};
const eng::Color kCageColor{0.45f, 0.33f, 0.22f, 1.0f};
const eng::Color kKeyBoxColor{0.9f, 0.72f, 0.25f, 1.0f};
const eng::Color kBarColor{0.95f, 0.3f, 0.25f, 1.0f};
const eng::Color kBuffColor{0.25f, 0.6f, 1.0f, 0.45f};
const eng::Color kDebuffColor{1.0f, 0.3f, 0.25f, 0.45f};
const eng::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// A lane half width of 2 gives a surface 2 * (2 + 0.5) = 5 wide.
constexpr float kRoadMargin = 0.5f;       // road surface beyond the lane on each side
constexpr float kSurfaceThickness = 0.1f;  // road and ground slabs, top at y 0

eng::BoxCollider* AddBox(Node& n, const eng::Vec3& size, bool trigger) {
  auto* c = n.AddComponent<eng::BoxCollider>();
  c->SetSize(size);
  // A box 2 high is centred at y 1 and so spans 0 to 2.
  c->SetCenter({0.0f, size.y * 0.5f, 0.0f});  // objects stand on the road: their origin is at their foot
  c->SetTrigger(trigger);
  return c;
}

// ---------------------------------------------------------------- board

void BuildFloor(const FloorData& fd, Node& root) {
  Node* floor = root.CreateChild(fd.name);
  // Position and yaw sit on the floor node, so the cells, the enemy node and the grid line below
  // are all placed in floor-local coordinates.
  floor->SetLocalPosition(ToEng(fd.position));
  floor->SetLocalEulerAngles({0.0f, fd.yaw, 0.0f});

  const eng::Vec3 cellSize = ToEng(fd.cellSize);
  Node* cells = floor->CreateChild(kCellHolderName);
  for (const FloorCell& c : fd.cells) {
    Node* cell = cells->CreateChild(c.name);
    cell->SetLocalPosition(ToEng(c.localPosition));
    cell->SetLayer(kCellLayer);
    if (!c.tag.empty()) cell->SetTag(c.tag);
    AddBox(*cell, cellSize, false);
    // BattleGrid fades the plate's material: every cell has its own.
    AddShape(*cell, kCellPlateName, PrimitiveType::Box, {0.0f, cellSize.y * 0.5f, 0.0f},
             {cellSize.x * 0.92f, cellSize.y, cellSize.z * 0.92f}, kCellColor);
    // The tip is 0.02 thick and centred 0.01 above the plate's top, so it rests on the plate
    // instead of sharing its surface.
    eng::MeshRenderer* tip = AddShape(*cell, kCellTipName, PrimitiveType::Box, {0.0f, cellSize.y + 0.01f, 0.0f},
                                      {cellSize.x, 0.02f, cellSize.z}, kCellTipColor);
    // Built hidden; the cell shows its plain plate until the tip's node is activated.
    tip->node()->SetActive(false);
    cell->AddComponent<BattleGrid>();
  }

  Node* enemy = floor->CreateChild(fd.enemyName);
  enemy->SetLocalPosition(ToEng(fd.enemyLocalPosition));

  const GridLinePicture& gl = fd.gridLine;
  // A level without grid line names still gets named nodes, and the sprite below takes its name
  // from the picture node.
  Node* line = floor->CreateChild(fd.gridLineName.empty() ? "GridLine" : fd.gridLineName);
  Node* picture = line->CreateChild(gl.name.empty() ? "GridLinePicture" : gl.name);
  picture->SetLocalPosition(ToEng(gl.center));
  // Sprites lie in their XY plane: turned flat, facing up; rows run along the floor's x.
  picture->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  auto* sprite = picture->AddComponent<eng::SpriteRenderer>();
  sprite->sprite = picture->name();
  sprite->color = ToEng(gl.color);
  // After the tilt the sprite's height runs along the floor's z, so rows scale the x extent and
  // columns the z extent: 5 rows of 1.2 give a width of 6.
  sprite->size = {gl.cellSizeX * static_cast<float>(gl.rows), gl.cellSizeZ * static_cast<float>(gl.columns)};
  picture->AddComponent<GridLinePictureData>()->picture = gl;
}

// ---------------------------------------------------------------- road

void BuildSpline(Node& holder, const std::string& name, const std::vector<Vec3>& points) {
  // The control points are child nodes P0, P1 and so on in list order, not values on the
  // component. An empty list leaves a spline without points.
  Node* spline = holder.CreateChild(name);
  spline->AddComponent<eng::Spline>();
  for (size_t i = 0; i < points.size(); ++i) {
    // Appending, not "P" + text: GCC 12 raises a false -Wrestrict alarm on that form.
    std::string point = "P";
    point += std::to_string(i);
    spline->CreateChild(point)->SetLocalPosition(ToEng(points[i]));
  }
}

void BuildRoads(const LevelData& level, Node& root) {
  Node* roads = root.CreateChild(kRoadsName);
  BuildSpline(*roads, "Road", level.road);
  // The main road is "Road" and the extras count from 1, so extraSplines[0] becomes "Road1".
  for (size_t i = 0; i < level.extraSplines.size(); ++i) BuildSpline(*roads, "Road" + std::to_string(i + 1), level.extraSplines[i]);
}

// ---------------------------------------------------------------- runner objects

void BuildObstacle(const LevelObject& o, Node& n) {
  n.SetLayer(kObstacleLayer);
  const eng::Vec3 size = ToEng(o.size);
  AddBox(n, size, false);
  Node* look = n.CreateChild(kLookName);
  // Any shape other than "rock" is drawn as a box. The look has the collider's size and centre, so
  // what is seen matches what is hit.
  const PrimitiveType type = o.shape == "rock" ? PrimitiveType::Sphere : PrimitiveType::Box;
  AddShape(*look, "Body", type, {0.0f, size.y * 0.5f, 0.0f}, size, ToEng(o.color));
}

// Cage and key box: the captive holder first, four damage bars, the hit-point
// label (its parent is reset to local zero at wake, hence the anchor above it).
void BuildCage(const LevelObject& o, Node& n, bool keyBox) {
  n.SetLayer(kObstacleLayer);
  const eng::Vec3 size = ToEng(o.size);
  AddBox(n, size, false);
  n.CreateChild(kCageHolderName);

  Node* bars = n.CreateChild(kCageBarsName);
  // The bars float 0.2 above the roof and the label anchor 0.45 above it, which keeps the two
  // apart.
  bars->SetLocalPosition({0.0f, size.y + 0.2f, 0.0f});
  // Centres fall at -0.39, -0.13, 0.13 and 0.39. With a width of 0.22 that leaves gaps of 0.04 and
  // a row exactly 1 wide.
  for (int i = 0; i < 4; ++i)
    AddShape(*bars, "Bar" + std::to_string(i), PrimitiveType::Box, {-0.39f + 0.26f * static_cast<float>(i), 0.0f, 0.0f},
             {0.22f, 0.08f, 0.04f}, kBarColor);

  Node* anchor = n.CreateChild("HpAnchor");
  anchor->SetLocalPosition({0.0f, size.y + 0.45f, 0.0f});
  Node* canvas = AddWorldCanvas(*anchor, kCageHpCanvasName, eng::Vec3(0.0f), {1.2f, 0.4f});
  canvas->SetLocalPosition(eng::Vec3(0.0f));
  AddCanvasText(*canvas, kCageHpTextName, std::to_string(o.hp), 30, kWhite);

  Node* look = n.CreateChild(kLookName);
  const eng::Color color = keyBox ? kKeyBoxColor : kCageColor;
  // Posts are 0.1 thick, so moving their centres in by 0.05 keeps the outer faces flush with the
  // collider. A size.x of 2 gives hx 0.95.
  const float hx = size.x * 0.5f - 0.05f;
  const float hz = size.z * 0.5f - 0.05f;
  AddShape(*look, "Base", PrimitiveType::Box, {0.0f, 0.05f, 0.0f}, {size.x, 0.1f, size.z}, color);
  AddShape(*look, "Roof", PrimitiveType::Box, {0.0f, size.y - 0.05f, 0.0f}, {size.x, 0.1f, size.z}, color);
  // The rods go on with the same counter, so a cage has Post0 to Post3 and then Rod4 to Rod9.
  int post = 0;
  for (float x : {-hx, hx})
    for (float z : {-hz, hz})
      AddShape(*look, "Post" + std::to_string(post++), PrimitiveType::Box, {x, size.y * 0.5f, z}, {0.1f, size.y, 0.1f}, color);
  if (!keyBox) {
    // Bars across the front and the back, so the captive shows through.
    for (int i = 1; i <= 3; ++i) {
      // The three rods stand at the quarter points between the posts: for hx 0.95 at x -0.475, 0
      // and 0.475.
      const float x = -hx + 2.0f * hx * static_cast<float>(i) / 4.0f;
      for (float z : {-hz, hz})
        AddShape(*look, "Rod" + std::to_string(post++), PrimitiveType::Cylinder, {x, size.y * 0.5f, z},
                 {0.05f, size.y * 0.5f, 0.05f}, color);
    }
  } else {
    // At nine tenths of the size the crate stays inside the outer faces of the posts, base and
    // roof.
    AddShape(*look, "Crate", PrimitiveType::Box, {0.0f, size.y * 0.5f, 0.0f}, size * 0.9f, color);
  }
}

void BuildSlotMachine(const LevelObject& o, Node& n) {
  n.SetLayer(kObstacleLayer);
  const eng::Vec3 size = ToEng(o.size);
  AddBox(n, size, false);

  Node* machine = n.CreateChild(kSlotMachineBodyName);
  AddShape(*machine, "Body", PrimitiveType::Box, {0.0f, size.y * 0.5f, 0.0f}, size, {0.55f, 0.3f, 0.75f, 1.0f});
  Node* wheels = machine->CreateChild(kSlotWheelsName);
  wheels->SetLocalPosition({0.0f, size.y * 0.62f, -size.z * 0.5f - 0.02f});
  for (int i = 0; i < 3; ++i) {
    // Reels turn about their own x: the cylinder's axis is laid along x.
    Node* reel = wheels->CreateChild("Wheel" + std::to_string(i));
    reel->SetLocalPosition({(static_cast<float>(i) - 1.0f) * size.x * 0.3f, 0.0f, 0.0f});
    AddShape(*reel, "Reel", PrimitiveType::Cylinder, eng::Vec3(0.0f), {0.3f, size.x * 0.12f, 0.3f}, kWhite,
             {0.0f, 0.0f, 90.0f});
  }

  Node* awards = n.CreateChild(kSlotAwardsName);
  awards->SetLocalPosition({0.0f, size.y + 0.4f, 0.0f});
  const eng::Color prizeColors[] = {{0.3f, 0.9f, 1.0f, 1.0f}, {1.0f, 0.85f, 0.2f, 1.0f}, {1.0f, 0.4f, 0.7f, 1.0f}};
  const PrimitiveType prizeShapes[] = {PrimitiveType::Sphere, PrimitiveType::Box, PrimitiveType::Cone};
  for (int i = 0; i < 3; ++i) {
    eng::MeshRenderer* prize = AddShape(*awards, "Award" + std::to_string(i), prizeShapes[i], eng::Vec3(0.0f),
                                        eng::Vec3(0.45f), prizeColors[i]);
    prize->node()->SetActive(false);
  }

  auto addEffect = [&](Node& parent, const std::string& name, const eng::Color& color) {
    Node* e = parent.CreateChild(name);
    e->SetLocalPosition({0.0f, size.y, 0.0f});
    e->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // the cone points up
    auto* ps = e->AddComponent<eng::ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 0.5f;
    ps->startLifetime = 0.8f;
    ps->startSpeed = 4.0f;
    ps->startSize = 0.2f;
    ps->startColor = color;
    ps->rateOverTime = 0.0f;
    ps->bursts.push_back({0.0f, 30});
    ps->look = eng::ParticleLook::Glint;
    ps->gravity = 6.0f;
    ps->endSize = 0.4f;
  };
  Node* rewards = n.CreateChild(kSlotRewardEffectsName);
  addEffect(*rewards, "RewardEffect0", prizeColors[0]);
  addEffect(*rewards, "RewardEffect1", prizeColors[2]);
  addEffect(n, kSlotMoneyEffectName, prizeColors[1]);
}

void BuildGate(const LevelObject& o, Node& n) {
  const eng::Vec3 size = ToEng(o.size);
  // A trigger, unlike the boxes of obstacles, cages and slot machines: a gate reports being
  // entered and does not block the way.
  AddBox(n, size, true);

  // The label hangs 0.05 in front of the box on the negative z side, clear of the panel in the
  // middle.
  Node* label = AddWorldCanvas(n, kGateLabelName, {0.0f, size.y * 0.65f, -size.z * 0.5f - 0.05f}, {size.x, size.y * 0.5f});
  for (const char* picture : {"doublegun", "dualshot"}) {
    Node* p = label->CreateChild(picture);
    auto* rt = p->AddComponent<eng::RectTransform>();
    rt->SetSizeDelta({80.0f, 80.0f});
    rt->SetAnchoredPosition({0.0f, 15.0f});
    auto* img = p->AddComponent<eng::Image>();
    img->SetSprite(picture);
    img->raycastTarget = false;
    // Both pictures are built and the one named in the label is shown; any other name hides both.
    p->SetActive(o.label.picture == picture);
  }
  // The text depends on isDebuff alone. The node is built even when the number is hidden, so it
  // can be found and shown later.
  eng::Text* number = AddCanvasText(*label, "SkillAddNum", o.isDebuff ? "-1" : "+1", 48, kWhite);
  number->node()->SetActive(o.label.showNumber);
  Node* nameNode = label->CreateChild("SkillName");
  auto* rt = nameNode->AddComponent<eng::RectTransform>();
  // Anchored to the whole bottom edge with a width delta of 0, the name is as wide as the canvas
  // and 30 high.
  rt->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  rt->SetPivot({0.5f, 0.0f});
  rt->SetSizeDelta({0.0f, 30.0f});
  auto* name = nameNode->AddComponent<eng::Text>();
  name->fontSize = 26;
  name->alignment = eng::Text::Alignment::MiddleCenter;
  name->richText = false;
  name->raycastTarget = false;
  name->SetText(o.label.name);

  Node* look = n.CreateChild(kLookName);
  AddShape(*look, "Panel", PrimitiveType::Box, {0.0f, size.y * 0.5f, 0.0f}, {size.x, size.y, 0.05f},
           o.isDebuff ? kDebuffColor : kBuffColor);
  for (float x : {-size.x * 0.5f, size.x * 0.5f})
    AddShape(*look, x < 0 ? "PostLeft" : "PostRight", PrimitiveType::Box, {x, size.y * 0.5f, 0.0f}, {0.1f, size.y, 0.1f},
             kWhite);
}

void BuildTrigger(const LevelObject& o, Node& n, bool finishLine, float roadWidth) {
  const eng::Vec3 size = ToEng(o.size);
  AddBox(n, size, true);
  if (finishLine) {
    // The line is painted across the road, not across the (wider) trigger.
    Node* look = n.CreateChild(kLookName);
    AddShape(*look, "Line", PrimitiveType::Box, {0.0f, 0.01f, 0.0f}, {std::min(size.x, roadWidth), 0.02f, 0.5f}, kWhite);
  }
}

// The plates are laid by InsRemoveOne from this prototype; the prototype itself stays hidden.
// The row is shortened to end before the board's ground, so no plate shows among the units.
void BuildPlates(const LevelData& level, const LevelObject& o, Node& n) {
  n.SetLocalScale({1.0f, 1.0f, std::max(0.01f, PlateRowScale(level, o))});
  Node* plate = n.CreateChild(kPlatePrototypeName);
  plate->SetActive(false);
  auto* c = plate->AddComponent<eng::BoxCollider>();
  c->SetSize({1.0f, 0.1f, 1.0f});
  c->SetTrigger(true);
  Node* canvas = AddWorldCanvas(*plate, "Canvas", {0.0f, 0.06f, 0.0f}, {1.0f, 1.0f});
  canvas->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  AddCanvasText(*canvas, "Value", "", 40, kWhite);
  Node* look = plate->CreateChild(kLookName);
  AddShape(*look, "Slab", PrimitiveType::Box, {0.0f, 0.025f, 0.0f}, {1.0f, 0.05f, 1.0f}, {0.95f, 0.75f, 0.2f, 1.0f});
}

void BuildDecoration(const LevelObject& o, Node& n) {
  // One factor scales the whole decoration, so the sizes below are those at scale 1. No collider
  // is added, so decorations do not block anything.
  n.SetLocalScale(eng::Vec3(o.scale));
  Node* look = n.CreateChild(kLookName);
  if (o.shape == "tree") {
    AddShape(*look, "Trunk", PrimitiveType::Cylinder, {0.0f, 0.6f, 0.0f}, {0.25f, 0.6f, 0.25f}, {0.45f, 0.3f, 0.18f, 1.0f});
    AddShape(*look, "Crown", PrimitiveType::Cone, {0.0f, 2.0f, 0.0f}, {1.3f, 1.8f, 1.3f}, {0.2f, 0.5f, 0.22f, 1.0f});
  } else if (o.shape == "fern") {
    // The fronds share a base and lean 25 degrees, turned to 0, 120 and 240 degrees.
    for (int i = 0; i < 3; ++i)
      AddShape(*look, "Frond" + std::to_string(i), PrimitiveType::Cone, {0.0f, 0.35f, 0.0f}, {0.25f, 0.8f, 0.25f},
               {0.3f, 0.65f, 0.25f, 1.0f}, {25.0f, 120.0f * static_cast<float>(i), 0.0f});
  } else if (o.shape == "crystal") {
    AddShape(*look, "Crystal", PrimitiveType::Cone, {0.0f, 0.5f, 0.0f}, {0.5f, 1.0f, 0.5f}, {0.45f, 0.85f, 1.0f, 1.0f});
    AddShape(*look, "Shard", PrimitiveType::Cone, {0.25f, 0.3f, 0.1f}, {0.25f, 0.6f, 0.25f}, {0.6f, 0.5f, 1.0f, 1.0f},
             {0.0f, 0.0f, -25.0f});
  } else {
    // Every shape name not matched above ends up as a rock.
    AddShape(*look, "Rock", PrimitiveType::Sphere, {0.0f, 0.3f, 0.0f}, {1.0f, 0.7f, 0.9f}, {0.5f, 0.5f, 0.48f, 1.0f});
  }
}

void BuildTrack(const LevelData& level, Node& root) {
  Node* track = root.CreateChild(kTrackName);
  const float roadWidth = 2.0f * (level.laneHalfWidth + kRoadMargin);
  for (const LevelObject& o : level.objects) {
    Node* n = track->CreateChild(o.name);
    n->SetLocalPosition(ToEng(o.position));
    n->SetLocalEulerAngles({0.0f, o.yaw, 0.0f});
    n->AddComponent<LevelObjectData>()->object = o;
    // What stands on the road casts a soft shadow there.
    switch (o.type) {
      case LevelObjectType::Obstacle:
      case LevelObjectType::Cage:
      case LevelObjectType::KeyBox:
      case LevelObjectType::SlotMachine:
        n->AddComponent<eng::BlobShadow>()->radius = 0.6f * std::max(o.size.x, o.size.z);
        break;
      default: break;
    }
    switch (o.type) {
      case LevelObjectType::Obstacle: BuildObstacle(o, *n); break;
      case LevelObjectType::Cage: BuildCage(o, *n, false); break;
      case LevelObjectType::KeyBox: BuildCage(o, *n, true); break;
      case LevelObjectType::SlotMachine: BuildSlotMachine(o, *n); break;
      case LevelObjectType::Gate: BuildGate(o, *n); break;
      case LevelObjectType::TurnTrigger: BuildTrigger(o, *n, false, roadWidth); break;
      case LevelObjectType::EndTrigger: BuildTrigger(o, *n, true, roadWidth); break;
      case LevelObjectType::Plates: BuildPlates(level, o, *n); break;
      case LevelObjectType::Decoration: BuildDecoration(o, *n); break;
    }
  }
}

// ---------------------------------------------------------------- scenery

void BuildScenery(const LevelData& level, Node& root) {
  Node* scenery = root.CreateChild(kSceneryName);
  Node* road = scenery->CreateChild("RoadSurface");
  const float width = 2.0f * (level.laneHalfWidth + kRoadMargin);
  for (size_t i = 0; i + 1 < level.road.size(); ++i) {
    const eng::Vec3 a = ToEng(level.road[i]);
    const eng::Vec3 b = ToEng(level.road[i + 1]);
    const eng::Vec3 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.z * d.z);
    if (length <= 0.0f) continue;
    const float yaw = std::atan2(d.x, d.z) * 57.29578f;
    // A little overlap hides the seams at the bends.
    AddShape(*road, "Segment" + std::to_string(i), PrimitiveType::Box,
             {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f - kSurfaceThickness * 0.5f, (a.z + b.z) * 0.5f},
             {width, kSurfaceThickness, length + width * 0.2f}, kRoadColor, {0.0f, yaw, 0.0f});
  }

  // The board's ground: coins that dead enemies drop land on it.
  const FloorData& fd = level.floor;
  Node* ground = scenery->CreateChild("BoardGround");
  ground->SetLocalPosition(ToEng(fd.position));
  ground->SetLocalEulerAngles({0.0f, fd.yaw, 0.0f});
  const eng::Vec3 groundSize{FloorArea::kSizeX, kSurfaceThickness, FloorArea::kSizeZ};
  const eng::Vec3 groundCenter{FloorArea::kCentreX, -kSurfaceThickness * 0.5f, 0.0f};
  auto* c = ground->AddComponent<eng::BoxCollider>();
  c->SetSize(groundSize);
  c->SetCenter(groundCenter);
  AddShape(*ground, "Surface", PrimitiveType::Box, groundCenter, groundSize, kGroundColor);
}

void BuildFromFile(int index, Node& root) {
  std::vector<ContentProblem> problems;
  std::optional<LevelData> level = LoadLevelByIndex(ContentDir(), index, &problems);
  // Problems are logged even when a level comes back, because a faulty field takes a fallback and
  // does not stop the load.
  for (const ContentProblem& p : problems) eng::Log::Warning(ToString(p));
  // This is reached when the file cannot be opened or does not hold a JSON object.
  if (!level) {
    eng::Log::Error(eng::Str("level file ", LevelFileName(index), " cannot be read: the level stays empty"));
    return;
  }
  BuildLevelTemplate(*level, root);
}

}  // namespace

void BuildLevelTemplate(const LevelData& level, Node& root) {
  root.SetName(level.name);
  auto* layout = root.AddComponent<LevelLayoutData>();
  layout->name = level.name;
  layout->index = level.index;
  layout->levelId = level.levelId;
  layout->laneHalfWidth = level.laneHalfWidth;
  layout->boardCamera = level.boardCamera;

  BuildFloor(level.floor, root);
  BuildRoads(level, root);
  BuildTrack(level, root);
  BuildScenery(level, root);
  // Called after the floor, roads, track and scenery, so it receives a finished tree; keep new
  // parts above it.
  AttachRunnerComponents(level, root);
  root.AddComponent<LevelInfo>()->LevelID = level.levelId;
}

void RegisterLevelLayoutTemplates() {
  // The index is captured by value because the builder runs after this loop has ended. Paths count
  // from 1 and indices from 0: i = 6 registers "BLevel/BLevel7" and reads level file 7.
  for (int i = 0; i < kLevelCount; ++i)
    eng::Resources::Register("BLevel/BLevel" + std::to_string(i + 1), [i](Node& root) { BuildFromFile(i, root); });
}

// ---------------------------------------------------------------- lookups

std::vector<eng::Spline*> LevelRoadSplines(const Node& levelRoot) {
  // The pointers belong to the nodes under levelRoot and must not outlive them. A level that
  // failed to load has no roads node and gives an empty list.
  std::vector<eng::Spline*> out;
  const Node* roads = levelRoot.Find(kRoadsName);
  if (roads == nullptr) return out;
  for (const auto& child : roads->children())
    if (auto* s = child->GetComponent<eng::Spline>()) out.push_back(s);
  return out;
}

std::vector<LevelObjectData*> LevelTrackObjects(const Node& levelRoot) {
  std::vector<LevelObjectData*> out;
  const Node* track = levelRoot.Find(kTrackName);
  if (track == nullptr) return out;
  // Direct children alone are looked at, which is where BuildTrack puts the records.
  for (const auto& child : track->children())
    if (auto* d = child->GetComponent<LevelObjectData>()) out.push_back(d);
  return out;
}

}  // namespace content
