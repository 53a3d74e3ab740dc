// Vorn::ScrollController: a long list of equal items in a scrolling window,
// with only as many item objects as fit in the window plus a few spare lines.
// It sits on the scroll view's content object (the container, a child of the
// masked window). Items are laid out in lines along the scroll direction,
// `lineNunber` items per line; scrolling moves the existing objects to the
// entries that came into view and refills them, so item slot j always shows
// an entry whose index is j modulo the number of objects.
#pragma once

#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "rewards/IScrollItem.h"

namespace Vorn {

enum class ListDirection { Horizontal = 0, Vertical = 1 };

class ScrollController : public eng::Component {
 public:
  // The item object copied for every slot; it carries an IScrollItem (scene).
  eng::Handle<eng::RectTransform> itemTemplate;
  // The template's rectangle size, taken at initialisation (UI units).
  eng::Vec2 templateSize{0.0f};
  // Number of list entries.
  int Num = 1;
  // Gaps between items, vertical and horizontal (UI units).
  float spacingy = 0.0f;
  float spacingx = 0.0f;
  // Offsets of the first item across and along the scroll direction (UI units).
  float startIntervalX = 0.0f;
  float startIntervalY = 0.0f;
  // Items per line (at least 1).
  int lineNunber = 1;
  // The scroll direction.
  ListDirection Direction = ListDirection::Vertical;
  // The window's rectangle, taken at initialisation.
  eng::Handle<eng::RectTransform> maskRT;
  // Items that fit in the window.
  int numVisible = 0;
  // Spare lines kept beyond the window.
  int numBuffer = 2;
  // Half the container's length along the scroll direction (UI units).
  float containerHalfSize = 0.0f;
  // Distance between two lines along the scroll direction (UI units).
  float linePitch = 0.0f;
  // The item objects in creation order; position j in both lists is slot j.
  std::vector<eng::Handle<eng::RectTransform>> listItemRect;
  std::vector<IScrollItem*> listItems;
  // Number of item objects.
  int numItems = 0;
  // Where the entry of index 0 sits in the container (UI units).
  eng::Vec3 startPos{0.0f};
  // Unit vector along the scroll direction.
  eng::Vec3 offsetVec{0.0f, -1.0f, 0.0f};

  // Builds the grid for `number` entries in the window of `mask`; any earlier
  // item objects are destroyed first. The item type is found on each copy.
  void Initialization(int number, eng::Mask* mask, const std::type_info& type);
  // Sizes for n lines: the container's size and its half length; also sets
  // the template size, the line pitch and numVisible.
  std::pair<eng::Vec2, float> GetContainerValue(int n);
  // Creates the item objects under the container and fills them with entries 0, 1, ...
  void SetPosition(int itemsNumber, eng::Node* container);
  // Position in the container of the entry of index i.
  eng::Vec3 GetObPos(int i) const;
  // Moves and refills the item objects for a scroll bar position (0..1).
  void ReorderItemsByPos(float normPos);
  // Places an item object at the position of an entry.
  void moveItemByIndex(eng::RectTransform* item, int index);

  // Spare items kept beyond the window (numBuffer lines).
  int BufferItems() const { return numBuffer * Lines(); }

  void OnDestroy() override;
  const char* TypeName() const override { return "Vorn.ScrollController"; }

 private:
  int Lines() const { return lineNunber < 1 ? 1 : lineNunber; }
  float Along() const;
  float Across() const;
  float GapAlong() const;
  float GapAcross() const;
  eng::Vec3 CrossVec() const;
  void ClearItems();
};

}  // namespace Vorn
