// The engine: our own small stand-in for the 3D engine the game is written
// for. Headless and deterministic; the desktop front end (app/) draws it.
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
// COMPONENT LIFECYCLE: see Component.h. Awake runs at once when a component is
// added to an object active in the hierarchy (so objects spawned inside an
// Awake wake inside it); objects that load together (a scene, an instantiated
// template) wake after the whole tree exists, sorted by World::SetWakeOrder.
// Start runs in step 3 of a later frame than the call that made the
// component, so its creator can set it up first.
//
// TIME: game time = real frame time x time scale; at time scale 0 game-time
// waits stop, real-time ones go on. A frame's real time counts for at most
// 1/3 s of game time (x time scale; the literal 1.0 / 3.0 in World::Step), so
// after a stall one frame runs at most 17 fixed steps at time scale 1; the
// unscaled times keep the whole real time. Headless worlds use a ManualClock
// and a fixed 1/60 s frame, so tests are fast and repeatable.
#pragma once

#include "engine/Animator.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Harness.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Particles.h"
#include "engine/Physics.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Scheduler.h"
#include "engine/Spline.h"
#include "engine/SplineFollower.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "engine/Vibration.h"
#include "engine/World.h"
