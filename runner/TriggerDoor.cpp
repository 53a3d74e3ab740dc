#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "runner/TriggerDoor.h"

#include <string>

#include "foundation/PhysicsLayers.h"
#include "runner/ShotControl.h"

void TriggerDoor::Awake() {
  if (eng::Text* m = mid.get()) m->SetText("");
  // Only these two skills get a caption; for others the top text stays as the level set it.
  if (addSkill != Skill::FireRate && addSkill != Skill::FireDistance) return;
  if (eng::Text* t = top.get()) {
    t->SetText(std::string(addLevel >= 1 ? "+ " : "- ") + SkillName(addSkill));
    t->fontSize = kCaptionFontSize;
  }
}

void TriggerDoor::OnTriggerEnter(eng::Collider& other) {
  eng::Node* who = other.node();
  if (who->layer() != kHeroLayer) return;
  if (addLevel >= 0)
    if (eng::Node* fx = effect.get()) {
      eng::Quat rot = glm::quat(glm::radians(eng::Vec3(-90.0f, 0.0f, 0.0f)));
      if (eng::Node* e = world().Instantiate(fx, who->position(), rot)) {
        e->SetParent(who, true);
        e->SetActive(true);
        world().Destroy(e, kEffectSeconds);
      }
    }
  ShotControl::instance()->OnTriggerDoor(addSkill, addLevel);
  world().Destroy(node());
}
