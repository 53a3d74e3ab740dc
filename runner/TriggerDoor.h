// TriggerDoor: a skill door a level may carry. The hero passing it plays its
// effect for a second, hands the skill to ShotControl, and the door goes.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "runner/Skill.h"

class TriggerDoor : public eng::Component {
 public:
  static constexpr int kCaptionFontSize = 25;
  static constexpr double kEffectSeconds = 1.0;

  Skill addSkill = Skill::none;      // what the door grants
  int addLevel = 0;                  // how many steps (negative: fewer)
  eng::Handle<eng::Text> top;        // caption: "+ FireRate" / "- FireDistance"
  eng::Handle<eng::Text> mid;        // cleared
  eng::Handle<eng::Node> effect;     // effect template played on the hero

  // Writes the caption.
  void Awake() override;
  // The hero passed: effect, skill, and the door goes.
  void OnTriggerEnter(eng::Collider& other) override;

  const char* TypeName() const override { return "TriggerDoor"; }
};
