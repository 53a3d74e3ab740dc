#include "foundation/ToolsManager.h"

#include <climits>
#include <cmath>
#include <random>

#include "engine/core/Random.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/World.h"
#include "runner/RunnerPlayerMove.h"

void ToolsManager::Start() {
  mainCam = eng::Camera::main(world());
  currentCam = mainCam;
  if (eng::Node* point = pvpCamTrans.get()) {
    pvpCamStartPos = point->position();
    pvpCamStartRot = point->rotation();
  }
}

eng::Vec2 ToolsManager::WorldToUgui(eng::Vec3 position, eng::RectTransform* canvasRect, eng::Camera* cam) {
  if (!cam) cam = mainCam.get();
  const eng::AppInfo& app = world().app();
  if (!cam || !canvasRect || app.screenWidth <= 0 || app.screenHeight <= 0) return eng::Vec2(0.0f);
  const float w = static_cast<float>(app.screenWidth);
  const float h = static_cast<float>(app.screenHeight);
  const eng::Vec3 s = cam->WorldToScreenPoint(position);
  const eng::Vec2 size = canvasRect->sizeDelta();
  // Shifts the origin from the screen's corner to its centre, then scales pixels to canvas units:
  // x 750 on a 1000-pixel screen with an 800-unit canvas gives (750 - 500) / 1000 * 800 = 200.
  return {(s.x - w / 2.0f) / w * size.x, (s.y - h / 2.0f) / h * size.y};
}

std::unique_ptr<eng::Picture> ToolsManager::CameraCapture(eng::Camera* WorldCamera) {
  std::vector<const eng::Camera*> cameras;
  if (WorldCamera) cameras.push_back(WorldCamera);
  if (eng::Camera* ui = UICam.get()) cameras.push_back(ui);
  const eng::AppInfo& app = world().app();
  return eng::Camera::Capture(cameras, app.screenWidth, app.screenHeight);
}

void ToolsManager::ChangeCam(bool isRunning) {
  if (isRunning) {
    if (auto* hero = PlayerControl::RunnerPlayerMove::instance()) hero->ResetCamToGame1();
    return;
  }
  eng::Camera* cam = mainCam.get();
  if (!cam) return;
  cam->fieldOfView = kArenaFieldOfView;
  cam->node()->SetPosition(pvpCamStartPos);
  cam->node()->SetRotation(pvpCamStartRot);
}

void ToolsManager::DelayBySecond(float seconds, std::function<void()> action) {
  world().scheduler().StartRoutine(node()->life(), WaitSomeTime(seconds, std::move(action)));
}

eng::Routine ToolsManager::WaitSomeTime(float seconds, std::function<void()> action) {
  eng::World& w = world();
  const int64_t askedIn = w.time().frameCount;
  co_await eng::Wait::Seconds(seconds);
  // A wait of 0 or less would otherwise end in the frame that asked for it.
  if (w.time().frameCount == askedIn) co_await eng::Wait::NextFrame();
  if (action) action();
}

void ToolsManager::DelayByFrame(float frames, std::function<void()> action) {
  // Written as a negated test so that NaN also runs at once and never reaches the integer cast.
  if (!(frames > 0.0f)) {
    if (action) action();
    return;
  }
  const float whole = std::ceil(frames);
  // Guards the cast, since a float beyond the int range has no defined conversion; 2.2 frames
  // become 3.
  const int ends = whole >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(whole);
  world().scheduler().AfterFrames(node()->life(), ends, [action = std::move(action)] {
    if (action) action();
  });
}

int ToolsManager::RandomButUnfair(const std::vector<int>& rate, int total) {
  // The distribution needs its upper bound to be no lower than 1, so a total of 0 or less rolls 1.
  std::uniform_int_distribution<int> roll(1, total < 1 ? 1 : total);
  return IndexOfRoll(rate, roll(eng::Random::Shared().engine()));
}

int ToolsManager::IndexOfRoll(const std::vector<int>& rate, int r) {
  long long sum = 0;
  for (size_t i = 0; i < rate.size(); ++i) {
    sum += rate[i];
    // With weights 10, 20, 70 the running sums are 10, 30, 100: roll 9 picks index 0, roll 10
    // picks index 1.
    if (r < sum) return static_cast<int>(i);
  }
  return 0;
}
