#include "foundation/TextrueFlow.h"

#include "engine/motion/Ease.h"
#include "engine/scene/Node.h"
#include "engine/motion/Tween.h"

void TextrueFlow::Awake() {
  meshRenderer = node()->GetComponent<eng::SkinnedMeshRenderer>();
  // The first access gives this renderer a material of its own, so the scroll stays on this object.
  if (eng::SkinnedMeshRenderer* r = meshRenderer.get()) r->material();
}

void TextrueFlow::Start() {
  eng::Handle<eng::SkinnedMeshRenderer> r = meshRenderer;
  const float from = a;
  eng::tween::To(node(), [from] { return from; },
                 [r](float v) {
                   if (eng::SkinnedMeshRenderer* mr = r.get()) mr->material()->SetTextureOffset(kTextureProperty, {-v, v});
                 },
                 kEndOffset, kFlowDuration)
      .SetEase(eng::Ease::Linear)
      .SetLoops(-1, eng::LoopType::Yoyo);
}
