// Page: one page of the skin shop (common, rare or epic); its direct
// children are its skin buttons. The shop switches pages at once.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/motion/Ease.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "rewards/Skin.h"

class Page : public eng::Component {
 public:
  // How far a page waits beside its place (UI units along x).
  static constexpr float kSideOffset = 750.0f;

  // The skins: the Skin of each direct child, in child order.
  std::vector<eng::Handle<Skin>> allSkins;
  // Its own canvas group and rectangle.
  eng::Handle<eng::CanvasGroup> canvasGroup;
  eng::Handle<eng::RectTransform> rectTransform;
  // Its anchored position in the scene, and the places beside it (UI units).
  eng::Vec2 showPos{0.0f};
  eng::Vec2 readyOutPos{0.0f};
  eng::Vec2 readyInPos{0.0f};

  // Takes its parts and its place, and collects its skins.
  void Awake() override;
  // Collects its skins again (children added after the wake count too).
  void Start() override;

  // Slides the page in to its place over timer seconds, from one side (isNext: from readyInPos).
  void Show(bool isNext, float timer);
  // Slides the page out over timer seconds, then it turns transparent and lets the pointer through.
  void Hide(bool isNext, float timer);
  // Number of its skins not owned.
  int GetLeftSkinsCount() const;

  const char* TypeName() const override { return "Page"; }

 private:
  void CollectSkins();
  void Slide(eng::Vec2 from, eng::Vec2 to, float timer, eng::Ease ease, std::function<void()> done);
};
