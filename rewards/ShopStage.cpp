#include "rewards/ShopStage.h"

#include "engine/scene/Camera.h"
#include "engine/scene/World.h"
#include "rewards/SkinShop.h"
#include "runner/PlayerMods.h"
#include "runner/RunnerPlayerMove.h"

void ShopStage::LateUpdate() {
  eng::RawImage* target = view.get();
  // Looked up, never made: a stage does not call a shop or a hero into being.
  SkinShop* shop = SkinShop::isInstanceAlive() ? SkinShop::instance() : nullptr;
  auto* hero = PlayerControl::RunnerPlayerMove::isInstanceAlive() ? PlayerControl::RunnerPlayerMove::instance() : nullptr;
  const bool open = shop && shop->isUsing;
  PlayerMods* mod = hero ? hero->currentMod.get() : nullptr;
  // The stand-in hero's models are pictures on the stage already.
  const bool onStage = mod && mod->node()->IsChildOf(node());
  if (target) target->node()->SetActive(open && hero && !onStage);
  if (!open || !hero || !target || onStage) return;

  eng::Camera* cam = hero->playerUICam.get();
  if (!cam) {
    eng::Node* camNode = world().CreateNode("PlayerUICam");
    cam = camNode->AddComponent<eng::Camera>();
    cam->fieldOfView = 35.0f;
    cam->clearFlags = eng::Camera::ClearFlags::SolidColor;
    cam->backgroundColor = {0.96f, 0.9f, 0.72f, 1.0f};
    cam->SetEnabled(false);  // drawn only into the stage, never onto the screen
    hero->playerUICam = cam;
  }
  cam->node()->SetActive(true);
  // In front of the hero, looking back at it: the model worn or tried on faces the player.
  eng::Node* h = hero->node();
  const eng::Vec3 feet = h->position();
  // The hero runs along +z, its face ahead: the camera stands on the road before it, looking back.
  const eng::Vec3 front = h->rotation() * eng::Vec3(0.0f, 0.0f, 1.0f);
  cam->node()->SetPosition(feet + front * kCameraBack + eng::Vec3(0.0f, kCameraHeight, 0.0f));
  cam->node()->LookAt(feet + eng::Vec3(0.0f, kLookHeight, 0.0f));
  // Headless (no front end to draw) the view stays as it is.
  if (!eng::Camera::captureHook) return;
  if (--framesToCapture_ > 0) return;
  framesToCapture_ = kCaptureEveryFrames;
  target->texture = eng::Camera::Capture({cam}, kViewPixels, kViewPixels);
}
