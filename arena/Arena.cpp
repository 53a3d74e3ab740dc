#include "arena/Arena.h"

#include <algorithm>

#include "arena/ArenaLoading.h"
#include "arena/EnergyComsumption.h"
#include "arena/NameAndCountry.h"
#include "arena/ScoreRank.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/World.h"
#include "foundation/Extend.h"
#include "foundation/LevelManager.h"
#include "foundation/MainControl.h"
#include "foundation/StringContainer.h"
#include "foundation/ToolsManager.h"
#include "foundation/UI_Manager.h"
#include "merge/BuyDinosaur.h"
#include "merge/DinosaurCtr.h"
#include "merge/GridManager.h"
#include "merge/TrashCan.h"
#include "runner/LevelUpControl.h"
#include "runner/TestCurvy.h"
#include "services/RemoteValue.h"
#include "services/ThinkingDataManager.h"

namespace {

constexpr float kNameFormSeconds = 0.4f;   // seconds the name form takes to open
constexpr float kTrashShowSeconds = 0.2f;  // seconds of game time
constexpr float kBuyShowSeconds = 1.0f;    // seconds of game time
constexpr float kBuyHideSeconds = 1.0f;    // seconds of game time

void SetNodeActive(eng::Component* c, bool on) {
  if (c) Extend::SetActive(c->node(), on);
}

// The level caption goes and comes with the box it stands in (the HUD's caption panel).
void SetLevelCaptionShown(eng::Text* caption, bool on) {
  SetNodeActive(caption, on);
  UI_Manager* hud = MainControl::main ? MainControl::main->ui.get() : nullptr;
  if (eng::RectTransform* box = hud ? hud->levelTextPanel.get() : nullptr) Extend::SetActive(box->node(), on);
}

// The cut-over's image goes with its captured frame: a frame the screen's size
// is megabytes, and the next cut-over captures its own.
void HideCapturedFrame(eng::RawImage* img) {
  if (!img) return;
  img->texture.reset();
  SetNodeActive(img, false);
}

}  // namespace

bool Arena::IsOffered() { return !RemoteValue::isVersionA() && LevelManager::TextShowLevelCount() >= kOfferedFromLevel; }

void Arena::Awake() {
  MonoSingleton<Arena>::Awake();
  if (!tipBg) tipBg = node()->child(0);
  if (!openButton) openButton = node()->GetComponent<eng::Button>();
  if (!openButtonTrans) openButtonTrans = node()->GetComponent<eng::RectTransform>();
  if (!dissolveMat) {
    dissolveMat = std::make_shared<eng::Material>("Dissolve");
    dissolveMat->SetFloat(kDissolve, 0.0f);
  }
  eng::Handle<Arena> self(this);
  if (eng::Button* b = openButton.get()) b->onClick.Subscribe([self] { if (self) self.get()->CutTo(); }, this);
  if (eng::Button* b = backButton.get()) b->onClick.Subscribe([self] { if (self) self.get()->Back(); }, this);
  if (eng::Button* b = startMatchingButton.get())
    b->onClick.Subscribe([self] { if (self) self.get()->MatchingEnemy(); }, this);

  if (eng::RectTransform* rt = openButtonTrans.get()) {
    buttonHomeX_ = rt->anchoredPosition().x;
    // Away means off the nearest screen edge.
    if (rt->anchorMin().x < 0.5f) buttonAway_ = -kHiddenX;
  }
  Show();
  const int shown = LevelManager::TextShowLevelCount();
  if (RemoteValue::isVersionA() || shown < kKeepScenePlaceFrom) Hide();
  UI_Manager::OnOpenUI.Subscribe([self] { if (self) self.get()->Hide(); }, this);
  UI_Manager::OnCloseUI.Subscribe([self] { if (self) self.get()->Show(); }, this);
}

void Arena::OnDestroy() {
  UI_Manager::OnOpenUI.UnsubscribeAll(this);
  UI_Manager::OnCloseUI.UnsubscribeAll(this);
  isArena = false;
}

void Arena::Update() {
  if (!isArena) return;
  DinosaurCtr* hub = DinosaurCtr::instance();
  const bool any = std::any_of(hub->allSelfDinosaur.begin(), hub->allSelfDinosaur.end(),
                               [](const auto& h) { return static_cast<bool>(h); });
  JudegeHaveEnergy(any);
}

// ---------------------------------------------------------------- home button

void Arena::Slide(float x) {
  eng::RectTransform* rt = openButtonTrans.get();
  if (!rt) return;
  slide_.Kill();
  eng::Handle<eng::RectTransform> h(rt);
  slide_ = eng::tween::To(rt, [h] { return h ? h.get()->anchoredPosition().x : 0.0f; },
                          [h](float v) {
                            if (eng::RectTransform* r = h.get()) r->SetAnchoredPosition({v, r->anchoredPosition().y});
                          },
                          x, kSlideSeconds)
               .SetEase(eng::Ease::OutBack)
               .SetIndependentUpdate(true)
               .SetTarget(rt);
}

