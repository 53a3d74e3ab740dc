// Physics: colliders, rigid bodies, triggers and queries (see PhysicsWorld.h
// for the step and the trigger rules).
#pragma once

#include "engine/Collider.h"
#include "engine/PhysicsShapes.h"
#include "engine/PhysicsWorld.h"
#include "engine/Ray.h"
#include "engine/Rigidbody.h"
