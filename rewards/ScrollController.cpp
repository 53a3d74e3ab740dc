#include "rewards/ScrollController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace Vorn {

float ScrollController::Along() const {
  return Direction == ListDirection::Vertical ? templateSize.y : templateSize.x;
}
float ScrollController::Across() const {
  return Direction == ListDirection::Vertical ? templateSize.x : templateSize.y;
}
float ScrollController::GapAlong() const { return Direction == ListDirection::Vertical ? spacingy : spacingx; }
float ScrollController::GapAcross() const { return Direction == ListDirection::Vertical ? spacingx : spacingy; }
eng::Vec3 ScrollController::CrossVec() const {
  return Direction == ListDirection::Vertical ? eng::Vec3(1.0f, 0.0f, 0.0f) : eng::Vec3(0.0f, -1.0f, 0.0f);
}

std::pair<eng::Vec2, float> ScrollController::GetContainerValue(int n) {
  // The size is read before anything else because Along and Across take their values from
  // templateSize.
  if (eng::RectTransform* t = itemTemplate.get()) templateSize = t->size();
  linePitch = Along() + GapAlong();
  const float length = linePitch * static_cast<float>(n);
  // The breadth drops the gap after the last item of a line, while the length above keeps one gap
  // per line, the last included.
  const float breadth = (Across() + GapAcross()) * static_cast<float>(Lines()) - GapAcross();
  float windowAlong = 0.0f;
  if (eng::RectTransform* m = maskRT.get())
    windowAlong = Direction == ListDirection::Vertical ? m->height() : m->width();
  if (linePitch > 0.0f) {
    // Partly visible lines count in full: a window of 300 with a pitch of 110 gives ceil(2.73) = 3
    // lines, so 9 items at 3 per line.
    numVisible = Lines() * static_cast<int>(std::ceil(windowAlong / linePitch));
  } else {
    // Items of no length all fit: show every entry rather than divide by zero.
    eng::Log::Error("scroll grid: item length plus gap is 0; every entry gets an object");
    numVisible = Num;
  }
  const eng::Vec2 size = Direction == ListDirection::Vertical ? eng::Vec2(breadth, length) : eng::Vec2(length, breadth);
  return {size, length / 2.0f};
}

eng::Vec3 ScrollController::GetObPos(int i) const {
  const int line = i / Lines();
  const int place = i % Lines();
  return startPos + offsetVec * (static_cast<float>(line) * linePitch) +
         CrossVec() * (static_cast<float>(place) * (Across() + GapAcross()));
}

void ScrollController::moveItemByIndex(eng::RectTransform* item, int index) {
  if (!item) return;
  const eng::Vec3 p = GetObPos(index);
  item->SetAnchoredPosition({p.x, p.y});
  // The anchored position carries x and y alone, so z is set separately, on a local position read
  // after the move.
  eng::Vec3 local = item->node()->localPosition();
  local.z = p.z;
  item->node()->SetLocalPosition(local);
}

// Both lists are emptied together because listItems holds plain pointers into the destroyed
// objects. With numItems at 0, ReorderItemsByPos returns at once until a new build.
void ScrollController::ClearItems() {
  for (auto& h : listItemRect)
    if (eng::RectTransform* r = h.get()) world().Destroy(r->node());
  listItemRect.clear();
  listItems.clear();
  numItems = 0;
}

void ScrollController::OnDestroy() { listItems.clear(); }