void Arena::Show(float timer) {
  (void)timer;
  if (IsOffered()) Slide(buttonHomeX_ + kShownX);
}

void Arena::Hide(float timer) {
  (void)timer;
  Slide(buttonHomeX_ + buttonAway_);
}

void Arena::DoTip() {
  if (eng::Node* bg = tipBg.get()) bg->SetActive(true);
  Show();
  eng::Button* b = openButton.get();
  if (!b) return;
  // One pulse at a time, however many advances ask for the hint.
  eng::tween::KillById(kTipTweenId);
  eng::tween::Scale(b->node(), kTipScale, kTipSeconds)
      .SetLoops(-1, eng::LoopType::Yoyo)
      .SetId(kTipTweenId)
      .SetTarget(b->node());
}

// ---------------------------------------------------------------- cut-overs

void Arena::ShowCapturedFrame() {
  eng::RawImage* img = cutToImage.get();
  if (!img) return;
  ToolsManager* tools = ToolsManager::Instance();
  if (tools) img->texture = std::shared_ptr<const eng::Picture>(tools->CameraCapture(tools->mainCam.get()));
  img->SetAlpha(1.0f);
  img->node()->SetActive(true);
}

void Arena::Dissolve(std::function<void()> done) {
  // A cut-over that starts while another dissolves takes its place.
  dissolve_.Kill();
  std::shared_ptr<eng::Material> mat = dissolveMat;
  eng::Handle<eng::RawImage> img = cutToImage;
  if (mat) mat->SetFloat(kDissolve, 0.0f);
  dissolve_ = eng::tween::To(this, [mat] { return mat ? mat->GetFloat(kDissolve) : 0.0f; },
                             [mat, img](float v) {
                               if (mat) mat->SetFloat(kDissolve, v);
                               // The desktop overlay fades with the dissolve.
                               if (eng::RawImage* r = img.get()) r->SetAlpha(1.0f - v);
                             },
                             1.0f, kCutSeconds)
                  .SetEase(eng::Ease::InCirc)
                  .SetTarget(this)
                  .OnComplete(std::move(done));
}

void Arena::CutTo() {
  LevelUpControl* start = LevelUpControl::isInstanceAlive() ? LevelUpControl::instance() : nullptr;
  if (start && !start->canMove) return;
  if (isArena) return;
  if (eng::Node* bg = tipBg.get(); bg && bg->activeInHierarchy()) {
    bg->SetActive(false);
    eng::tween::KillById(kTipTweenId);
    if (eng::Button* b = openButton.get()) b->node()->SetLocalScale(eng::Vec3(1.0f));
  }
  if (Vorn::EnergyComsumption* e = energyComsumption.get()) e->node()->SetLocalScale(eng::Vec3(1.0f));
  ShowCapturedFrame();
  isArena = true;
  matching_ = false;
  if (TestCurvy::isInstanceAlive())
    if (ArenaLoading* vs = ArenaLoading::Instance(); vs && vs->selfTrans)
      TestCurvy::instance()->node()->SetPosition(vs->selfTrans->position());
  if (ToolsManager* tools = ToolsManager::Instance()) tools->ChangeCam(false);
  GridManager::instance()->ChangeArenaGrid();
  LevelManager* levels = LevelManager::instance();
  Extend::SetActive(levels->insLevel.get(), false);
  if (UI_Manager::OnOpenUI.HasSubscribers()) UI_Manager::OnOpenUI.Raise();
  if (start) Extend::SetActive(start->node(), false);
  SetLevelCaptionShown(levels->LevelText(), false);
  if (ScoreRank* rank = ScoreRank::Instance()) rank->ShowEnter();
  SetNodeActive(backButton.get(), true);
  Extend::SetActive(arenaMap.get(), true);

  eng::Handle<Arena> self(this);
  Dissolve([self] {
    Arena* a = self.get();
    // Left again before the dissolve ended: the campaign keeps its board.
    if (!a || !isArena) return;
    DinosaurCtr* hub = DinosaurCtr::instance();
    hub->CreateDinosaur();
    HideCapturedFrame(a->cutToImage.get());
    if (eng::Prefs::GetInt(LevelManager::FirstArenaKey, 0) == 0) {
      if (NameAndCountry* form = NameAndCountry::Instance()) {
        form->Show(kNameFormSeconds);
        return;
      }
    }
    hub->startSelect = true;
    if (TrashCan* can = TrashCan::Instance()) can->Show(kTrashShowSeconds);
    if (BuyDinosaur* buy = BuyDinosaur::Instance()) buy->Show(kBuyShowSeconds);
    SetNodeActive(a->startMatchingButton.get(), true);
  });
}

