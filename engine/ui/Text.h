// Text: a string drawn in the rect transform with a font (by name), size,
// colour and alignment. With richText off the string is shown exactly as it
// stands, markup included: a name the player typed is never read as markup.
// Depends on: Graphic, Font.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

class Text : public Graphic {
 public:
  enum class Alignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
  };

  std::string font = "Default";  // font name
  int fontSize = 14;             // pixels at scale 1
  Alignment alignment = Alignment::UpperLeft;
  bool richText = true;          // read colour and size markup in the string
  float lineSpacing = 1.0f;      // multiple of the font's line height

  // The string shown.
  const std::string& text() const { return text_; }
  void SetText(std::string t);
  const char* TypeName() const override { return "Text"; }

 private:
  std::string text_;
};

}  // namespace eng
