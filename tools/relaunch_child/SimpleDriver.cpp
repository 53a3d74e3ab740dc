#include "tools/relaunch_child/SimpleDriver.h"

#include <string>

#include "engine/Node.h"
#include "engine/ui/RectTransform.h"
#include "foundation/GameSettings.h"
#include "rewards/LuckyBoxManager.h"
#include "rewards/WinPanel.h"
#include "services/AdManager.h"

namespace relaunch {

namespace {
constexpr long kLookEvery = 15;                 // frames between two looks at the screen
const glm::vec2 kHomeFreePoint{270.0f, 420.0f};  // a point of the home screen clear of every button
}  // namespace

void SimpleDriver::Press(glm::vec2 p) {
  at_ = p;
  held_ = true;
  world_.input().FeedPointerDown(p);
}

bool SimpleDriver::TapNamed(const char* name) {
  eng::Node* n = world_.FindNode(name);
  auto* rt = n ? n->GetComponent<eng::RectTransform>() : nullptr;
  if (!rt) return false;
  const glm::vec2 c = rt->screenRect().center();
  const auto& app = world_.app();
  if (c.x < 0 || c.y < 0 || c.x > app.screenWidth || c.y > app.screenHeight) return false;
  Press(c);
  return true;
}

void SimpleDriver::Step() {
  ++frame_;
  if (held_) {
    held_ = false;
    world_.input().FeedPointerUp(at_);
    return;
  }
  if (frame_ % kLookEvery != 0) return;
  // A death: revive through a video when one is ready, else run the level again.
  const bool video = AdManager::Instance() && AdManager::Instance()->isRewardedAvailable();
  if (TapNamed(video ? "Revive" : "Retry")) return;
  // The panels that end a level, in the order they can stack.
  for (const char* name : {"NoThanks", "Normal", "ContinueButton"})
    if (TapNamed(name)) return;
  if (LuckyBoxManager* lucky = LuckyBoxManager::instance(); lucky && lucky->isOpen) {
    if (lucky->keysCount > 0) {
      for (int i = 0; i < 9; ++i)
        if (TapNamed(("Egg" + std::to_string(i)).c_str())) return;
    }
    if (TapNamed("NoThanksButton")) return;
  }
  if (TapNamed("FightButton")) return;
  WinPanel* win = WinPanel::instance();
  eng::Node* start = win ? win->waitStart.get() : nullptr;
  if (GameSettings::GameProcess() == GameSettings::StartBefore && start && start->activeInHierarchy())
    Press(kHomeFreePoint);
}

}  // namespace relaunch
