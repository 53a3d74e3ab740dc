#include "content/scene/UiBits.h"

#include "foundation/LocalizeText.h"

namespace content::ui {

eng::Node* Rect(eng::Node* parent, const std::string& name, eng::Vec2 anchor, eng::Vec2 pos, eng::Vec2 size) {
  eng::Node* n = parent->CreateChild(name);
  auto* rt = n->AddComponent<eng::RectTransform>();
  rt->SetAnchors(anchor, anchor);
  // With the pivot equal to the anchor, pos is the offset from that same point of the parent:
  // anchor (0.5, 1) and y -14 put the top edge 14 below the parent's top.
  rt->SetPivot(anchor);
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return n;
}

eng::Node* Fill(eng::Node* parent, const std::string& name, float inset) {
  eng::Node* n = parent->CreateChild(name);
  auto* rt = n->AddComponent<eng::RectTransform>();
  rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // The anchors stretch, so this size is relative to the parent: inset 10 gives -20, and a
  // 280-wide parent yields 260. A negative inset grows past the parent.
  rt->SetSizeDelta(eng::Vec2(-2.0f * inset));
  rt->SetAnchoredPosition(eng::Vec2(0.0f));
  return n;
}

eng::Image* Picture(eng::Node* n, eng::Vec4 color, const std::string& sprite, bool hit) {
  auto* img = n->AddComponent<eng::Image>();
  img->SetSprite(sprite);
  img->SetColor(color);
  img->raycastTarget = hit;
  return img;
}

eng::Text* Label(eng::Node* n, const std::string& text, int fontSize, eng::Vec4 color, eng::Text::Alignment align) {
  auto* t = n->AddComponent<eng::Text>();
  t->fontSize = fontSize;
  t->alignment = align;
  t->richText = false;
  // Labels ignore the pointer, so a press on a caption reaches the button beneath.
  t->raycastTarget = false;
  t->SetColor(color);
  t->SetText(text);
  return t;
}

eng::Button* CaptionButton(eng::Node* n, eng::Vec4 color, const std::string& sprite, const std::string& text,
                           int fontSize, eng::Text** caption) {
  // The picture has to take the pointer for the button, since the caption does not.
  Picture(n, color, sprite, true);
  auto* b = n->AddComponent<eng::Button>();
  eng::Text* t = Label(Fill(n, "Text"), text, fontSize, eng::Vec4(1.0f));
  if (caption) *caption = t;
  return b;
}

eng::Node* Localized(eng::Node* n, TextKey key) {
  if (!n) return n;
  eng::Text* t = n->GetComponent<eng::Text>();
  if (!t) t = n->GetComponentInChildren<eng::Text>(true);
  if (t) t->node()->GetOrAddComponent<LocalizeText>()->textKey = key;
  return n;
}

}  // namespace content::ui
