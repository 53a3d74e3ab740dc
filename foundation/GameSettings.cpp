#include "foundation/GameSettings.h"

#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "foundation/UI_Manager.h"
#include "runner/LevelUpControl.h"
#include "services/GAInitializer.h"

namespace {
constexpr float kPausedTimeScale = 0.0f;
constexpr float kRunningTimeScale = 1.0f;
}  // namespace

void GameSettings::SetGameProcess(Process p) {
  _GameProcess = p;
  if (OnGameSettingChanged.HasSubscribers()) OnGameSettingChanged.Raise(p == StartBefore);
}

void GameSettings::Awake() {
  Singleton<GameSettings>::Awake();
  // The callbacks hold a handle and test it on each call instead of relying on a raw this.
  eng::Handle<GameSettings> self(this);
  if (eng::Button* b = openButton.get())
    b->onClick.Subscribe([self] {
      if (GameSettings* g = self.get()) g->ShowMenu();
    }, this);
  if (eng::Button* b = closeButton.get())
    b->onClick.Subscribe([self] {
      if (GameSettings* g = self.get()) g->HideMenu();
    }, this);
  SetGameProcess(StartBefore);
  blackBg = node()->child(0);
  world().input().multiTouchEnabled = false;
  UI_Manager::OnOpenUI.Subscribe([self] {
    GameSettings* g = self.get();
    // The button is hidden only in StartBefore, but the close handler below shows it again in
    // whatever phase.
    if (!g || GameProcess() != StartBefore) return;
    if (eng::Button* b = g->openButton.get()) b->node()->SetActive(false);
  }, this);
  UI_Manager::OnCloseUI.Subscribe([self] {
    GameSettings* g = self.get();
    if (!g) return;
    if (eng::Button* b = g->openButton.get()) b->node()->SetActive(true);
  }, this);
}

void GameSettings::OnDestroy() {
  // UI_Manager's events are static and outlive this object, so its handlers are removed here.
  UI_Manager::OnOpenUI.UnsubscribeAll(this);
  UI_Manager::OnCloseUI.UnsubscribeAll(this);
}

void GameSettings::ShowMenu() {
  // A second call while the menu is open acts as a toggle and closes it.
  if (isPause) {
    HideMenu();
    return;
  }
  GAInitializer::NewDesignEvent("OpenSettings");
  UI_Manager::OnOpenUI.Raise();
  if (eng::Node* bg = blackBg.get()) bg->SetActive(true);
  if (eng::Node* panel = settingObj.get()) panel->SetActive(true);
  isPause = true;
  world().time().timeScale = kPausedTimeScale;
}

void GameSettings::HideMenu() {
  if (GameProcess() == StartBefore) {
    LevelUpControl* start = LevelUpControl::instance();
    // On the home screen the close event is raised only while the LevelUpControl object is active
    // in the hierarchy; otherwise the open button keeps its state.
    if (start && start->node()->activeInHierarchy()) UI_Manager::OnCloseUI.Raise();
  }
  if (eng::Node* bg = blackBg.get()) bg->SetActive(false);
  if (eng::Node* panel = settingObj.get()) panel->SetActive(false);
  isPause = false;
  world().time().timeScale = kRunningTimeScale;
}

bool GameSettings::IsPointerOverGameObject(glm::vec2 mousePoint) {
  return !eng::EventSystem::current().RaycastAll(mousePoint).empty();
}

bool GameSettings::IsPointerContainGameObject(glm::vec2 mousePoint, const eng::Node* obj) {
  if (!obj) return false;
  for (const eng::RaycastResult& hit : eng::EventSystem::current().RaycastAll(mousePoint))
    if (hit.node.get() == obj) return true;
  return false;
}
