#include "content/DinosaurTemplates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "content/BattleContent.h"
#include "content/ContentPaths.h"
#include "content/DinosaurUnit.h"
#include "content/ShapeMesh.h"
#include "content/TemplateData.h"
#include "content/TemplateParts.h"
#include "engine/motion/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace content {

using detail::PrimitiveFromName;
using detail::PrimitiveScale;
using detail::ToEng;
using eng::Node;

namespace {

const eng::Color kLifeBarBack{0.1f, 0.1f, 0.1f, 0.8f};
const eng::Color kLifeBarFill{0.35f, 0.9f, 0.35f, 1.0f};

// One shape of a look under `parent` as a node of its own (the fireball).
void AddPart(Node& parent, const ShapePart& part, int index) {
  Node* n = parent.CreateChild(part.name.empty() ? "Part" + std::to_string(index) : part.name);
  const eng::PrimitiveType type = PrimitiveFromName(part.shape);
  n->SetLocalPosition(ToEng(part.position));
  n->SetLocalEulerAngles(ToEng(part.rotation));
  n->SetLocalScale(PrimitiveScale(type, ToEng(part.size)));
  auto* r = n->AddComponent<eng::MeshRenderer>();
  r->primitive = type;
  r->SetSharedMaterial(eng::MakeMaterial(n->name(), ToEng(part.color)));
}

// The look under "Model": its shapes baked into one mesh per colour, and per
// colour of each moving piece (parts with a pivot) under a node at the pivot.
// The body colour comes first and is a skinned mesh on the body material:
// the battle greys that one.
void BuildLook(Node& model, const DinosaurKind& kind, const std::shared_ptr<eng::Material>& body) {
  struct Group {
    std::string piece;  // "" for the still parts
    Color color;
    std::string name;   // the first part's name
    eng::Vec3 pivot{0.0f};
    std::shared_ptr<eng::Mesh> mesh;
  };
  const Color& bodyColor = kind.look.materialColor;
  const float modelScale = std::max({std::abs(kind.localScale.x), std::abs(kind.localScale.y), std::abs(kind.localScale.z)});
  std::vector<Group> groups;
  groups.push_back({"", bodyColor, "Body", eng::Vec3(0.0f), std::make_shared<eng::Mesh>()});
  for (const ShapePart& part : kind.look.parts) {
    const std::string piece = part.hasPivot ? (part.name.empty() ? "Piece" : part.name) : "";
    Group* g = nullptr;
    for (Group& e : groups)
      if (e.piece == piece && e.color == part.color) g = &e;
    if (!g) {
      groups.push_back({piece, part.color, part.name.empty() ? "Part" : part.name,
                        part.hasPivot ? ToEng(part.pivot) : eng::Vec3(0.0f), std::make_shared<eng::Mesh>()});
      g = &groups.back();
    }
    const eng::PrimitiveType type = PrimitiveFromName(part.shape);
    detail::AppendUnitPrimitive(*g->mesh, type,
                                detail::ShapeTransform(type, ToEng(part.position) - g->pivot, ToEng(part.rotation),
                                                       ToEng(part.size)),
                                modelScale);
  }
  for (Group& g : groups) {
    if (g.mesh->vertices.empty()) continue;
    Node* parent = &model;
    if (!g.piece.empty()) {
      parent = model.Find(g.piece);
      if (!parent || parent->parent() != &model) {
        parent = model.CreateChild(g.piece);
        parent->SetLocalPosition(g.pivot);
      }
    }
    Node* n = g.piece.empty() ? parent->CreateChild(g.name) : parent->CreateChild(g.piece + "_" + g.name);
    g.mesh->name = kind.resource + "/" + n->name();
    if (g.color == bodyColor) {
      auto* r = n->AddComponent<eng::SkinnedMeshRenderer>();
      r->primitive = eng::PrimitiveType::Custom;
      r->mesh = g.mesh;
      r->SetSharedMaterial(body);
    } else {
      auto* r = n->AddComponent<eng::MeshRenderer>();
      r->primitive = eng::PrimitiveType::Custom;
      r->mesh = g.mesh;
      r->SetSharedMaterial(eng::MakeMaterial(g.mesh->name, ToEng(g.color)));
    }
  }
}

// Any shape other than "sphere" or "box" becomes a capsule. A box has no size of its own in the
// data, so the radius is used as half its width and depth: radius 0.4 and height 1 give 0.8 by 1
// by 0.8.
void AddCollider(const ColliderData& c, Node& root) {
  if (c.shape == "sphere") {
    auto* s = root.AddComponent<eng::SphereCollider>();
    s->SetCenter(ToEng(c.center));
    s->SetRadius(c.radius);
  } else if (c.shape == "box") {
    auto* b = root.AddComponent<eng::BoxCollider>();
    b->SetCenter(ToEng(c.center));
    b->SetSize({2.0f * c.radius, c.height, 2.0f * c.radius});
  } else {
    auto* cap = root.AddComponent<eng::CapsuleCollider>();
    cap->SetCenter(ToEng(c.center));
    cap->SetRadius(c.radius);
    cap->SetHeight(c.height);
  }
}

// The bar holder is a world canvas; the filled image "lifeBar" is its child.
void AddLifeBar(const LifeBarData& bar, Node& root) {
  Node* holder = detail::AddWorldCanvas(root, kLifeBarHolderName, ToEng(bar.holderLocalPosition), {bar.width, bar.height});
  auto addImage = [&](const std::string& name, const eng::Color& color) {
    Node* n = holder->CreateChild(name);
    auto* rt = n->AddComponent<eng::RectTransform>();
    rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rt->SetSizeDelta({0.0f, 0.0f});
    auto* img = n->AddComponent<eng::Image>();
    img->SetColor(color);
    img->raycastTarget = false;
    return img;
  };
  addImage("Background", kLifeBarBack);
  eng::Image* fill = addImage(bar.fill.empty() ? kLifeBarName : bar.fill, kLifeBarFill);
  fill->SetSprite(bar.sprite);
  fill->type = eng::Image::Type::Filled;
  fill->fillMethod = eng::Image::FillMethod::Horizontal;
  fill->fillOrigin = eng::Image::FillOrigin::Bottom;  // from the left
  fill->SetFillAmount(1.0f);
}

}  // namespace

