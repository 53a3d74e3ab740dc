// Extend: reading integers from table text, and showing or hiding an object
// only when its own state changes.
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class Extend {
 public:
  // The text as a 32-bit decimal integer (blanks around it and one sign allowed); -1 for anything else.
  static int ToInt(std::string_view text);
  // No text reads as -1.
  static int ToInt(const char* text) { return text ? ToInt(std::string_view(text)) : -1; }
  static int ToInt(const std::string& text) { return ToInt(std::string_view(text)); }
  static int ToInt(const std::optional<std::string>& text) { return text ? ToInt(*text) : -1; }

  // Sets the object's own active flag when it differs; its parents are not looked at.
  static void SetActive(eng::Node* transform, bool active) {
    if (transform && transform->activeSelf() != active) transform->SetActive(active);
  }
  // The same for a button's object.
  template <class Button>
    requires std::derived_from<Button, eng::Component>
  static void SetActive(Button* button, bool active) {
    if (button) SetActive(button->node(), active);
  }
};
