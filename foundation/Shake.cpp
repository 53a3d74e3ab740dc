#include "foundation/Shake.h"

#include "engine/scene/Node.h"
#include "foundation/VibratorManager.h"
#include "services/GAInitializer.h"

void Shake::Awake() {
  eng::Handle<Shake> self(this);
  // The callback holds a handle, not a raw pointer, so a call after this component is gone does
  // nothing.
  VibratorManager::BindEvent([self](bool on) {
    if (Shake* s = self.get()) s->ShowButtons(on);
  });
}

void Shake::Start() {
  eng::Handle<Shake> self(this);
  if (eng::Button* b = changeToOpenButton.get())
    b->onClick.Subscribe([self] {
      if (Shake* s = self.get()) s->ChangeToOpen();
    });
  if (eng::Button* b = changeToCloseButton.get())
    b->onClick.Subscribe([self] {
      if (Shake* s = self.get()) s->ChangeToClose();
    });
  if (VibratorManager::IsiPadOriPod()) {
    if (eng::Button* b = changeToOpenButton.get()) b->node()->SetActive(false);
    if (eng::Button* b = changeToCloseButton.get()) b->node()->SetActive(false);
  }
}

void Shake::ShowButtons(bool vibrationOn) {
  // On a tablet the switch stays hidden whatever its state.
  if (VibratorManager::IsiPadOriPod()) return;
  if (eng::Button* b = changeToOpenButton.get()) b->node()->SetActive(!vibrationOn);
  if (eng::Button* b = changeToCloseButton.get()) b->node()->SetActive(vibrationOn);
}

void Shake::ChangeToOpen() {
  if (VibratorManager::IsiPadOriPod()) return;
  GAInitializer::NewDesignEvent("VibrateOn");
  // Switch takes no wanted state, so this relies on the button shown matching the current one.
  VibratorManager::Switch();
  VibratorManager::Trigger(HapticTypes::Selection);
  // Reads the state back instead of assuming the click turned it on.
  ShowButtons(VibratorManager::VibratorEnable());
}

void Shake::ChangeToClose() {
  if (VibratorManager::IsiPadOriPod()) return;
  GAInitializer::NewDesignEvent("VibrateOff");
  VibratorManager::Switch();
  VibratorManager::Trigger(HapticTypes::Selection);
  ShowButtons(VibratorManager::VibratorEnable());
}
