#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "runner/InsRemoveOne.h"

#include <sstream>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "runner/RemoveOne.h"

namespace {

// A single-precision value as its usual text: 7 significant digits, trailing
// zeros dropped ("1.2", "1.4", "11.4"; a few sums show their float error, "5.400001").
std::string FloatText(float v) {
  std::ostringstream s;
  s.precision(7);
  s << v;
  return s.str();
}

}  // namespace

void InsRemoveOne::Awake() {
  eng::Node* proto = removeOnePF.get();
  if (!proto || laid_) return;
  laid_ = true;
  for (int i = 0; i < kPlateCount; ++i) {
    eng::Node* plate = world().Instantiate(proto, node());
    if (!plate) continue;
    plate->SetActive(true);
    plate->SetLocalPosition({0.0f, 0.0f, kRowLength / 5.0f * static_cast<float>(i)});
    plate->SetLocalScale({0.8f, 1.0f, 0.2f});
    if (!plate->GetComponent<RemoveOne>()) plate->AddComponent<RemoveOne>();
    // The captions only decorate: the pointer passes through them.
    if (!plate->GetComponent<eng::CanvasGroup>()) plate->AddComponent<eng::CanvasGroup>()->blocksRaycasts = false;
    const float value = 1.2f + 0.2f * static_cast<float>(i);
    const auto& kids = plate->children();
    eng::Node* first = kids.empty() ? nullptr : kids.front().get();
    eng::Node* caption = first && !first->children().empty() ? first->children().front().get() : nullptr;
    if (eng::Text* t = caption ? caption->GetComponent<eng::Text>() : nullptr) {
      t->SetText(FloatText(value));
      // The row is short (it ends before the board): only the whole values show, or they would overlap.
      caption->SetActive(i % 5 == 4);
    }
  }
}
