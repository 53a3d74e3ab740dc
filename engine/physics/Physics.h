// Physics: colliders, rigid bodies, triggers and queries (see PhysicsWorld.h
// for the step and the trigger rules).
#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsShapes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/core/Ray.h"
#include "engine/physics/Rigidbody.h"
