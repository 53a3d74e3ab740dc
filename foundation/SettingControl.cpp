#include "foundation/SettingControl.h"

#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"

namespace {
void Toggle(eng::Node* n) {
  if (n) n->SetActive(!n->activeSelf());
}
}  // namespace

void SettingControl::Awake() {
  setBtn = node()->GetComponent<eng::Button>();
  eng::Handle<SettingControl> self(this);
  if (eng::Button* b = setBtn.get())
    b->onClick.Subscribe([self] {
      if (SettingControl* s = self.get()) Toggle(s->show.get());
    });
  eng::Node* toggle = show ? show->child(0) : nullptr;
  if (eng::Button* tb = toggle ? toggle->GetComponent<eng::Button>() : nullptr) {
    eng::Handle<eng::Node> mark(toggle->child(0));
    tb->onClick.Subscribe([mark] { Toggle(mark.get()); });
  }
}

bool SettingControl::PressIsOnPopup() const {
  const eng::Node* popup = show.get();
  const eng::Node* own = setBtn ? setBtn->node() : nullptr;
  for (const eng::RaycastResult& hit : world().GetService<eng::EventSystem>().pointerHits()) {
    const eng::Node* n = hit.node.get();
    if (!n) continue;
    if (popup && (n == popup || n->IsChildOf(popup))) return true;
    if (own && (n == own || n->IsChildOf(own))) return true;
  }
  return false;
}

void SettingControl::LateUpdate() {
  // Presses on the popup or on its own button are left to their clicks, so the toggle
  // and the button work; any other press closes the popup.
  if (!world().input().pointerDown() || PressIsOnPopup()) return;
  if (eng::Node* popup = show.get()) popup->SetActive(false);
}
