// Fades of a canvas group's transparency, the panels' shared open and close.
#pragma once

#include "engine/core/Handle.h"
#include "engine/motion/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace rewards {

// Fades the group's alpha to `alpha` over seconds (the previous fade of the group is killed first).
inline eng::Tween FadeGroup(eng::CanvasGroup* group, float alpha, float seconds) {
  if (!group) return {};
  eng::tween::Kill(group);
  eng::Handle<eng::CanvasGroup> h(group);
  return eng::tween::To(group, [h] { return h ? h->alpha : 0.0f; },
                        [h](float a) {
                          if (eng::CanvasGroup* g = h.get()) g->alpha = a;
                        },
                        alpha, seconds)
      .SetTarget(group);
}

}  // namespace rewards
