/*
 * Caches the animator on which ShowRider later plays the mount's walk.
 */
#include "runner/Rider.h"

void Rider::Awake() { anim = node()->GetComponent<eng::Animator>(); }
