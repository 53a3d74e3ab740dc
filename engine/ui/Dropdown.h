// Dropdown: a choice among options (a text and / or a sprite each). The
// caption shows the chosen option. Pressing the control opens the list over
// the canvas (with a blocker behind it that closes it), below the control, or
// above it when only there it fits; a list that fits on neither side takes the
// larger one and scrolls (its options under a child "Content" of the list).
// Pressing an option chooses it and closes the list. Setting the value raises onValueChanged
// when it changes (SetValueWithoutNotify does not).
// Depends on: Selectable, Image, Text, Button, RectTransform, Canvas, Mask, ScrollRect.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  struct OptionData {
    std::string text;   // may be empty
    std::string image;  // sprite name, may be empty
  };

  std::vector<OptionData> options;
  Handle<Text> captionText;    // shows the chosen option's text
  Handle<Image> captionImage;  // shows the chosen option's sprite
  float itemHeight = 0.0f;     // UI units per option in the list; 0: the control's height
  // Raised with the new index. Subscribe in Awake.
  Event<int> onValueChanged;

  // The chosen option's index.
  int value() const { return value_; }
  void SetValue(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  void AddOptions(const std::vector<OptionData>& more);
  void ClearOptions();
  // Shows the chosen option in the caption.
  void RefreshShownValue();
  // Opens / closes the option list.
  void Show();
  void Hide();
  bool isExpanded() const { return list_.get() != nullptr; }
  // The option objects of the open list, in option order (empty when closed).
  std::vector<Node*> items() const;

  void OnPointerClick(PointerEventData& e) override;
  void OnEnable() override { RefreshShownValue(); }
  void OnDisable() override { Hide(); }
  const char* TypeName() const override { return "Dropdown"; }

 private:
  void Set(int v, bool notify);

  int value_ = 0;
  Handle<Node> list_;
  Handle<Node> blocker_;
};

}  // namespace eng
