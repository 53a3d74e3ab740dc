// The dinosaur record the rewards hand around: the kind record carried by the
// root of a "FlyDinosaur"n / "Dinosaur"n template (its level, kind and photo).
#pragma once

#include "content/TemplateData.h"

using RewardDinosaurRecord = content::DinosaurKindData;
