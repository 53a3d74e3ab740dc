// Data components that the content templates carry, so the game components
// that come later (the line-up, the road hand-over, cages, gates, slot
// machines, battle units) can read what the data files say without the
// templates changing. Each is a plain copy of the parsed record; none has
// behaviour.
//
// Where things are in a level template ("BLevel/BLevel7"), root named "BLevel7":
//   LevelLayoutData                      on the root
//   "floor"                              child 0 (LevelManager finds it by name)
//     child 0 "Grids": the cells "Grid0".. in free-cell order; each on layer 10
//       with BattleGrid and a BoxCollider, child 0 "Plate" (its MeshRenderer's
//       material colour has the alpha the board fades), child "tip" (hidden)
//     child 1 "Enemy": the holder of the line-up's units (empty)
//     child 2 "GridLine": child 0 "GridLinePicture" with a SpriteRenderer
//       lying on the floor and GridLinePictureData
//   "Roads"                              child 1: one node per spline, in order
//     "Road" (eng::Spline; children "P0".."Pn", the last one next to the board),
//     then "Road1".. for the extra splines
//   "Track"                              child 2: one node per runner object, in
//     file order, named as in the file ("Cage3"), each with LevelObjectData;
//     see the kCage*/kGate*/kSlot* names below for their sub-objects
//   "Scenery"                            child 3: road surface and ground (no data)
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/DinosaurKinds.h"
#include "content/LevelData.h"
#include "engine/scene/Component.h"
#include "foundation/PhysicsLayers.h"

namespace eng {
class Node;
class Spline;
}  // namespace eng

namespace content {

// The physics layers the content puts objects on (foundation/PhysicsLayers.h).
using ::kCellLayer;
using ::kHeroLayer;
using ::kObstacleLayer;

// Children of a level template's root, by index.
inline constexpr int kFloorChild = 0;
inline constexpr int kRoadsChild = 1;
inline constexpr int kTrackChild = 2;
inline constexpr int kSceneryChild = 3;

inline constexpr const char* kRoadsName = "Roads";
inline constexpr const char* kTrackName = "Track";
inline constexpr const char* kSceneryName = "Scenery";
inline constexpr const char* kCellHolderName = "Grids";
inline constexpr const char* kCellPlateName = "Plate";   // a cell's first child
inline constexpr const char* kCellTipName = "tip";

// Cage and key box (ObsControl): first child holds the captive (empty in the
// template); "under" holds exactly four damage bars; the hit-point text sits
// on a world canvas.
inline constexpr const char* kCageHolderName = "Holder";
inline constexpr const char* kCageBarsName = "under";
inline constexpr const char* kCageHpCanvasName = "HpCanvas";
inline constexpr const char* kCageHpTextName = "HpText";  // child 0 of the canvas
// Gate (Buff): the label under the first child, a world canvas.
inline constexpr const char* kGateLabelName = "Label";
// Slot machine (SlotMachines).
inline constexpr const char* kSlotMachineBodyName = "machine";
inline constexpr const char* kSlotWheelsName = "wheels";    // reels "Wheel0".. are its children
inline constexpr const char* kSlotAwardsName = "awards";    // prizes, hidden
inline constexpr const char* kSlotRewardEffectsName = "rewardEffects";  // particle systems, its children
inline constexpr const char* kSlotMoneyEffectName = "moneyEffect";
// Plates (InsRemoveOne): the plate prototype, inactive, under the plates object;
// its first child's first child carries the value text.
inline constexpr const char* kPlatePrototypeName = "RemoveOnePlate";
// A visual-only child that any runner object may carry.
inline constexpr const char* kLookName = "Look";

// On a level template's root.
class LevelLayoutData : public eng::Component {
 public:
  std::string name;            // "BLevel7"
  int index = 0;               // level index (file number - 1)
  int levelId = 0;             // LevelInfo::LevelID: the line-up table element
  float laneHalfWidth = 2.0f;  // the scene's RunnerPlayerMove::widthLimit must equal it
  BoardCamera boardCamera;     // suggested camera pose over the board
  const char* TypeName() const override { return "LevelLayoutData"; }
};

// On every object of "Track": the record it was built from.
class LevelObjectData : public eng::Component {
 public:
  LevelObject object;
  const char* TypeName() const override { return "LevelObjectData"; }
};

// On the grid-line picture: how to draw it (a procedural sprite).
class GridLinePictureData : public eng::Component {
 public:
  GridLinePicture picture;
  const char* TypeName() const override { return "GridLinePictureData"; }
};

// On every "Dinosaur"n / "FlyDinosaur"n template's root: the kind's record.
// Children: "Model" (the look, a few meshes baked from the kind's shapes; its
// first SkinnedMeshRenderer is the body the death greys; "Wing..." children
// are the wings), "LifeBarHolder" (world canvas) with child "lifeBar" (the
// filled image), and for fire dragons "FireBallPoint".
class DinosaurKindData : public eng::Component {
 public:
  DinosaurKindData() : DinosaurKindData(DinosaurKind{}) {}
  explicit DinosaurKindData(const DinosaurKind& k) : shared_(std::make_shared<const DinosaurKind>(k)), kind(*shared_) {}

 private:
  // The record itself, shared by the template and every copy of it (it never
  // changes after the template is built, so copies need not copy it).
  std::shared_ptr<const DinosaurKind> shared_;

 public:
  const DinosaurKind& kind;
  std::string fireBallTemplate;  // resource path of the fireball ("" for ground kinds)
  const char* TypeName() const override { return "DinosaurKindData"; }
};

inline constexpr const char* kDinosaurModelName = "Model";
inline constexpr const char* kLifeBarHolderName = "LifeBarHolder";
inline constexpr const char* kLifeBarName = "lifeBar";
inline constexpr const char* kFireBallPointName = "FireBallPoint";
// Children of "Model" whose names begin so are wings: DinosaurMotion beats them.
inline constexpr const char* kWingPrefix = "Wing";

// On the fireball template's root.
class FireBallTemplateData : public eng::Component {
 public:
  float speed = 5.0f;
  float radius = 1.0f;
  const char* TypeName() const override { return "FireBallTemplateData"; }
};

// The road splines of a level object (template or instance), in order: what
// LevelCurvy::lines holds. Empty when the object is not a level.
std::vector<eng::Spline*> LevelRoadSplines(const eng::Node& levelRoot);
// Every runner object of a level object, in file order.
std::vector<LevelObjectData*> LevelTrackObjects(const eng::Node& levelRoot);

}  // namespace content
