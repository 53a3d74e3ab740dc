#include "content/scene/BattleScene.h"

#include <string>

#include "content/BattleContent.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/LocalizeText.h"
#include "merge/DinosaurCtr.h"
#include "merge/StartFight.h"

namespace content {

namespace {

const eng::Color kFightColor{0.86f, 0.24f, 0.18f, 1.0f};
const eng::Vec2 kFightSize{220.0f, 84.0f};       // UI units
const eng::Vec2 kFightPosition{0.0f, 120.0f};    // UI units above the bottom edge

// The highest n with a template prefix + n, from 0.
int HighestLevel(const std::string& prefix) {
  // The search begins at 1 and stops at the first gap: with levels 1, 2, 3 and 5 present the
  // result is 3. Template 0 is not tested, so a result of 0 only says that there is no template 1.
  int n = 0;
  while (eng::Resources::Has(prefix + std::to_string(n + 1))) ++n;
  return n;
}

}  // namespace

void BuildBattleObjects(eng::World& world, eng::Node* canvas) {
  if (DinosaurCtr* ctr = world.FindObjectOfType<DinosaurCtr>()) {
    ctr->attackEffect = eng::Resources::Load(kAttackEffectPath);
    ctr->redLifeBar = kRedLifeBarSprite;
    ctr->MaxDinosaurLevel = HighestLevel("Dinosaur");
    ctr->MaxFlyDinosaurLevel = HighestLevel("FlyDinosaur");
  }

  eng::Node* b = canvas->CreateChild("FightButton");
  auto* rt = b->AddComponent<eng::RectTransform>();
  rt->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  rt->SetPivot({0.5f, 0.0f});
  rt->SetAnchoredPosition(kFightPosition);
  rt->SetSizeDelta(kFightSize);
  b->AddComponent<eng::Image>()->SetColor(kFightColor);
  auto* button = b->AddComponent<eng::Button>();
  eng::Node* label = b->CreateChild("Text");
  auto* lrt = label->AddComponent<eng::RectTransform>();
  lrt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  lrt->SetSizeDelta({0.0f, 0.0f});
  lrt->SetAnchoredPosition(eng::Vec2(0.0f));  // a new object sits on its parent's pivot: centre it
  auto* text = label->AddComponent<eng::Text>();
  text->fontSize = 40;
  text->alignment = eng::Text::Alignment::MiddleCenter;
  text->raycastTarget = false;
  text->SetText("FIGHT");
  label->AddComponent<LocalizeText>()->textKey = TextKey::Fight_1;

  auto* fight = world.CreateNode("StartFight")->AddComponent<StartFight>();
  fight->button = b;
  eng::Handle<StartFight> held(fight);
  button->onClick += [held] {
    if (StartFight* f = held.get()) f->OnClick();
  };
}

}  // namespace content
