// InputField: a line of text the player types. Pressing the field selects
// it; while focused it takes the frame's typed text (Input::FeedText) and the
// keys "backspace", "return" / "enter" (ends the edit) and "escape" (puts the
// text back and ends the edit). Ending the edit (also by pressing elsewhere)
// raises onEndEdit. Setting the text from code raises onValueChanged only,
// never onEndEdit. characterLimit counts characters (UTF-8 code points).
// Depends on: Selectable, Text, EventSystem (selection), Input.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "engine/ui/Selectable.h"

namespace eng {

class InputField : public Selectable, public ISelectHandler, public IDeselectHandler {
 public:
  int characterLimit = 0;        // characters; 0: no limit
  Handle<Text> textComponent;    // shows the text
  Handle<Node> placeholder;      // shown while the text is empty
  // Raised with the text after each change. Subscribe in Awake.
  Event<const std::string&> onValueChanged;
  // Raised with the text when the player ends an edit. Subscribe in Awake.
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Sets the text (cut to the limit); not an edit of the player's.
  void SetText(const std::string& t);
  bool isFocused() const { return focused_; }
  // Starts an edit (as pressing the field does).
  void ActivateInputField();
  // Ends an edit: raises onEndEdit when one was running.
  void DeactivateInputField();

  void OnSelect() override { ActivateInputField(); }
  void OnDeselect() override { DeactivateInputField(); }
  void OnEnable() override { Show(); }
  void OnDisable() override { DeactivateInputField(); }
  void Update() override;
  const char* TypeName() const override { return "InputField"; }

 private:
  void Change(std::string t);
  void Show();

  std::string text_;
  std::string original_;
  bool focused_ = false;
};

}  // namespace eng
