// Vorn::IScrollItem: an item object of the recycling scroll grid. The grid
// moves its few item objects to the entries that come into view and asks each
// to show its new entry.
#pragma once

namespace Vorn {

class IScrollItem {
 public:
  virtual ~IScrollItem() = default;
  // Shows the list entry of this index; an index past the last entry hides the item.
  virtual void UpdateContent(int index) = 0;
};

}  // namespace Vorn