void Arena::Back() {
  // A match under way has spent its energy: it runs to the versus screen.
  if (!isArena || matching_) return;
  ShowCapturedFrame();
  isArena = false;
  matching_ = false;
  if (NameAndCountry* form = NameAndCountry::Instance(); form && form->isOpen) form->Hide(0.0f);
  DinosaurCtr* hub = DinosaurCtr::instance();
  hub->RefreshDinosaursDict();
  hub->SaveData();
  for (auto& h : hub->allSelfDinosaur)
    if (Dinosaur* d = h.get()) world().Destroy(d->node());
  // The destroyed units leave the list now, not at the next rebuild.
  hub->allSelfDinosaur.clear();
  // A decided match left before its result: the campaign's next board must not find a battle running.
  hub->ResetBattle();
  if (ToolsManager* tools = ToolsManager::Instance()) tools->ChangeCam(true);
  hub->startSelect = false;
  if (TrashCan* can = TrashCan::Instance()) can->Hide(0.0f);
  if (BuyDinosaur* buy = BuyDinosaur::Instance()) buy->Hide(0.0f);
  LevelManager* levels = LevelManager::instance();
  Extend::SetActive(levels->insLevel.get(), true);
  if (LevelUpControl::isInstanceAlive()) Extend::SetActive(LevelUpControl::instance()->node(), true);
  GridManager::instance()->AddGrids();
  SetLevelCaptionShown(levels->LevelText(), true);
  if (ScoreRank* rank = ScoreRank::Instance()) rank->HideEnter();
  SetNodeActive(backButton.get(), false);
  if (Vorn::EnergyComsumption* e = energyComsumption.get()) e->node()->SetLocalScale(eng::Vec3(0.0f));
  SetNodeActive(startMatchingButton.get(), false);
  Extend::SetActive(arenaMap.get(), false);

  eng::Handle<Arena> self(this);
  Dissolve([self] {
    if (UI_Manager::OnCloseUI.HasSubscribers()) UI_Manager::OnCloseUI.Raise();
    if (Arena* a = self.get()) HideCapturedFrame(a->cutToImage.get());
  });
  if (TestCurvy::isInstanceAlive())
    if (eng::SplineFollower* road = TestCurvy::instance()->ctl.get()) road->SetPosition(0.0f);
}

// ---------------------------------------------------------------- matches

void Arena::HideenergyComsumption(bool hide) {
  if (Vorn::EnergyComsumption* e = energyComsumption.get()) e->node()->SetActive(!hide);
}

void Arena::JudegeHaveEnergy(bool hasDinosaur) {
  eng::Button* b = startMatchingButton.get();
  if (!b) return;
  Vorn::EnergyComsumption* e = energyComsumption.get();
  const int energy = e ? e->energyNumber : 0;
  b->interactable = hasDinosaur && energy > 0 && !matching_;
}

void Arena::MatchingEnemy() {
  if (!isArena || matching_) return;
  Vorn::EnergyComsumption* energy = energyComsumption.get();
  if (!energy || energy->energyNumber <= 0) return;
  // One click, one match: the button, the board and the way back stop taking
  // input at once, and the trash can goes, so the last unit can't be thrown away meanwhile.
  matching_ = true;
  if (eng::Button* b = startMatchingButton.get()) b->interactable = false;
  SetNodeActive(backButton.get(), false);
  // The ranking board's close would bring the way back again.
  if (ScoreRank* rank = ScoreRank::Instance()) rank->HideEnter();
  DinosaurCtr::instance()->startSelect = false;
  if (TrashCan* can = TrashCan::Instance()) can->Hide(0.0f);

  eng::Handle<Arena> self(this);
  energy->OnClickMatchingBtn([self] {
    Arena* a = self.get();
    if (!a || !isArena) return;
    a->ThinkingSetData();
    eng::Button* button = a->startMatchingButton.get();
    if (!button) return;
    eng::tween::PunchScale(button->node(), eng::Vec3(0.1f), kPunchSeconds, 10, 1.0f)
        .SetTarget(button->node())
        .OnComplete([self] {
          Arena* arena = self.get();
          if (!arena || !isArena) return;
          DinosaurCtr* hub = DinosaurCtr::instance();
          hub->startSelect = false;
          if (BuyDinosaur* buy = BuyDinosaur::Instance()) buy->Hide(kBuyHideSeconds);
          hub->RefreshDinosaursDict();
          hub->SaveData();
          int own = 0;
          for (auto& h : hub->allSelfDinosaur)
            if (h) ++own;
          hub->SetSelfCount(own);
          SetNodeActive(arena->startMatchingButton.get(), false);
          arena->matching_ = false;
          if (ArenaLoading* vs = ArenaLoading::Instance()) vs->Show();
        });
  });
}

void Arena::ThinkingSetData() {
  const int n = eng::Prefs::GetInt(Vorn::StringContainer::Firstarena, 0);
  if (Vorn::ThinkingDataManager* ta = Vorn::ThinkingDataManager::Instance())
    ta->UploadEvent("match_arena", Vorn::ThinkingDataManager::SetMatchArena());
  eng::Prefs::SetInt(Vorn::StringContainer::Firstarena, n + 1);
}
