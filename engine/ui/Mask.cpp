#include "engine/ui/Mask.h"

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Mask::Awake() { node()->GetOrAddComponent<RectTransform>()->Attach(this); }

}  // namespace eng
