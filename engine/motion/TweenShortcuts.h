// tween::: the calls that start tweens and sequences, and kill them.
//
// Values through a getter and a setter (float, int, 2D, 3D and 4D vectors,
// colours as 4D vectors, rotations), so other modules add one-line shortcuts
// for their own properties. Each is made with the object (or component) it
// writes into: it ends, silently, when that object is destroyed, and killing
// the object's tweens ends it. Object shortcuts (move, rotate, look-at, scale,
// punch, shake, jump, path) target the object they move; TweenTargets.h has
// the component ones (alpha, colours, field of view).
//
// Every call returns at once; the tween first moves in the tween phase of the
// frame (see TweenManager.h for the exact timing). Shortcuts use the world of
// their object, the others the current world. Depends on Node, World and the
// rest of the tween library.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/motion/TweenHandle.h"
#include "engine/motion/TweenManager.h"
#include "engine/motion/TweenSequence.h"

namespace eng {

// How a rotation to Euler angles turns: each angle the shortest way (at most
// 180 degrees), or by the whole difference of the angles, so that a target of
// 360 x 5 + a really turns five times and more.
enum class RotateMode { Fast, FullDifference };

// How a path tween joins its points: straight lines, or a smooth curve through them.
enum class PathType { Linear, CatmullRom };

namespace tween {

// The object or component a value tween writes into (never none: a tween of
// none warns and runs nothing).
struct Into {
  Into(Node* n) : node(n) {}
  Into(Component* c) : component(c) {}
  Node* node = nullptr;
  Component* component = nullptr;
};

// ---- values through a getter and a setter ----
// Tweens the value from what `get` reads at the start to `end` over `duration` seconds.
Tween To(Into target, std::function<float()> get, std::function<void(float)> set, float end, float duration);
// Integer values are rounded to the nearest.
Tween To(Into target, std::function<int()> get, std::function<void(int)> set, int end, float duration);
Tween To(Into target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
Tween To(Into target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
// Colours (red, green, blue, alpha) and other 4D values.
Tween To(Into target, std::function<Vec4()> get, std::function<void(Vec4)> set, Vec4 end, float duration);
// Rotations, the shortest way.
Tween To(Into target, std::function<Quat()> get, std::function<void(Quat)> set, Quat end, float duration);
// Tweens only the alpha of a colour; red, green and blue are read afresh each
// frame, so changes made to them meanwhile are kept.
Tween Fade(Into target, std::function<Vec4()> get, std::function<void(Vec4)> set, float alpha, float duration);
// A tween that writes nothing, in the current world: a timer for its
// completion that no object's destruction ends.
Tween Wait(float duration);

// ---- object shortcuts ----
// World position; the single-axis forms leave the other axes as they are each frame.
Tween Move(Node* node, Vec3 end, float duration);
Tween MoveX(Node* node, float end, float duration);
Tween MoveY(Node* node, float end, float duration);
Tween MoveZ(Node* node, float end, float duration);
// Local position.
Tween LocalMove(Node* node, Vec3 end, float duration);
Tween LocalMoveX(Node* node, float end, float duration);
Tween LocalMoveY(Node* node, float end, float duration);
Tween LocalMoveZ(Node* node, float end, float duration);
// World rotation to Euler angles in degrees (relative: by them). Speed-based
// rotations count degrees of the largest angle change per second.
Tween Rotate(Node* node, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
// World rotation to a rotation, the shortest way.
Tween Rotate(Node* node, Quat end, float duration);
// Local rotation, as Rotate.
Tween LocalRotate(Node* node, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Node* node, Quat end, float duration);
// Turns the object, the shortest way, until its forward points at a world point
// (the direction is taken when the tween starts).
Tween LookAt(Node* node, Vec3 point, float duration, Vec3 up = Vec3(0.0f, 1.0f, 0.0f));
// Local scale, uniform or per axis.
Tween Scale(Node* node, float end, float duration);
Tween Scale(Node* node, Vec3 end, float duration);
// Swings the local position (or scale) out by `punch` and back, `vibrato`
// swings per second (at least two), the swings dying away to the start value;
// elasticity in [0, 1] scales how far it swings past the start. Ignores the ease.
Tween PunchPosition(Node* node, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween PunchScale(Node* node, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
// Shakes the local scale by up to `strength` per axis in random directions,
// `vibrato` shakes per second (at least two), each direction up to
// `randomness` degrees off the reverse of the last; with fadeOut the shakes
// die away. Ends on the start value; ignores the ease.
Tween ShakeScale(Node* node, float duration, Vec3 strength, int vibrato = 10, float randomness = 90.0f,
                 bool fadeOut = true);
Tween ShakeScale(Node* node, float duration, float strength = 1.0f, int vibrato = 10,
                 float randomness = 90.0f, bool fadeOut = true);
// Moves to a world position in `jumps` hops of height `power` (world units);
// the ease applies to the travel, the hops follow time.
Tween Jump(Node* node, Vec3 end, float power, int jumps, float duration);
// Moves through world points from where the object is, at even speed along the way.
Tween Path(Node* node, std::vector<Vec3> points, float duration, PathType type = PathType::Linear);

// ---- sequences ----
// An empty sequence in the current world.
Sequence NewSequence();

// ---- control (current world) ----
// Kills the tweens whose target is this object; with complete they first jump
// to their end values and run their completions. Returns how many.
int Kill(Node* target, bool complete = false);
int Kill(Component* target, bool complete = false);
int Kill(Life* target, bool complete = false);
// Kills the tweens with this id.
int KillById(std::string_view id, bool complete = false);
int KillById(int id, bool complete = false);
// Kills every tween and sequence.
int KillAll(bool complete = false);
// Sizes the tween library for this many live tweens and sequences.
void SetCapacity(int tweens, int sequences);

}  // namespace tween
}  // namespace eng
