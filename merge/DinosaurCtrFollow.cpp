// DinosaurCtr: the followers of the runner act: the formation behind the
// hero, the landing on the board at the road's end, and the follower list.
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/motion/Tween.h"
#include "engine/ui/RectTransform.h"
#include "foundation/GameSettings.h"
#include "foundation/ToolsManager.h"
#include "merge/BuyDinosaur.h"
#include "merge/DinosaurCtr.h"
#include "merge/Follow.h"
#include "merge/GetNew.h"
#include "merge/GridManager.h"
#include "merge/StartFight.h"
#include "merge/TrashCan.h"
#include "runner/RunnerPlayerMove.h"
#include "runner/TestCurvy.h"

namespace {

constexpr float kSlotSeconds = 1.0f;       // seconds a new follower walks into its slot
constexpr float kSlotTurnSeconds = 0.2f;   // then turns to face forward
constexpr float kPairSpacing = 2.0f;       // world units between two pairs of the formation
constexpr float kAirLift = 1.0f;           // world units a floating follower stands above its slot
constexpr float kLookSeconds = 0.2f;       // a landing follower turns to its cell
constexpr float kToCellSeconds = 1.0f;     // and walks onto it
constexpr float kTrashShowSeconds = 0.2f;
constexpr float kBuyShowSeconds = 1.0f;

// The hub's own handle comes first and the singleton is the fallback. Both can be empty, so a
// caller must check for null.
BuyDinosaur* Buy(const DinosaurCtr& dc) {
  if (BuyDinosaur* b = dc.buyDinosaur.get()) return b;
  return BuyDinosaur::Instance();
}

}  // namespace

// Slots are built on demand and then kept. The first two entries must already be in the list; each
// later slot is a copy of the one with the same parity, moved back one spacing per pair. Index 5
// copies slot 1 and stands 5 / 2 = 2 pairs back, 2 * 2.0 = 4 units behind it. A negative index
// counts as 0. Null comes back when the base entries are absent, and the caller has to cope with
// that.
eng::Node* DinosaurCtr::GetFollowPoint(int index) {
  if (index < 0) index = 0;
  // Slots are made in order, so every slot up to this index exists afterwards.
  while (static_cast<int>(followPointList.size()) <= index) {
    const int i = static_cast<int>(followPointList.size());
    // The size test keeps an empty or one-entry list from being read past its end. The handle
    // itself may also have lost its node, which gives the same null.
    eng::Node* base = followPointList.size() > static_cast<size_t>(i % 2) ? followPointList[i % 2].get() : nullptr;
    if (!base || i < 2) {
      eng::Log::Warning("no formation points behind the hero: the follower stays where it was freed");
      return nullptr;
    }
    eng::Node* slot = world().Instantiate(base, base->parent());
    // Followers are parented to their slots, so a copied slot can bring copies of them along.
    // These are removed to leave a bare point. The children are gathered first so that destroying
    // them cannot disturb the list being walked.
    std::vector<eng::Node*> kids;
    for (auto& c : slot->children()) kids.push_back(c.get());
    for (eng::Node* c : kids) world().Destroy(c);
    slot->SetLocalEulerAngles(eng::Vec3(0.0f));
    slot->SetLocalPosition(base->localPosition() -
                           eng::Vec3(0.0f, 0.0f, 1.0f) * (kPairSpacing * static_cast<float>(i / 2)));
    followPointList.emplace_back(slot);
  }
  return followPointList[index].get();
}

// Every follower is listed here first, whatever happens next, because the merge phase opens when
// the list runs empty. A rider or a dinosaur freed in the Merge state starts its final walk at
// once; the others walk into a formation slot and wait there for the stop event.
void DinosaurCtr::AddFollowDinosaur(eng::Node* obj, int level, bool isRider) {
  if (!obj) return;
  Follow* f = obj->GetOrAddComponent<Follow>();
  followList.emplace_back(f);
  f->level = level;
  if (isRider) {
    // The rider keeps the default index 0 and so takes the shortest walk to the road's end.
    f->EndMove();
    return;
  }
  // The index has to be set before EndMove, which derives the side of the road and the walking
  // time from it.
  f->index = static_cast<int>(followList.size()) - 1;
  if (GameSettings::GameProcess() == GameSettings::Merge) {
    // Freed after the road's end: it goes to the board with the others.
    obj->SetParent(nullptr, true);
    f->EndMove();
    return;
  }
  eng::Node* slot = GetFollowPoint(f->index);
  if (!slot) return;
  obj->SetParent(slot, true);
  const bool floats = std::find(airLevel.begin(), airLevel.end(), level) != airLevel.end();
  // A movement still running on this node would compete with the walk into the slot.
  eng::tween::Kill(obj);
  // The node may be destroyed during the walk, so the callback holds a handle and turns the model
  // only if it still exists.
  eng::Handle<eng::Node> h(obj);
  eng::tween::LocalMove(obj, eng::Vec3(0.0f, floats ? kAirLift : 0.0f, 0.0f), kSlotSeconds)
      .SetEase(eng::Ease::Linear)
      .OnComplete([h] {
        if (eng::Node* n = h.get()) eng::tween::LocalRotate(n, eng::Vec3(0.0f), kSlotTurnSeconds);
      });
}

// Dead handles are dropped along with the given follower. Otherwise a follower destroyed elsewhere
// would keep the list from ever becoming empty and the merge phase from opening.
void DinosaurCtr::RemoveFollowList(Follow* follow) {
  std::erase_if(followList, [follow](const eng::Handle<Follow>& h) { return !h || h.get() == follow; });
}

