/*
 * Asks the world on Awake to keep this component's node alive.
 */
#include "foundation/DontDestroyBehaviour.h"

#include "engine/World.h"

void DontDestroyBehaviour::Awake() { world().KeepAlive(node()); }
