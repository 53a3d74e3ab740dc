#include "content/scene/BoardScene.h"

#include <string>

#include "engine/render/Particles.h"
#include "engine/scene/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/VFXDespawn.h"
#include "merge/DinosaurCtr.h"
#include "merge/TrashCan.h"

namespace content {

namespace {

using eng::Node;
using eng::Vec2;

// The trash can sits in the bottom-right corner of the 540 x 960 layout.
const Vec2 kCanAnchor{1.0f, 0.0f};
const Vec2 kCanPosition{-80.0f, 190.0f};  // reference pixels from the corner to the can's centre, above the buy row
const Vec2 kCanSize{104.0f, 104.0f};      // reference pixels
const eng::Color kCanColor{0.2f, 0.24f, 0.3f, 0.85f};
const eng::Color kLidClosedColor{0.55f, 0.6f, 0.66f, 1.0f};
const eng::Color kLidOpenColor{0.95f, 0.45f, 0.3f, 1.0f};

// The highest level n such that templates prefix0..prefixn all exist.
int HighestTemplateLevel(const std::string& prefix) {
  int n = -1;
  while (eng::Resources::Has(prefix + std::to_string(n + 1))) ++n;
  return n < 0 ? 0 : n;
}

// A short burst of sparks, sent back to its pool when it has faded.
void BuildMergeEffect(Node& root) {
  root.SetName("MergeEffect");
  auto* ps = root.AddComponent<eng::ParticleSystem>();
  ps->looping = false;
  ps->duration = 0.6f;
  ps->startLifetime = 0.6f;
  ps->startSpeed = 2.5f;
  ps->startSize = 0.4f;  // glints start big and shrink as they fall
  ps->startColor = {1.0f, 0.9f, 0.4f, 1.0f};
  ps->rateOverTime = 0.0f;
  ps->coneAngle = 60.0f;
  ps->bursts.push_back({0.0f, 24});
  ps->look = eng::ParticleLook::Glint;
  ps->gravity = 5.0f;
  ps->endSize = 0.35f;
  ps->fadeToEndColor = true;
  ps->endColor = {1.0f, 0.55f, 0.15f, 1.0f};
  root.AddComponent<VFXDespawn>();
}

Node* AddPicture(Node* parent, const std::string& name, const std::string& sprite, const eng::Color& color, bool hits) {
  Node* n = parent->CreateChild(name);
  auto* rt = n->AddComponent<eng::RectTransform>();
  rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rt->SetSizeDelta({0.0f, 0.0f});
  rt->SetAnchoredPosition(Vec2(0.0f));
  auto* img = n->AddComponent<eng::Image>();
  img->SetSprite(sprite);
  img->SetColor(color);
  img->raycastTarget = hits;
  return n;
}

void BuildTrashCan(Node* canvas) {
  Node* can = canvas->CreateChild("TrashCan");
  auto* rt = can->AddComponent<eng::RectTransform>();
  rt->SetAnchors(kCanAnchor, kCanAnchor);
  rt->SetPivot({0.5f, 0.5f});
  rt->SetAnchoredPosition(kCanPosition);
  rt->SetSizeDelta(kCanSize);
  // The can's own picture takes the pointer: the release is tested against the can itself.
  auto* body = can->AddComponent<eng::Image>();
  body->SetSprite("TrashCan");
  body->SetColor(kCanColor);
  can->AddComponent<eng::CanvasGroup>();
  Node* closed = AddPicture(can, "CloseImg", "TrashCanClosed", kLidClosedColor, false);
  Node* open = AddPicture(can, "OpenImg", "TrashCanOpen", kLidOpenColor, false);
  open->SetActive(false);
  for (Node* lid : {closed, open}) {
    auto* lrt = lid->GetComponent<eng::RectTransform>();
    lrt->SetAnchors({0.15f, 0.6f}, {0.85f, 0.78f});
  }
  auto* trash = can->AddComponent<TrashCan>();
  trash->closeImg = closed;
  trash->openImg = open;
}

}  // namespace

void BuildBoardScene(eng::World& world, Node* canvas) {
  (void)world;
  if (!eng::Resources::Has(kMergeEffectPath)) eng::Resources::Register(kMergeEffectPath, &BuildMergeEffect);
  DinosaurCtr* hub = DinosaurCtr::instance();
  hub->MaxDinosaurLevel = HighestTemplateLevel(hub->DinosaurString);
  hub->MaxFlyDinosaurLevel = HighestTemplateLevel(hub->FlyDinosaurString);
  hub->mergeEffect = eng::Resources::Load(kMergeEffectPath);
  if (canvas) BuildTrashCan(canvas);
}

}  // namespace content
