// Input: the single pointer (mouse or one finger) and keys, sampled once per
// frame at its start. The front end and tests feed it through the Feed calls;
// the game reads the rest.
#pragma once

#include <set>
#include <string>

#include <glm/glm.hpp>

namespace eng {

class Input {
 public:
  // ---- read by the game ----
  // Pointer went down / up during this frame.
  bool pointerDown() const { return down_; }
  bool pointerUp() const { return up_; }
  // Pointer is held.
  bool pointerHeld() const { return held_; }
  // Position in pixels, origin bottom-left.
  glm::vec2 pointerPosition() const { return pos_; }
  // Key pressed this frame / held; keys are lower-case names ("t", "space", "escape").
  bool keyDown(const std::string& key) const { return keysDown_.count(key) > 0; }
  bool keyHeld(const std::string& key) const { return keysHeld_.count(key) > 0; }
  bool multiTouchEnabled = true;
  // Text typed this frame (UTF-8), for the focused text field.
  const std::string& typedText() const { return typed_; }

  // ---- fed by the front end or a test, between frames ----
  void FeedPointerMove(glm::vec2 pos) { nextPos_ = pos; }
  void FeedPointerDown(glm::vec2 pos) {
    nextPos_ = pos;
    pendingDown_ = true;
    nextHeld_ = true;
  }
  void FeedPointerUp(glm::vec2 pos) {
    nextPos_ = pos;
    pendingUp_ = true;
    nextHeld_ = false;
  }
  void FeedKeyDown(const std::string& key) {
    pendingKeys_.insert(key);
    nextKeysHeld_.insert(key);
  }
  void FeedKeyUp(const std::string& key) { nextKeysHeld_.erase(key); }
  // Typed characters (UTF-8), as the keyboard or an on-screen keyboard gives them.
  void FeedText(const std::string& utf8) { pendingTyped_ += utf8; }

  // Step 1 of the frame: takes what was fed since the last frame.
  void Sample() {
    down_ = pendingDown_;
    up_ = pendingUp_;
    held_ = nextHeld_;
    pos_ = nextPos_;
    keysDown_ = std::move(pendingKeys_);
    pendingKeys_.clear();
    keysHeld_ = nextKeysHeld_;
    pendingDown_ = pendingUp_ = false;
    typed_ = std::move(pendingTyped_);
    pendingTyped_.clear();
  }

 private:
  bool down_ = false, up_ = false, held_ = false;
  glm::vec2 pos_{0.0f};
  bool pendingDown_ = false, pendingUp_ = false, nextHeld_ = false;
  glm::vec2 nextPos_{0.0f};
  std::set<std::string> keysDown_, keysHeld_, pendingKeys_, nextKeysHeld_;
  std::string typed_, pendingTyped_;
};

}  // namespace eng
