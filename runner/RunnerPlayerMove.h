// PlayerControl::RunnerPlayerMove: the hero of the runner act. A child of the
// run-control object that the road follower carries; steers sideways by
// swipes inside that frame, shows one of the hero models with its gun, rides
// the mount the freed dinosaurs choose and moves the main camera (home pose,
// running pose, swings at turns, the road's end and the flight to the board).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/motion/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/render/Particles.h"
#include "engine/scene/Scheduler.h"
#include "foundation/Singleton.h"
#include "runner/PlayerMods.h"
#include "runner/Rider.h"
#include "runner/WeaponController.h"

namespace PlayerControl {

class RunnerPlayerMove : public Singleton<RunnerPlayerMove> {
 public:
  static constexpr float kDefaultSpeed = 0.4f;        // share of the screen width a full-lane swipe covers
  static constexpr float kSlideDeadZone = 0.5f;       // pixels per frame (smoothed) that do not steer
  static constexpr float kMaxStep = 0.2f;             // world units per frame at most
  static constexpr float kSlideSmoothing = 15.0f;     // per second
  static constexpr float kTurnSwingSeconds = 0.6f;
  static constexpr float kTurnReturnDelay = 1.8f;     // seconds of game time before the swing returns
  static constexpr float kTurnSideShift = 2.0f;       // world units
  static constexpr float kTurnYaw = 20.0f;            // degrees
  static constexpr float kTurnFovGrow = 10.0f;        // degrees
  static constexpr float kEndMoveSeconds = 1.0f;
  static constexpr float kBoardFov = 75.0f;           // degrees

  // Every hero model under the hero (scene).
  std::vector<eng::Handle<PlayerMods>> allMods;
  // The model of the default skin (scene).
  eng::Handle<PlayerMods> defaultMod;
  // The model in use.
  eng::Handle<PlayerMods> currentMod;
  // The gun driver on the hero.
  eng::Handle<WeaponController> weaponController;
  // Played when a model change asks for it.
  eng::Handle<eng::ParticleSystem> changeModEffect;
  // Played by a gun upgrade.
  eng::Handle<eng::ParticleSystem> upgradeEffect;
  // Parent of all mount models (scene).
  eng::Handle<eng::Node> Rider;
  // The mounts, from the children of Rider in child order; entry n stands for level n.
  std::vector<eng::Handle<::Rider>> allRiders;
  // The current mount, or none.
  eng::Handle<::Rider> currentRider;
  // Set to 0 by Init; nothing else reads it.
  int nextRiderLevel = 0;
  // The current model's animator.
  eng::Handle<eng::Animator> anm;
  // Parent of the model's body.
  eng::Handle<eng::Node> bodyParent;
  // The body's local position and rotation, recorded from the current model.
  eng::Vec3 bodyLocalPos{0.0f};
  eng::Quat bodyLocalRot{1.0f, 0.0f, 0.0f, 0.0f};
  // Half width of the lane band, world units (scene).
  float widthLimit = 2.0f;
  // Swipe sensitivity divisor.
  float speed = kDefaultSpeed;
  // Pointer x of the previous frame and of this frame, pixels.
  float _downPos = 0.0f;
  float _nowPos = 0.0f;
  // widthLimit / (speed x screen width in pixels): world units per pixel.
  float _proportion = 0.0f;
  // Smoothed pointer movement per frame, pixels.
  float _slideDir = 0.0f;
  // The hero's first child.
  eng::Handle<eng::Node> _render;
  // The main camera.
  eng::Handle<eng::Camera> mainCam;
  // The camera's running pose: local position and rotation, field of view (degrees), parent.
  eng::Vec3 startCamPos{0.0f};
  eng::Quat startCamRot{1.0f, 0.0f, 0.0f, 0.0f};
  float startCamFOV = 60.0f;
  eng::Handle<eng::Node> startCamParent;
  std::string WalkString = "Walk";
  std::string RideString = "Ride";
  // The camera pose over the merge board.
  eng::Handle<eng::Node> endCamPoint;
  // The camera that shows the hero in the skin shop.
  eng::Handle<eng::Camera> playerUICam;
  // Freed dinosaurs still moving onto the hero to become its mount.
  std::vector<eng::Handle<eng::Node>> goingRiderList;
  // Steering locked.
  bool closeMove = false;
  // The body follows the mount's ride point.
  bool isRide = false;
  // Not used.
  int riderIndex = 0;

  // Registers; records the first child, the swipe scale, the body pose and the camera.
  void Awake() override;
  // Collects the mounts, records the running camera pose, puts the camera home, wears the chosen model.
  void Start() override;
  // Steering and the ride height.
  void Update() override;
  // Forgets the pending turn-swing return.
  void OnDestroy() override;

  // No swipe carried over; the pointer where it is now is where steering starts
  // from (the press that starts a run is its reference).
  void ResetSteering();
  // Switches the hero model.
  void ChangeMod(PlayerMods* mod, bool isPlayEffect);
  // Hero back to the middle of the road.
  void ToMid();
  // Body pose restored, mount dropped, gun reset and stopped.
  void Init();
  // Every mount model hidden.
  void HideAllRider();
  // Locks or unlocks steering; the body stops following the mount.
  void CloseMove(bool close);
  // Chooses the mount for a freed dinosaur of this level.
  void GetRide(int level);
  // Shows the chosen mount and seats the hero on it.
  void ShowRider();
  // Camera to the home pose at once.
  void ResetCamToGame1();
  // Camera swing at a turn.
  void ChangeCamera(bool isLeft);
  // Camera move at the road's end.
  void CamEndPreChange();
  // Camera flight to the board; action runs on arrival.
  void ChangeCamToBattlePart(float posTime, float rotTime, float fovTime, std::function<void()> action);

  // True while a turn swing's return is waiting (tests).
  bool turnReturnPending() const;

  const char* TypeName() const override { return "PlayerControl.RunnerPlayerMove"; }

 private:
  void PlaceBodyOnRidePoint();
  eng::Node* RidePointOf(::Rider* r) const;
  void CancelTurnReturn();
  std::vector<eng::Scheduler::Id> turnReturns_;  // pending returns of turn swings
};

}  // namespace PlayerControl
