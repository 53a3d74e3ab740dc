#include "runner/ObsRotateSelf.h"

#include "engine/scene/Node.h"

void ObsRotateSelf::Update() {
  node()->SetLocalEulerAngles({0.0f, node()->localEulerAngles().y + 1.0f, 0.0f});
}
