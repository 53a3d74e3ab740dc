// Pointer events: what the event system tells UI components about the
// pointer, and the handler interfaces a component implements to hear it.
//
// A handler runs on the topmost object hit by the pointer or the nearest
// ancestor that implements it (so a button's click reaches the button from
// its label). Board drag and runner swipe read the pointer from Input
// directly; panels that react to hover, press or drag use these.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"

namespace eng {

// One element under a screen point.
struct RaycastResult {
  Handle<Node> node;         // the object of the graphic hit
  Handle<Graphic> graphic;
  float distance = 0.0f;     // world units from the ray's origin
  int sortingOrder = 0;      // of the root canvas
  int depth = 0;             // draw order within the canvas (later draws on top)
  glm::vec2 screenPosition{0.0f};  // pixels
};

struct PointerEventData {
  glm::vec2 position{0.0f};       // pixels, origin bottom-left
  glm::vec2 delta{0.0f};          // pixels moved since the last frame
  glm::vec2 pressPosition{0.0f};  // where the pointer went down
  RaycastResult pointerCurrentRaycast;  // topmost hit this frame
  RaycastResult pointerPressRaycast;    // topmost hit when it went down
  Handle<Node> pointerEnter;      // the object the pointer is over
  Handle<Node> pointerPress;      // the object that took the press (gets up and click)
  Handle<Node> rawPointerPress;   // the object hit on press, handler or not
  Handle<Node> pointerDrag;       // the object that takes the drag
  bool dragging = false;
  bool eligibleForClick = false;
  bool used = false;              // a handler may mark the event as used
};

struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IDropHandler {
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& e) = 0;
};
// Selection: the control that takes typed text (an input field) is the selected one.
struct ISelectHandler {
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
struct IDeselectHandler {
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

}  // namespace eng
