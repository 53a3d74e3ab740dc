// ScreenReader: what a person sees on the screen of a running game, read from
// the scene: the UI controls that are visible and would take a tap now, and
// where the board's cells and units stand on the screen.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/World.h"

class ScreenReader {
 public:
  // A spot on the screen and what is there.
  struct Spot {
    glm::vec2 point{0.0f};  // pixels, origin bottom-left
    std::string name;       // the object that takes the pointer there
  };

  explicit ScreenReader(eng::World& world) : world_(world) {}

  // Centres of the UI elements that are topmost at their own centre and whose
  // handler takes a press, click or drag there now (one spot per handler).
  std::vector<Spot> Controls() const;
  // Screen points of the board's cells in use; `occupied` picks cells with a unit (true) or all.
  std::vector<Spot> Cells(bool occupied) const;
  // Pairs of board units of the same kind and level (a merge a person would see), as spot pairs.
  std::vector<std::pair<Spot, Spot>> EqualPairs() const;
  // Screen centre of the trash can, when it is on screen.
  bool TrashCan(glm::vec2* out) const;
  // True when no UI element catches the pointer at p (a tap there reaches the game world).
  bool IsFree(glm::vec2 p) const;
  // Screen size in pixels.
  glm::vec2 Size() const;
  // For a failure message: the open panels (active children of each root
  // canvas, with their active children one level down) and every control on
  // screen with why a tap would not reach it (covered, not interactable).
  std::string Describe() const;

 private:
  // True inside the screen.
  bool OnScreen(glm::vec2 p) const;
  eng::World& world_;  // the game looked at
};
