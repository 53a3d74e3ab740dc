// Rotate: a looping decoration animator: turns its object steadily about one
// axis, optionally swings the turn back and forth, and optionally pulses its
// scale along chosen axes. All settings are scene data.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class Rotate : public eng::Component {
 public:
  enum class RoteType { X = 0, Y = 1, Z = 2 };
  enum class ScaleType { X = 0, Y = 1, Z = 2, XY = 3, XZ = 4, YZ = 5, XYZ = 6 };

  bool isRotate = false;
  bool isYoyo = false;
  float rotatePower = 0.0f;   // degrees of the back-and-forth swing
  float rotateSpeed = 0.0f;   // degrees per second of game time
  RoteType roteType = RoteType::X;
  eng::Vec3 roteAxis{1.0f, 0.0f, 0.0f};  // from roteType, at start
  bool isScalingTransform = false;
  ScaleType scaleType = ScaleType::X;
  float scalePower = 1.0f;
  float scaleOneceTime = 0.4f;  // seconds of game time, one way
  eng::Vec3 startScale{1.0f};        // the local scale at start
  eng::Vec3 scalingLimitVec{1.0f};   // the start scale on the chosen axes, 1 on the others

  // Takes the start pose and starts the endless scale pulse and swing.
  void Start() override;
  // Turns the object about its axis.
  void Update() override;

  // The scale pulse's base: the start scale's components on the axes named by the type, 1 on the others.
  static eng::Vec3 ScalingLimit(ScaleType type, eng::Vec3 start);

  const char* TypeName() const override { return "Rotate"; }
};
