// Small builders of interface objects for the reward panels: a rectangle at
// an anchor, a picture, a label, a button with a caption.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/TextKey.h"

namespace content::ui {

// A child rectangle anchored (and pivoted) at `anchor` of its parent, at pos, of size (UI units).
eng::Node* Rect(eng::Node* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size);
// A child rectangle that fills its parent, inset on every side (UI units).
eng::Node* Fill(eng::Node* parent, const std::string& name, float inset = 0.0f);
// A picture on n; `hit` decides whether it catches the pointer.
eng::Image* Picture(eng::Node* n, eng::Vec4 color, const std::string& sprite, bool hit = false);
// A label on n.
eng::Text* Label(eng::Node* n, const std::string& text, int fontSize, eng::Vec4 color,
                 eng::Text::Alignment align = eng::Text::Alignment::MiddleCenter);
// A button with a picture and a caption filling it; the caption is returned through `caption`.
eng::Button* CaptionButton(eng::Node* n, eng::Vec4 color, const std::string& sprite, const std::string& text,
                           int fontSize, eng::Text** caption = nullptr);

// Shows the table's text of the key, in the player's language, on the text of n
// (or the first text below it, a button's caption); returns n.
eng::Node* Localized(eng::Node* n, TextKey key);

}  // namespace content::ui
