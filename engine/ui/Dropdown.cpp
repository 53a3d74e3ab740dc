#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace eng {

void Dropdown::Set(int v, bool notify) {
  // With three options, 7 becomes 2 and -1 becomes 0. The comparison below uses the clamped value,
  // so choosing the current option again raises nothing.
  v = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  if (v == value_) return;
  value_ = v;
  RefreshShownValue();
  if (notify) onValueChanged.Raise(value_);
}

// Changes the caption at most: a list that is already open keeps its items, as they are built only
// in Show.
void Dropdown::AddOptions(const std::vector<OptionData>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

// Goes back to index 0 without raising onValueChanged.
void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  const OptionData none;
  // options can be changed from outside without value_ following, so an index out of range shows
  // an empty caption.
  const OptionData& o = value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[static_cast<size_t>(value_)] : none;
  if (Text* t = captionText.get()) t->SetText(o.text);
  if (Image* i = captionImage.get()) {
    i->SetSprite(o.image);
    i->SetEnabled(!o.image.empty());
  }
}

void Dropdown::OnPointerClick(PointerEventData& e) {
  (void)e;
  if (!IsInteractable()) return;
  if (isExpanded()) Hide();
  else Show();
}

std::vector<Node*> Dropdown::items() const {
  std::vector<Node*> out;
  Node* l = list_.get();
  if (l && l->childCount() == 1 && l->child(0)->name() == "Content") l = l->child(0);  // a scrolling list
  if (l)
    for (auto& c : l->children()) out.push_back(c.get());
  return out;
}

void Dropdown::Show() {
  if (isExpanded() || !isActiveAndEnabled()) return;
  RectTransform* rt = node()->GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->rootCanvas() : nullptr;
  if (!canvas) return;
  Node* root = canvas->node();
  // Behind the list, over everything else: a press there closes the list.
  Node* blocker = root->CreateChild("Blocker");
  auto* brt = blocker->AddComponent<RectTransform>();
  brt->SetAnchors(Vec2(0.0f), Vec2(1.0f));
  brt->SetSizeDelta(Vec2(0.0f));
  brt->SetAnchoredPosition(Vec2(0.0f));
  blocker->AddComponent<Image>()->SetColor(Vec4(0.0f));
  blocker->AddComponent<Button>()->onClick.Subscribe([this] { Hide(); });
  blocker_ = blocker;

  const float itemH = itemHeight > 0.0f ? itemHeight : rt->height();
  const float listH = itemH * static_cast<float>(options.size());
  // The list stays inside the canvas: it hangs below the control when it fits
  // there, else opens upwards when it fits there, else takes the larger side
  // and scrolls (a viewport masking the options, dragged up and down).
  RectTransform* crt = root->GetComponent<RectTransform>();
  const auto corners = rt->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
  const Vec3 bottom = root->InverseTransformPoint(corners[0]);
  const Vec3 top = root->InverseTransformPoint(corners[1]);
  const Rect area = crt ? crt->rect() : Rect{bottom.x, bottom.y - listH, rt->width(), listH};
  const float below = bottom.y - area.y, above = area.y + area.height - top.y;
  const bool down = listH <= below || (listH > above && below >= above);
  const float shownH = std::min(listH, std::max(itemH, down ? below : above));
  Node* list = root->CreateChild("Dropdown List");
  auto* lrt = list->AddComponent<RectTransform>();
  lrt->SetPivot(Vec2(0.0f, down ? 1.0f : 0.0f));
  lrt->SetSizeDelta(Vec2(rt->width(), shownH));
  list->AddComponent<Image>();
  list->SetPosition(down ? corners[0] : corners[1]);
  list_ = list;
  Node* holder = list;
  if (shownH < listH) {
    list->AddComponent<Mask>();
    Node* content = list->CreateChild("Content");
    auto* content_rt = content->AddComponent<RectTransform>();
    content_rt->SetAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f));
    content_rt->SetPivot(Vec2(0.5f, 1.0f));
    content_rt->SetSizeDelta(Vec2(0.0f, listH));
    content_rt->SetAnchoredPosition(Vec2(0.0f));
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->content = content_rt;
    scroll->horizontal = false;
    holder = content;
  }
  for (size_t i = 0; i < options.size(); ++i) {
    Node* item = holder->CreateChild("Item " + std::to_string(i));
    auto* irt = item->AddComponent<RectTransform>();
    irt->SetAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f));
    irt->SetPivot(Vec2(0.5f, 1.0f));
    irt->SetSizeDelta(Vec2(0.0f, itemH));
    irt->SetAnchoredPosition(Vec2(0.0f, -itemH * static_cast<float>(i)));
    auto* img = item->AddComponent<Image>();
    img->SetSprite(options[i].image);
    const int index = static_cast<int>(i);
    item->AddComponent<Button>()->onClick.Subscribe([this, index] {
      SetValue(index);
      Hide();
    });
    if (!options[i].text.empty()) {
      Node* label = item->CreateChild("Item Label");
      auto* trt = label->AddComponent<RectTransform>();
      trt->SetAnchors(Vec2(0.0f), Vec2(1.0f));
      trt->SetSizeDelta(Vec2(0.0f));
      trt->SetAnchoredPosition(Vec2(0.0f));
      auto* t = label->AddComponent<Text>();
      t->SetText(options[i].text);
      t->raycastTarget = false;
    }
  }
}

void Dropdown::Hide() {
  if (Node* l = list_.get()) world().Destroy(l);
  if (Node* b = blocker_.get()) world().Destroy(b);
  // Clearing the handles makes isExpanded() false at once, whenever the destroyed objects actually
  // go.
  list_ = nullptr;
  blocker_ = nullptr;
}

}  // namespace eng
