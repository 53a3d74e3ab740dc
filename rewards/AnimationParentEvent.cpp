#include "rewards/AnimationParentEvent.h"

#include "engine/scene/Node.h"
#include "rewards/LuckyBox.h"

void AnimationParentEvent::Awake() { box = node()->GetComponentInParent<LuckyBox>(); }

void AnimationParentEvent::PlayEffect() {
  if (LuckyBox* b = box.get()) b->PlayEffect();
}

void AnimationParentEvent::GetRewards() {
  if (LuckyBox* b = box.get()) b->Get();
}

// True means the name is known, even if no box received it.
bool AnimationParentEvent::Call(std::string_view method) {
  if (method == "PlayEffect") {
    PlayEffect();
    return true;
  }
  if (method == "GetRewards") {
    GetRewards();
    return true;
  }
  return false;
}
