#include "content/RunnerTrack.h"

#include "content/RunnerTemplates.h"
#include "content/TemplateData.h"
#include "content/TemplateParts.h"
#include "runner/InsRemoveOne.h"
#include "engine/physics/Collider.h"
#include "engine/render/Particles.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"
#include "runner/Buff.h"
#include "runner/EndTrigger.h"
#include "runner/LevelCurvy.h"
#include "runner/ObsControl.h"
#include "runner/ObsRotateSelf.h"
#include "runner/SlotMachines.h"
#include "runner/TurnTrigger.h"

namespace content {

namespace {

using detail::ToEng;
using eng::Node;

void AttachCage(const LevelObject& o, Node& n) {
  auto* c = n.AddComponent<ObsControl>();
  c->hp = o.hp;
  c->level = o.level;
  // Cages and key boxes share this component; the flag tells them apart, and only a key box gets
  // the key model loaded below.
  c->KeyBoxObs = o.type == LevelObjectType::KeyBox;
  c->under = n.Find(kCageBarsName);
  if (Node* t = n.Find(std::string("HpAnchor/") + kCageHpCanvasName + "/" + kCageHpTextName))
    c->hpText = t->GetComponent<eng::Text>();
  if (c->KeyBoxObs) c->KeyModel = eng::Resources::Load(kKeyModelTemplate);
}

void AttachSlotMachine(const LevelObject& o, Node& n) {
  auto* s = n.AddComponent<SlotMachines>();
  s->maxHP = o.maxHP;
  s->isMoneyBox = o.isMoneyBox;
  s->machine = n.Find(kSlotMachineBodyName);
  // Reels are stored in child order, so wheels[0] is the first child of the wheels node.
  if (Node* wheels = n.Find(std::string(kSlotMachineBodyName) + "/" + kSlotWheelsName))
    for (const auto& w : wheels->children()) s->wheels.emplace_back(w.get());
  s->awards = n.Find(kSlotAwardsName);
  if (Node* fx = n.Find(kSlotRewardEffectsName))
    for (const auto& e : fx->children())
      if (auto* ps = e->GetComponent<eng::ParticleSystem>()) s->rewardEffects.emplace_back(ps);
  if (Node* m = n.Find(kSlotMoneyEffectName)) s->moneyEffect = m->GetComponent<eng::ParticleSystem>();
}

void AttachGate(const LevelObject& o, Node& n) {
  auto* b = n.AddComponent<Buff>();
  // The cast goes through int, so both enums must give the same number to the same kind of gate;
  // reordering one alone would silently change what gates do.
  b->BuffType = static_cast<Buff::Type>(static_cast<int>(o.buffType));
  b->isDebuff = o.isDebuff;
  b->activebuffEffect = eng::Resources::Load(kBuffEffectTemplate);
  b->debuffEffect = eng::Resources::Load(kDebuffEffectTemplate);
}

}  // namespace

void AttachRunnerComponents(const LevelData& level, Node& root) {
  auto* curvy = root.AddComponent<LevelCurvy>();
  // Keeps the order LevelRoadSplines gives: the main road first, then the extra splines.
  for (eng::Spline* s : LevelRoadSplines(root)) curvy->lines.emplace_back(s);
  curvy->boardCamPosition = ToEng(level.boardCamera.position);
  curvy->boardCamLookAt = ToEng(level.boardCamera.lookAt);

  for (LevelObjectData* d : LevelTrackObjects(root)) {
    const LevelObject& o = d->object;
    Node& n = *d->node();
    switch (o.type) {
      case LevelObjectType::Cage:
      case LevelObjectType::KeyBox: AttachCage(o, n); break;
      case LevelObjectType::SlotMachine: AttachSlotMachine(o, n); break;
      case LevelObjectType::Gate: AttachGate(o, n); break;
      case LevelObjectType::TurnTrigger: n.AddComponent<TurnTrigger>()->left = o.left; break;
      case LevelObjectType::EndTrigger: n.AddComponent<EndTrigger>(); break;
      case LevelObjectType::Decoration:
        if (o.rotateSelf) n.AddComponent<ObsRotateSelf>();
        break;
      case LevelObjectType::Plates:
        n.AddComponent<InsRemoveOne>()->removeOnePF = n.Find(kPlatePrototypeName);
        break;
      // A plain obstacle gets no component here.
      case LevelObjectType::Obstacle: break;
    }
  }
}

}  // namespace content