void DinosaurCtr::OpenMergePhase() {
  // A follower that lands after the fight began joins the fight; the board does not open again.
  if (startFighting || battleOver) return;
  const bool newShowing = GetNew::Instance() && GetNew::Instance()->isShow;
  tipPhase = CheckTipAllowed();
  if (!tipPhase && !newShowing) {
    if (eng::Node* b = StartFight::instance()->button.get()) b->SetActive(true);
    if (TrashCan* can = TrashCan::Instance()) can->Show(kTrashShowSeconds);
    if (::BuyDinosaur* buy = Buy(*this)) buy->Show(kBuyShowSeconds, nullptr);
  }
  startSelect = true;
}

// Reached from the end of Follow's walk. With a free cell the follower walks on and LandOnCell
// finishes the job; with a full board everything is settled here at once. Both ways take the
// follower off the list and one of its level off the roster.
void DinosaurCtr::GotoGrid(Follow* follow) {
  if (!follow) return;
  eng::Node* n = follow->node();
  const int level = follow->level;
  GridManager* grid = GridManager::instance();
  if (grid->CaculateFreeGridCount() <= 0) {
    // A full board: the dinosaur waits in the stash, its photo flies there.
    ::BuyDinosaur* buy = Buy(*this);
    if (buy) {
      buy->AddReward(level, false);
      eng::RectTransform* space = nullptr;
      if (eng::Node* p = buy->node()->parent()) space = p->GetComponent<eng::RectTransform>();
      ToolsManager* tools = ToolsManager::Instance();
      // Without the tools manager no screen position can be worked out, so the photo starts from
      // the origin.
      const eng::Vec2 at = tools ? tools->WorldToUgui(n->position(), space, nullptr) : eng::Vec2(0.0f);
      const Dinosaur* tpl = TemplateOf(level, false);
      buy->FlyToRewardButton(at, tpl ? tpl->photo : std::string(), 0.0f);
    } else {
      eng::Log::Warning("no buy panel: a follower finding the board full is lost");
    }
    n->SetActive(false);
    // The follower must leave the list before the test for empty, or the last one would never open
    // the merge phase.
    RemoveFollowList(follow);
    RemoveDinosaur(level, false, 1);
    if (followList.empty()) OpenMergePhase();
    world().Destroy(n);
    return;
  }
  BattleGrid* cell = grid->GetAFreeGrid(true);
  if (!cell) return;
  eng::Handle<Follow> self(follow);
  eng::Handle<BattleGrid> target(cell);
  const eng::Vec3 at = cell->node()->position();
  eng::tween::Kill(n);
  eng::tween::LookAt(n, at, kLookSeconds);
  // Either side can vanish during the walk. A destroyed follower ends the matter, while a
  // destroyed cell is passed on as null and handled by LandOnCell.
  eng::tween::Move(n, at, kToCellSeconds).OnComplete([self, target] {
    Follow* f = self.get();
    if (!f) return;
    DinosaurCtr* dc = DinosaurCtr::instance();
    dc->LandOnCell(f, target.get());
  });
}

void DinosaurCtr::LandOnCell(Follow* follow, BattleGrid* cell) {
  eng::Node* n = follow->node();
  const int level = follow->level;
  n->SetActive(false);
  Dinosaur* tpl = TemplateOf(level, false);
  if (cell && tpl) {
    eng::Node* unitNode = world().Instantiate(tpl->node(), cell->node());
    if (Dinosaur* unit = unitNode ? unitNode->GetComponent<Dinosaur>() : nullptr) {
      unitNode->SetLocalPosition(eng::Vec3(0.0f, unit->idleHeight, 0.0f));
      cell->dinosaur = unit;
      eng::Vec3 forward(0.0f, 0.0f, 1.0f);
      if (auto* hero = PlayerControl::RunnerPlayerMove::instance()) forward = hero->node()->forward();
      unitNode->LookAt(unitNode->position() + forward);
      allSelfDinosaur.emplace_back(unit);
      // Landing after the fight began: it fights, so it counts among the living.
      if (startFighting && !battleOver) ++_selfCount;
    }
  } else {
    eng::Log::Warning(eng::Str("no template for ground level ", level, ": a follower lands as nothing"));
    if (cell) cell->isUsed = false;
  }
  RemoveFollowList(follow);
  RemoveDinosaur(level, false, 1);
  // Stored at once: a quit before the fight keeps the landed unit.
  StoreBoard();
  if (followList.empty()) OpenMergePhase();
  world().Destroy(n);
}

// Only the walking animation stops; list, slots and running movements are untouched. A follower
// whose Start has not yet run has no animator and is passed over. ResetAllFollow sets the flag
// again.
void DinosaurCtr::StopAllFollow() {
  for (auto& h : followList)
    if (Follow* f = h.get())
      if (eng::Animator* a = f->anim.get()) a->SetBool("Walk", false);
}

void DinosaurCtr::ResetAllFollow() {
  for (auto& h : followList)
    if (Follow* f = h.get())
      if (eng::Animator* a = f->anim.get()) a->SetBool("Walk", true);
}

// Followers removed this way neither land nor open the merge phase. The hero's departing riders
// are kept in a list of his own and are cleared with them.
void DinosaurCtr::ClealFollowList() {
  for (auto& h : followList)
    if (Follow* f = h.get()) world().Destroy(f->node());
  followList.clear();
  auto* hero = PlayerControl::RunnerPlayerMove::instance();
  for (auto& h : hero->goingRiderList)
    if (eng::Node* n = h.get()) world().Destroy(n);
  hero->goingRiderList.clear();
}
