// MapPage: a fixed page of the collection book with cards placed in the
// scene; it slides in and out when the player turns the pages.
#pragma once

#include <vector>

#include <functional>

#include "engine/scene/Component.h"
#include "engine/motion/Ease.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "rewards/Atlas.h"

class MapPage : public eng::Component {
 public:
  // How far a page slides out of view (UI units along x).
  static constexpr float kSlideDistance = 800.0f;

  // The cards: the Atlas of each direct child that has one, in child order (taken at wake).
  std::vector<eng::Handle<Atlas>> allAtlas;
  // Its own rectangle and canvas group, taken at wake.
  eng::Handle<eng::RectTransform> rect;
  eng::Handle<eng::CanvasGroup> canvasGroup;

  // Collects the cards and their stored state.
  void Awake() override;

  // Number of cards on the page.
  int atlasCount() const { return static_cast<int>(allAtlas.size()); }
  // Cards of the page that are unlocked.
  int GetUnlockedAtlasCount();
  // Refreshes every card of the page.
  void UpdateThisPage();
  // Slides the page in to the middle over timer seconds (from the left when isNext).
  void Show(bool isNext, float timer);
  // Slides the page out over timer seconds (to the right when isNext), then hides it.
  void Hide(bool isNext, float timer);

  const char* TypeName() const override { return "MapPage"; }

 private:
  void SyncFromStore();
  void SlideX(float to, float timer, eng::Ease ease, std::function<void()> done);
};