// Copies the kind's animator tables into an engine controller, states before the transitions that
// name them. Bool defaults are passed as 1 or 0.
std::shared_ptr<eng::AnimatorController> MakeAnimatorController(const DinosaurKind& kind) {
  const AnimatorData& a = kind.animator;
  auto c = std::make_shared<eng::AnimatorController>();
  c->name = kind.resource;
  for (const auto& [name, value] : a.boolParameters)
    c->AddParameter(name, eng::AnimatorParameterType::Bool, value ? 1.0f : 0.0f);
  for (const AnimState& s : a.states) {
    eng::AnimationClip clip;
    clip.name = s.clip;
    clip.length = s.length;
    clip.loop = s.loop;
    for (const AnimEvent& e : s.events) clip.AddEvent(e.time, e.function);
    c->AddState(s.name, std::move(clip));
  }
  for (const AnimTransition& t : a.transitions) {
    eng::AnimatorTransition& tr = c->AddTransition(t.from, t.to);
    // A transition not marked atEnd gets no exit time and is left to its conditions. Each entry of
    // `when` adds one: {"A": true, "B": false} becomes If("A") and IfNot("B").
    if (t.atEnd) tr.ExitTime(1.0f);
    for (const auto& [param, value] : t.when) {
      if (value)
        tr.If(param);
      else
        tr.IfNot(param);
    }
  }
  c->defaultState = a.defaultState;
  return c;
}

void BuildDinosaurTemplate(const DinosaurKind& kind, const DinosaurCatalog& catalog, Node& root) {
  root.SetName(kind.resource);
  root.SetTag("Dinosaur");
  root.SetLocalScale(ToEng(kind.localScale));

  auto* data = root.AddComponent<DinosaurKindData>(kind);
  if (kind.isFireDragon) data->fireBallTemplate = kind.fireBall.templateName.empty() ? catalog.fireBall.templateName
                                                                                      : kind.fireBall.templateName;

  AddCollider(kind.collider, root);
  root.AddComponent<eng::Animator>()->SetController(MakeAnimatorController(kind));

  Node* model = root.CreateChild(kDinosaurModelName);
  auto body = eng::MakeMaterial(kind.resource + "Body", ToEng(kind.look.materialColor));
  BuildLook(*model, kind, body);

  AddLifeBar(kind.lifeBar, root);
  if (kind.isFireDragon) root.CreateChild(kFireBallPointName)->SetLocalPosition(ToEng(kind.fireBall.point));
  AddDinosaurUnit(kind, data->fireBallTemplate, root);
  MakeBattleUnit(root);
}

void BuildFireBallTemplate(const FireBallTemplate& fireBall, Node& root) {
  root.SetName(fireBall.templateName);
  auto* data = root.AddComponent<FireBallTemplateData>();
  data->speed = fireBall.speed;
  data->radius = fireBall.radius;
  int index = 0;
  for (const ShapePart& part : fireBall.look) AddPart(root, part, index++);
  MakeFireBall(root, kDefaultBoomPath, kDefaultNormalBoomPath);
}

// Returns the registered paths, the kinds in catalog order and the fireball last. Problems in the
// data are logged as warnings and do not stop registration; a catalog that cannot be loaded gives
// an empty list.
std::vector<std::string> RegisterDinosaurTemplates() {
  std::vector<ContentProblem> problems;
  std::optional<DinosaurCatalog> loaded = LoadDinosaurCatalog(ContentDir(), &problems);
  for (const ContentProblem& p : problems) eng::Log::Warning(ToString(p));
  if (!loaded) {
    eng::Log::Error("dinosaurs.json cannot be read: no dinosaur templates");
    return {};
  }
  // The builders registered below run after this function has returned, so each holds a share of
  // the catalog. It is const because they all read the same one, and the index i stays valid since
  // `kinds` cannot change.
  auto catalog = std::make_shared<const DinosaurCatalog>(std::move(*loaded));
  std::vector<std::string> paths;
  for (size_t i = 0; i < catalog->kinds.size(); ++i) {
    const std::string& path = catalog->kinds[i].resource;
    eng::Resources::Register(path, [catalog, i](Node& root) { BuildDinosaurTemplate(catalog->kinds[i], *catalog, root); });
    paths.push_back(path);
  }
  eng::Resources::Register(catalog->fireBall.templateName,
                           [catalog](Node& root) { BuildFireBallTemplate(catalog->fireBall, root); });
  paths.push_back(catalog->fireBall.templateName);
  return paths;
}

}  // namespace content
