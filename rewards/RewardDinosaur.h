// The dinosaur record the rewards hand around: the unit component on the root
// of a "FlyDinosaur"n template (its level, kind and photo).
#pragma once

#include "merge/Dinosaur.h"

using RewardDinosaurRecord = Dinosaur;
