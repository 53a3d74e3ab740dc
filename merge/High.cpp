#include "merge/High.h"

#include "engine/motion/Tween.h"
#include "foundation/HoleMaskPanel.h"
#include "foundation/ToolsManager.h"
#include "services/GAInitializer.h"
#include "services/ThinkingDataManager.h"

namespace {

void SendGuideStep(const char* step) {
  if (auto* td = Vorn::ThinkingDataManager::Instance()) td->UploadEvent("new_guide", "guide_step", step);
}

}  // namespace

eng::Camera* High::Cam() const {
  if (eng::Camera* c = mainCam.get()) return c;
  ToolsManager* tools = ToolsManager::Instance();
  return tools ? tools->currentCam.get() : nullptr;
}

// Maps a world point to canvas units measured from the canvas centre. On a screen 1080 wide with a
// canvas 720 wide, pixel x 810 gives (810 - 540) / 1080 * 720 = 180. The zero returned without a
// camera, canvas or screen size is also the centre.
eng::Vec2 High::WorldToUgui(eng::Vec3 position) {
  eng::Camera* cam = Cam();
  eng::RectTransform* canvas = CanvasTrans.get();
  if (!cam || !canvas) return eng::Vec2(0.0f);
  const eng::Vec3 s = cam->WorldToScreenPoint(position);
  const auto& app = world().app();
  const float w = static_cast<float>(app.screenWidth), h = static_cast<float>(app.screenHeight);
  if (w <= 0.0f || h <= 0.0f) return eng::Vec2(0.0f);
  const eng::Vec2 size = canvas->size();
  return {(s.x - w / 2.0f) / w * size.x, (s.y - h / 2.0f) / h * size.y};
}

void High::DoFingerTip() {
  eng::Node* a = arrowA.get();
  eng::Node* b = arrowB.get();
  if (!a || !b) return;
  GAInitializer::NewDesignEvent("FirstMergeTip");
  isShowing = true;
  const eng::Vec3 up(0.0f, kFingerLift, 0.0f);
  if (eng::Node* f = finger.get()) {
    eng::tween::Kill(f);
    f->SetActive(true);
    f->SetPosition(a->position() + up);
    // The slide repeats without end, jumping back to the first arrow each time, so it stops only
    // when the finger's tweens are killed, as Clear does.
    eng::tween::Move(f, b->position() + up, kFingerSlideSeconds).SetLoops(-1, eng::LoopType::Restart).SetTarget(f);
  }
  if (eng::Node* t = tipText.get()) t->SetActive(true);
  if (HoleMaskPanel* spot = HoleMaskPanel::Instance()) {
    spot->DoScaleFromTo(WorldToUgui((a->position() + b->position()) * 0.5f), 0.0f, kSpotlightScale, kSpotlightSeconds);
    spot->OnComplete([] { SendGuideStep("FirstMergeTip"); });
  }
}

// Dropping the arrows also disarms DoFingerTip, which returns early until both are set again.
void High::Clear() {
  arrowA = nullptr;
  arrowB = nullptr;
  if (eng::Node* f = finger.get()) {
    eng::tween::Kill(f);
    f->SetActive(false);
  }
}

void High::CloseTip() {
  GAInitializer::NewDesignEvent("FirstMergeClose");
  SendGuideStep("FirstMergeClose");
  const bool wasShowing = isShowing;
  isShowing = false;
  Clear();
  if (eng::Node* t = tipText.get()) t->SetActive(false);
  // A first merge made without the tip showing must not flash the spotlight open.
  if (!wasShowing) return;
  if (HoleMaskPanel* spot = HoleMaskPanel::Instance()) {
    // Takes off the callback set at the opening, so the closing animation can't report the
    // "FirstMergeTip" step.
    spot->OnComplete(nullptr);
    spot->DoScaleFromTo(eng::Vec2(0.0f), kSpotlightScale, 0.0f, kSpotlightSeconds);
  }
}
