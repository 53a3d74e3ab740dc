#include "foundation/DontDestroyBehaviour.h"

#include "engine/scene/World.h"

void DontDestroyBehaviour::Awake() { world().KeepAlive(node()); }
