// LocalizeText: fills the text control on its object with a table text in
// the device's language when it starts; "\n" in the table breaks the line.
// Filled once: a later change of the table does not refresh it.
#pragma once

#include "engine/scene/Component.h"
#include "foundation/TextKey.h"

class LocalizeText : public eng::Component {
 public:
  TextKey textKey = TextKey::Lv1_1;  // the text to show; scene data

  // Shows its own key's text.
  void Start() override;
  // Shows the key's text on this object's text control, "\n" as a line break.
  void SetText(TextKey key);

  const char* TypeName() const override { return "LocalizeText"; }
};