void ScrollController::Initialization(int number, eng::Mask* mask, const std::type_info& type) {
  (void)type;  // the item is whatever IScrollItem each copy carries
  ClearItems();
  // Corrected before the line count below divides by it.
  if (lineNunber < 1) {
    eng::Log::Error(eng::Str("scroll grid: ", lineNunber, " items per line; using 1"));
    lineNunber = 1;
  }
  Num = std::max(number, 0);
  auto* container = node()->GetComponent<eng::RectTransform>();
  if (container) container->SetAnchoredPosition({0.0f, 0.0f});
  node()->SetLocalPosition({node()->localPosition().x, node()->localPosition().y, 0.0f});
  maskRT = mask ? mask->node()->GetComponent<eng::RectTransform>() : nullptr;

  // Rounds up, so 10 entries at 3 per line take 4 lines.
  const int lines = Num / lineNunber + (Num % lineNunber != 0 ? 1 : 0);
  auto [size, half] = GetContainerValue(lines);
  if (container) container->SetSizeDelta(size);
  containerHalfSize = half;

  offsetVec = Direction == ListDirection::Vertical ? eng::Vec3(0.0f, -1.0f, 0.0f) : eng::Vec3(1.0f, 0.0f, 0.0f);
  const float along = Along(), across = Across();
  // The container's origin is its middle, so the first item starts half a length back and half an
  // item in. For a vertical list with half length 220 and items 100 long, its centre is at y = 220
  // - 50 = 170.
  startPos = -offsetVec * containerHalfSize + offsetVec * (along / 2.0f) -
             CrossVec() * ((across / 2.0f) * static_cast<float>(lineNunber - 1) - startIntervalX) -
             offsetVec * startIntervalY;

  numItems = std::min(Num, numVisible + BufferItems());
  SetPosition(numItems, node());
  if (eng::RectTransform* t = itemTemplate.get()) t->node()->SetActive(false);

  float windowAlong = 0.0f;
  if (eng::RectTransform* m = maskRT.get())
    windowAlong = Direction == ListDirection::Vertical ? m->height() : m->width();
  if (container) {
    // Lines the start of the container up with the start of the window: with half length 220 and a
    // window of 300, a vertical container moves down by 70.
    const eng::Vec3 shift = offsetVec * (containerHalfSize - windowAlong / 2.0f);
    container->SetAnchoredPosition(container->anchoredPosition() + eng::Vec2(shift.x, shift.y));
  }
}

void ScrollController::SetPosition(int itemsNumber, eng::Node* container) {
  eng::RectTransform* tpl = itemTemplate.get();
  if (!tpl) {
    if (itemsNumber > 0) eng::Log::Error("scroll grid: no item template; the list stays empty");
    // Zero objects also keeps ReorderItemsByPos from taking a remainder by zero.
    numItems = 0;
    return;
  }
  for (int i = 0; i < itemsNumber; ++i) {
    eng::Node* copy = world().Instantiate(tpl->node(), container);
    auto* rect = copy->GetComponent<eng::RectTransform>();
    moveItemByIndex(rect, i);
    listItemRect.emplace_back(rect);
    copy->SetActive(true);
    IScrollItem* item = nullptr;
    for (eng::Component* c : copy->GetAllComponents())
      if ((item = dynamic_cast<IScrollItem*>(c))) break;
    // A copy without an IScrollItem still gets a null entry, so that slot j means the same object
    // in both lists.
    listItems.push_back(item);
    if (item) item->UpdateContent(i);
  }
}

void ScrollController::ReorderItemsByPos(float normPos) {
  if (numItems <= 0) return;  // nothing to move (no entries yet, or no template)
  // A vertical bar reads 1 at the top, so it is flipped to make 0 the start of the list.
  const float p = Direction == ListDirection::Vertical ? 1.0f - normPos : normPos;
  const int first = static_cast<int>(std::ceil(p * static_cast<float>(Num - numVisible)));
  // The clamp also covers lists shorter than the window, where Num - numVisible is negative.
  const int start = std::max(first - BufferItems(), 0);
  // Starting at slot start % numItems keeps an entry on the same object between calls. With 100
  // entries, 9 visible, 6 spare and 15 objects, the middle gives first = 46, start = 40 and k =
  // 10: slots 10 to 14 take entries 40 to 44, slots 0 to 9 take 45 to 54.
  const int k = start % numItems;
  int index = start;
  auto refill = [&](int j) {
    if (j >= static_cast<int>(listItemRect.size())) return;
    eng::RectTransform* r = listItemRect[static_cast<size_t>(j)].get();
    // A destroyed object is skipped, yet index still advances in the loops, so the other slots
    // keep their entries.
    if (!r) return;
    moveItemByIndex(r, index);
    if (IScrollItem* item = listItems[static_cast<size_t>(j)]) item->UpdateContent(index);
  };
  for (int j = k; j < numItems; ++j, ++index) refill(j);
  for (int j = 0; j < k && index <= Num; ++j, ++index) refill(j);
}

}  // namespace Vorn
