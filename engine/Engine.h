// The engine: our own small stand-in for the 3D engine the game is written
// for. Headless and deterministic; the desktop front end (app/) draws it.
//
// THE FOLDERS, bottom up (each has a README of what it holds and may use):
//   core/     handles, type ids, log, time, random numbers, the preferences
//             store, file replacement, events, the app, input, Ray, Picture;
//   scene/    World (the frame below), Node, Component, Camera, Resources,
//             Scheduler and Routine, Harness; uses core/ only;
//   physics/, render/, audio/, ui/   on core/ and scene/;
//   motion/   tweens, splines, the animator; its tween shortcuts also reach
//             render/ and ui/.
//
// THE FRAME (World::Step), in this order every frame:
//   1. input sampled (pointer down/up/held, position, keys); Input systems;
//   2. zero or more fixed steps of Time::fixedDeltaTime (0.02 s) game time:
//      FixedUpdate, then the FixedStep systems (physics integration, trigger
//      enter/stay/exit). At most 20 fixed steps run in one frame (the loop's
//      guard in World::Step); game time past them stays in the accumulator
//      for the next frames;
//   3. Start for components that have not started, then Update;
//   4. timed calls, calls by name and routines that are due (Scheduler);
//   5. tweens (game-time and independent ones), then animators;
//   6. LateUpdate;
//   7. drawing (front end only), then end-of-frame waits and frame calls;
//   8. objects destroyed this frame are removed; a requested scene load runs.
//
// COMPONENT LIFECYCLE: see scene/Component.h. Awake runs at once when a
// component is added to an object active in the hierarchy (so objects spawned
// inside an Awake wake inside it); objects that load together (a scene, an
// instantiated template) wake after the whole tree exists, sorted by
// World::SetWakeOrder. Start runs in step 3 of a later frame than the call
// that made the component, so its creator can set it up first.
//
// TIME: game time = real frame time x time scale; at time scale 0 game-time
// waits stop, real-time ones go on. A frame's real time counts for at most
// 1/3 s of game time (x time scale; the literal 1.0 / 3.0 in World::Step), so
// after a stall one frame runs at most 17 fixed steps at time scale 1; the
// unscaled times keep the whole real time. Headless worlds use a ManualClock
// and a fixed 1/60 s frame, so tests are fast and repeatable.
#pragma once

#include "engine/motion/Animator.h"
#include "engine/core/App.h"
#include "engine/scene/Camera.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Harness.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/render/Particles.h"
#include "engine/physics/Physics.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scheduler.h"
#include "engine/motion/Spline.h"
#include "engine/motion/SplineFollower.h"
#include "engine/core/Time.h"
#include "engine/motion/Tween.h"
#include "engine/ui/UI.h"
#include "engine/audio/Vibration.h"
#include "engine/scene/World.h"
