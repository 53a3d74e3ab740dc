// The arena's place in the game scene: its scenery far above the campaign
// (the board's drag height there is 1000.5), its own and the enemy's cells,
// the camera poses, the enemy riders and the appearance effect; on the HUD
// the cut-over overlay, the versus screen with its roulette cards and the
// fight display. The arena's buttons, energy, form and ranking board are
// built by ArenaScene.
#include "content/scene/ArenaMatchScene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "arena/Arena.h"
#include "arena/ArenaLoading.h"
#include "arena/MatchingEnemy.h"
#include "arena/PVPPanel.h"
#include "content/TemplateData.h"
#include "content/TemplateParts.h"
#include "content/scene/UiBits.h"
#include "engine/motion/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Particles.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "foundation/ToolsManager.h"
#include "foundation/VFXDespawn.h"
#include "merge/DinosaurCtr.h"
#include "merge/GridManager.h"
#include "runner/RunnerPlayerMove.h"

namespace content {

namespace {

using detail::AddShape;
using eng::Node;
using eng::Vec2;
using eng::Vec3;
using eng::Vec4;
using ui::CaptionButton;
using ui::Fill;
using ui::Label;
using ui::Picture;
using ui::Rect;

const Vec3 kArenaOrigin{0.0f, 1000.0f, 0.0f};  // world units: the arena's centre on the ground
const Vec3 kCellSize{1.1f, 0.05f, 1.0f};       // world units
constexpr int kColumns = 5;
constexpr int kOwnRows = 3;    // 15 own cells, as many as the campaign board
constexpr int kEnemyRows = 4;  // 20 enemy cells: room for the largest army
constexpr float kColumnStep = 1.2f;  // world units between cell centres across
constexpr float kRowStep = 1.1f;     // world units between cell centres along
constexpr float kOwnFrontZ = 2.2f;   // world units: the own cells' front row
constexpr float kEnemyFrontZ = 4.6f; // world units: the enemy cells' front row

const Vec4 kOwnCell{0.3f, 0.55f, 0.85f, 0.6f};
const Vec4 kEnemyCell{0.85f, 0.35f, 0.3f, 0.6f};
const Vec4 kTipColor{1.0f, 0.9f, 0.3f, 0.6f};
const Vec4 kGround{0.55f, 0.5f, 0.42f, 1.0f};
const Vec4 kWall{0.4f, 0.34f, 0.3f, 1.0f};
const Vec4 kInk{1.0f, 1.0f, 1.0f, 1.0f};
const Vec4 kCard{0.16f, 0.18f, 0.28f, 0.95f};
const Vec4 kGold{0.98f, 0.78f, 0.25f, 1.0f};

Node* AddCell(Node* parent, const std::string& name, Vec3 local, const Vec4& color) {
  Node* cell = parent->CreateChild(name);
  cell->SetLocalPosition(local);
  cell->SetLayer(kCellLayer);
  auto* box = cell->AddComponent<eng::BoxCollider>();
  box->SetSize(kCellSize);
  box->SetCenter({0.0f, kCellSize.y * 0.5f, 0.0f});
  AddShape(*cell, kCellPlateName, eng::PrimitiveType::Box, {0.0f, kCellSize.y * 0.5f, 0.0f},
           {kCellSize.x * 0.92f, kCellSize.y, kCellSize.z * 0.92f}, color);
  eng::MeshRenderer* tip = AddShape(*cell, kCellTipName, eng::PrimitiveType::Box, {0.0f, kCellSize.y + 0.01f, 0.0f},
                                    {kCellSize.x, 0.02f, kCellSize.z}, kTipColor);
  tip->node()->SetActive(false);
  cell->AddComponent<BattleGrid>();
  return cell;
}

std::vector<eng::Handle<BattleGrid>> AddCells(Node* parent, const std::string& prefix, int rows, float frontZ,
                                              float rowSign, const Vec4& color) {
  std::vector<eng::Handle<BattleGrid>> out;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      const float x = (static_cast<float>(c) - (kColumns - 1) * 0.5f) * kColumnStep;
      const float z = frontZ + rowSign * static_cast<float>(r) * kRowStep;
      Node* cell = AddCell(parent, prefix + std::to_string(r * kColumns + c), {x, 0.0f, z}, color);
      out.emplace_back(cell->GetComponent<BattleGrid>());
    }
  return out;
}

// A short burst of green sparks where an enemy appears; back to its pool when faded.
Node* AddAppearEffect(Node* parent) {
  Node* fx = parent->CreateChild("PvpCreateEffect");
  fx->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  auto* ps = fx->AddComponent<eng::ParticleSystem>();
  ps->looping = false;
  ps->playOnAwake = false;
  ps->duration = 0.6f;
  ps->startLifetime = 0.6f;
  ps->startSpeed = 2.0f;
  ps->startSize = 0.2f;
  ps->startColor = {0.5f, 1.0f, 0.5f, 1.0f};
  ps->rateOverTime = 0.0f;
  ps->coneAngle = 50.0f;
  ps->bursts.push_back({0.0f, 20});
  ps->look = eng::ParticleLook::Glint;
  ps->endSize = 0.3f;
  fx->AddComponent<VFXDespawn>();
  return fx;
}

std::shared_ptr<eng::AnimatorController> RiderController() {
  auto c = std::make_shared<eng::AnimatorController>();
  c->name = "Rider";
  for (const char* s : {"IDLE", "Taunt1", "Taunt2", "Taunt3", "Taunt4"}) c->AddState(s, eng::AnimationClip{s, 1.0f, true, {}});
  c->AddParameter("Success", eng::AnimatorParameterType::Bool);
  c->AddParameter("Fail", eng::AnimatorParameterType::Bool);
  return c;
}

// One rider figure per hero model, in hero-model order, facing the player.
void AddRiders(Node* holder, int models) {
  static const Vec4 kColors[] = {{0.9f, 0.4f, 0.3f, 1.0f}, {0.3f, 0.6f, 0.9f, 1.0f}, {0.5f, 0.8f, 0.35f, 1.0f},
                                 {0.85f, 0.7f, 0.3f, 1.0f}, {0.65f, 0.4f, 0.8f, 1.0f}};
  for (int i = 0; i < std::max(1, models); ++i) {
    Node* rider = holder->CreateChild("Rider" + std::to_string(i));
    const Vec4& color = kColors[static_cast<size_t>(i) % 5];
    AddShape(*rider, "Body", eng::PrimitiveType::Capsule, {0.0f, 0.9f, 0.0f}, {0.7f, 0.9f, 0.7f}, color);
    AddShape(*rider, "Head", eng::PrimitiveType::Sphere, {0.0f, 2.0f, 0.0f}, Vec3(0.55f), {0.95f, 0.8f, 0.65f, 1.0f});
    rider->SetActive(false);
  }
}

void BuildArenaWorld(eng::World& world, Arena& arena, ArenaLoading& vs) {
  Node* map = world.CreateNode("ArenaMap");
  map->SetPosition(kArenaOrigin);
  AddShape(*map, "Ground", eng::PrimitiveType::Box, {0.0f, -0.06f, 4.0f}, {9.0f, 0.1f, 16.0f}, kGround);
  AddShape(*map, "WallLeft", eng::PrimitiveType::Box, {-4.7f, 0.4f, 4.0f}, {0.4f, 0.8f, 16.0f}, kWall);
  AddShape(*map, "WallRight", eng::PrimitiveType::Box, {4.7f, 0.4f, 4.0f}, {0.4f, 0.8f, 16.0f}, kWall);
  AddShape(*map, "WallBack", eng::PrimitiveType::Box, {0.0f, 0.6f, 12.2f}, {9.8f, 1.2f, 0.4f}, kWall);
  // The versus object: part of the scenery, so it is active exactly while the arena shows.
  Node* pk = map->CreateChild("PkOb");
  ArenaLoading::pkOb = pk;

  GridManager* grid = GridManager::instance();
  grid->pvpSelfGrids = AddCells(map->CreateChild("SelfGrids"), "PvpSelf", kOwnRows, kOwnFrontZ, -1.0f, kOwnCell);
  grid->pvpEnemyGrids = AddCells(map->CreateChild("EnemyGrids"), "PvpEnemy", kEnemyRows, kEnemyFrontZ, 1.0f, kEnemyCell);

  DinosaurCtr::instance()->pvpCreateEffect = AddAppearEffect(map)->GetComponent<eng::ParticleSystem>();

  Node* selfPoint = map->CreateChild("SelfTrans");
  selfPoint->SetLocalPosition({0.0f, 0.0f, -2.0f});
  vs.selfTrans = selfPoint;

  // The riders stand behind the enemy cells; their holder's parent carries the shared animator.
  Node* riderBase = map->CreateChild("EnemyRiderBase");
  riderBase->SetLocalPosition({0.0f, 0.0f, 10.0f});
  riderBase->AddComponent<eng::Animator>()->SetController(RiderController());
  Node* riders = riderBase->CreateChild("EnemyTrans");
  riders->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  int models = 0;
  for (auto* hero : world.FindObjectsOfType<PlayerControl::RunnerPlayerMove>(true))
    models = std::max(models, static_cast<int>(hero->allMods.size()));
  AddRiders(riders, models);
  vs.enemyTrans = riders;

  Node* taunt = map->CreateChild("TauntPos");
  taunt->SetLocalPosition({0.0f, 2.6f, 6.0f});
  taunt->LookAt(kArenaOrigin + Vec3(0.0f, 1.6f, 10.0f));
  vs.tauntPOs = taunt;

  // The merge-phase camera pose over the own cells; the tools take it at start.
  Node* camPoint = map->CreateChild("PvpCamTrans");
  camPoint->SetLocalPosition({0.0f, 8.5f, -4.2f});
  camPoint->LookAt(kArenaOrigin + Vec3(0.0f, 0.0f, 2.6f));
  // The managers register when the scene wakes, after it is built: found here by type.
  for (ToolsManager* tools : world.FindObjectsOfType<ToolsManager>(true)) tools->pvpCamTrans = camPoint;

  arena.arenaMap = map;
  map->SetActive(false);
}

// ---------------------------------------------------------------- HUD

eng::Image* Bar(Node* parent, const std::string& name, Vec2 anchor, Vec2 pos, const Vec4& color, float width = 200.0f) {
  Node* frame = Rect(parent, name + "Frame", anchor, pos, {width, 22.0f});
  Picture(frame, {0.1f, 0.1f, 0.12f, 0.9f}, "BarFrame");
  eng::Image* bar = Picture(Fill(frame, name, 3.0f), color, "");
  bar->fillMethod = eng::Image::FillMethod::Horizontal;
  bar->fillOrigin = anchor.x < 0.5f ? eng::Image::FillOrigin::Bottom : eng::Image::FillOrigin::Right;
  bar->SetFillAmount(1.0f);
  return bar;
}

// Room for one side's name, power and bar between its portrait and the "VS".
constexpr float kSideWidth = 106.0f;

void BuildFightDisplay(Node* canvas) {
  Node* panel = Rect(canvas, "PVPPanel", {0.5f, 1.0f}, {0.0f, -8.0f}, {530.0f, 150.0f});
  auto* group = panel->AddComponent<eng::CanvasGroup>();
  Picture(panel, {0.08f, 0.09f, 0.15f, 0.8f}, "PvpPanel");
  auto* hud = panel->AddComponent<PVPPanel>();
  hud->canvasGroup = group;
  struct Side {
    float anchorX, sign;
    Vec4 bar;
    eng::Handle<eng::Image>*photo, *photoSP, *flag, *slider;
    eng::Handle<eng::Text>*name, *capacity;
  };
  const Side sides[] = {
      {0.0f, 1.0f, {0.35f, 0.8f, 0.4f, 1.0f}, &hud->playerPhoto, &hud->playerPhotoSP, &hud->playerCountry,
       &hud->selfSlider, &hud->playerName, &hud->selfFightingCapacity},
      {1.0f, -1.0f, {0.9f, 0.3f, 0.25f, 1.0f}, &hud->enemyPhoto, &hud->enemyPhotoSP, &hud->enemyCountry,
       &hud->enemySlider, &hud->enemyName, &hud->enemyFightingCapacity},
  };
  for (const Side& s : sides) {
    const Vec2 a{s.anchorX, 0.5f};
    const std::string tag = s.anchorX < 0.5f ? "Self" : "Enemy";
    *s.photo = Picture(Rect(panel, tag + "Photo", a, {s.sign * 12.0f, 8.0f}, {90.0f, 90.0f}), {0.8f, 0.8f, 0.85f, 1.0f}, "");
    Node* sp = Rect(panel, tag + "PhotoSP", a, {s.sign * 6.0f, 8.0f}, {104.0f, 104.0f});
    *s.photoSP = Picture(sp, {0.95f, 0.85f, 0.5f, 1.0f}, "");
    sp->SetActive(false);
    // Each side keeps to its own half, clear of the "VS" in the middle: the flag
    // on the portrait's corner, then the name (two lines of room), the power and its bar.
    *s.flag = Picture(Rect(panel, tag + "Country", a, {s.sign * 6.0f, 46.0f}, {36.0f, 24.0f}), kInk, "");
    *s.name = Label(Rect(panel, tag + "Name", a, {s.sign * 112.0f, 40.0f}, {kSideWidth, 56.0f}), "", 20, kInk,
                    s.sign > 0 ? eng::Text::Alignment::MiddleLeft : eng::Text::Alignment::MiddleRight);
    *s.capacity = Label(Rect(panel, tag + "Capacity", a, {s.sign * 112.0f, -2.0f}, {kSideWidth, 28.0f}), "0", 24,
                        kGold, s.sign > 0 ? eng::Text::Alignment::MiddleLeft : eng::Text::Alignment::MiddleRight);
    *s.slider = Bar(panel, tag + "Slider", a, {s.sign * 112.0f, -36.0f}, s.bar, kSideWidth);
  }
  Label(Rect(panel, "Vs", {0.5f, 0.5f}, {0.0f, 0.0f}, {80.0f, 60.0f}), "VS", 40, kGold);
}

// One roulette card: its layout's children are the backdrop, the portrait,
// the portrait's frame, the flag and the name, in this order.
MatchingEnemy* BuildCard(Node* parent, int index, int slot) {
  Node* card = Rect(parent, "MatchingEnemy" + std::to_string(index), {0.5f, 0.5f}, {0.0f, 0.0f}, {250.0f, 120.0f});
  card->GetComponent<eng::RectTransform>()->SetPivot({0.5f, 0.5f});
  card->AddComponent<eng::CanvasGroup>();
  Node* layout = Fill(card, "Layout");
  Picture(Fill(layout, "Backdrop"), kCard, "CardBg");
  // Portraits are drawn at a fifth of their size (a third for the large ones).
  Picture(Rect(layout, "Photo", {0.0f, 0.5f}, {14.0f, 0.0f}, {450.0f, 450.0f}), {0.8f, 0.8f, 0.85f, 1.0f}, "");
  Picture(Rect(layout, "Frame", {0.0f, 0.5f}, {10.0f, 0.0f}, {98.0f, 98.0f}), {1.0f, 1.0f, 1.0f, 0.15f}, "Frame");
  Picture(Rect(layout, "Country", {0.0f, 1.0f}, {116.0f, -18.0f}, {48.0f, 32.0f}), kInk, "");
  Label(Rect(layout, "Name", {0.0f, 0.0f}, {112.0f, 16.0f}, {134.0f, 40.0f}), "", 24, kInk,
        eng::Text::Alignment::MiddleLeft);
  auto* m = card->AddComponent<MatchingEnemy>();
  m->targetIndex = slot;
  return m;
}

void BuildVersusScreen(Node* canvas, ArenaLoading& vs) {
  Node* panel = Fill(vs.node(), "Panel");
  Picture(Fill(panel, "Dim"), {0.02f, 0.03f, 0.08f, 0.85f}, "", true);
  eng::Image* light = Picture(Fill(panel, "Light"), {0.3f, 0.45f, 0.95f, 0.35f}, "Light");
  light->fillMethod = eng::Image::FillMethod::Vertical;
  vs.light = light;
  eng::Image* big = Picture(Rect(panel, "BigFlash", {0.5f, 0.5f}, {0.0f, 0.0f}, {540.0f, 40.0f}), kGold, "Flash");
  big->node()->GetComponent<eng::RectTransform>()->SetPivot({0.5f, 0.5f});
  big->fillMethod = eng::Image::FillMethod::Horizontal;
  vs.bigFlash = big;

  // The player's card on the left half.
  Node* self = Rect(panel, "Self", {0.25f, 0.5f}, {0.0f, 160.0f}, {240.0f, 300.0f});
  self->GetComponent<eng::RectTransform>()->SetPivot({0.5f, 0.5f});
  Picture(self, kCard, "CardBg");
  vs.playerPhoto = Picture(Rect(self, "PlayerPhoto", {0.5f, 1.0f}, {0.0f, -20.0f}, {700.0f, 700.0f}),
                           {0.8f, 0.8f, 0.85f, 1.0f}, "");
  vs.playerCountry = Picture(Rect(self, "PlayerCountry", {0.5f, 0.0f}, {0.0f, 80.0f}, {60.0f, 40.0f}), kInk, "");
  vs.playerName = Label(Rect(self, "PlayerName", {0.5f, 0.0f}, {0.0f, 20.0f}, {220.0f, 48.0f}), "", 28, kInk);
  vs.self = self->GetComponent<eng::RectTransform>();
  Node* girSelf = Rect(panel, "GirSelf", {0.25f, 0.5f}, {0.0f, -10.0f}, {220.0f, 26.0f});
  girSelf->GetComponent<eng::RectTransform>()->SetPivot({0.5f, 0.5f});
  Picture(girSelf, {0.35f, 0.6f, 0.95f, 0.9f}, "Platform");
  girSelf->SetActive(false);
  vs.girSelf = girSelf;

  // The opponent side on the right half: the five slot points and four cards.
  Node* enemy = Rect(panel, "Enemy", {0.72f, 0.5f}, {0.0f, 40.0f}, {260.0f, 560.0f});
  enemy->GetComponent<eng::RectTransform>()->SetPivot({0.5f, 0.5f});
  vs.enemy = enemy->GetComponent<eng::RectTransform>();
  eng::Handle<eng::Node>* slots[] = {&vs.preEnemy, &vs.firstEnemy, &vs.secondEnemy, &vs.thirdEnemy, &vs.endTrans};
  const float slotY[] = {300.0f, 150.0f, 0.0f, -150.0f, -300.0f};
  for (int i = 0; i < 5; ++i) {
    Node* p = Rect(enemy, "Slot" + std::to_string(i), {0.5f, 0.5f}, {0.0f, slotY[i]}, {10.0f, 10.0f});
    p->GetComponent<eng::RectTransform>()->SetPivot({0.5f, 0.5f});
    *slots[i] = p;
  }
  Node* girEnemy = Rect(panel, "GirEmeny", {0.72f, 0.5f}, {0.0f, -80.0f}, {220.0f, 26.0f});
  girEnemy->GetComponent<eng::RectTransform>()->SetPivot({0.5f, 0.5f});
  Picture(girEnemy, {0.95f, 0.4f, 0.35f, 0.9f}, "Platform");
  girEnemy->SetActive(false);
  vs.girEmeny = girEnemy;
  for (int i = 0; i < 4; ++i) {
    MatchingEnemy* card = BuildCard(enemy, i, i);
    card->node()->GetComponent<eng::RectTransform>()->SetAnchoredPosition({0.0f, slotY[i]});
    vs.MatchingEnemies.emplace_back(card);
  }

  eng::Image* small = Picture(Rect(panel, "SmallFlash", {0.5f, 0.5f}, {0.0f, 160.0f}, {90.0f, 90.0f}), kGold, "VsFlash");
  small->node()->GetComponent<eng::RectTransform>()->SetPivot({0.5f, 0.5f});
  Label(Fill(small->node(), "Vs"), "VS", 44, {0.2f, 0.1f, 0.05f, 1.0f});
  small->node()->SetActive(false);
  vs.smallFlash = small;
  panel->SetActive(false);
  (void)canvas;
}

}  // namespace

void BuildArenaMatchScene(eng::World& world, Node* canvas, Arena* arena) {
  if (!arena || !canvas) return;
  arena->openButton = arena->node()->GetComponent<eng::Button>();
  arena->openButtonTrans = arena->node()->GetComponent<eng::RectTransform>();

  Node* vsNode = Fill(canvas, "ArenaLoading");
  auto* vs = vsNode->AddComponent<ArenaLoading>();
  BuildArenaWorld(world, *arena, *vs);
  BuildFightDisplay(canvas);
  BuildVersusScreen(canvas, *vs);

  // The captured frame covers everything and takes the pointer while it dissolves.
  Node* cut = Fill(canvas, "CutToImage");
  auto* raw = cut->AddComponent<eng::RawImage>();
  raw->raycastTarget = true;
  arena->cutToImage = raw;
  cut->SetActive(false);
}

}  // namespace content
