#include "engine/ui/InputField.h"

#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += !IsContinuation(c);
  return n;
}

// The first `limit` characters of s.
std::string Cut(const std::string& s, int limit) {
  if (limit <= 0) return s;
  size_t n = 0;
  // Stops at the lead byte after the last kept character: limit 2 on a, a two-byte letter and b
  // returns three bytes.
  for (size_t i = 0; i < s.size(); ++i)
    if (!IsContinuation(static_cast<unsigned char>(s[i])) && n++ == static_cast<size_t>(limit)) return s.substr(0, i);
  return s;
}

}  // namespace

void InputField::SetText(const std::string& t) { Change(Cut(t, characterLimit)); }

void InputField::Change(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  Show();
  onValueChanged.Raise(text_);
}

void InputField::Show() {
  if (Text* tc = textComponent.get()) tc->SetText(text_);
  if (Node* p = placeholder.get()) p->SetActive(text_.empty());
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  original_ = text_;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before deselecting, since OnDeselect calls this method again and onEndEdit must be
  // raised once.
  focused_ = false;
  if (node() && node()->world())
    if (EventSystem* es = node()->world()->FindService<EventSystem>(); es && es->selected() == node())
      es->SetSelectedGameObject(nullptr);
  onEndEdit.Raise(text_);
}

void InputField::Update() {
  if (!focused_) return;
  const Input& in = world().input();
  if (in.keyDown("escape")) {
    // Restored first, so onEndEdit carries the text from before the edit.
    Change(original_);
    DeactivateInputField();
    return;
  }
  std::string t = text_;
  // Backspace comes before typed text, so it frees a place at the limit.
  if (in.keyDown("backspace") && !t.empty()) {
    size_t i = t.size() - 1;
    while (i > 0 && IsContinuation(static_cast<unsigned char>(t[i]))) --i;
    t.erase(i);
  }
  for (unsigned char c : in.typedText()) {
    if (c < 0x20 || c == 0x7F) continue;  // control characters are keys, not text
    // Only a lead byte is tested, so the remaining bytes of an accepted character still get in at
    // the limit.
    if (!IsContinuation(c) && characterLimit > 0 && CodePoints(t) >= static_cast<size_t>(characterLimit)) break;
    t.push_back(static_cast<char>(c));
  }
  Change(std::move(t));
  if (in.keyDown("return") || in.keyDown("enter") || in.keyDown("kp_enter")) DeactivateInputField();
}

}  // namespace eng
