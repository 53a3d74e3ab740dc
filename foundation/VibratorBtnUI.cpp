#include "foundation/VibratorBtnUI.h"

#include "engine/scene/Node.h"
#include "foundation/VibratorManager.h"

void VibratorBtnUI::Awake() {
  btn = node()->GetComponent<eng::Button>();
  btnImg = node()->GetComponent<eng::Image>();
  if (VibratorManager::IsiPadOriPod()) {
    node()->SetActive(false);
    return;
  }
  if (eng::Button* b = btn.get()) b->onClick.Subscribe([] { VibratorManager::Switch(); });
}

void VibratorBtnUI::Start() {
  // Cleared after use, so the callback is bound only once.
  if (!_isFirstLoad) return;
  _isFirstLoad = false;
  // The callback is held by a static event, so it goes through a handle that can outlast this
  // object.
  eng::Handle<VibratorBtnUI> self(this);
  VibratorManager::BindEvent([self](bool on) {
    if (VibratorBtnUI* v = self.get()) v->ShowState(on);
  });
}

void VibratorBtnUI::ShowState(bool vibrationOn) {
  if (eng::Image* img = btnImg.get()) img->SetSprite(vibrationOn ? vibratorOnSprite : vibratorOffSprite);
}
