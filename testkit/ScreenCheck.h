// ScreenCheck: looks at the running game's screen the way a player does and
// says what is wrong with it, each finding with the object's path. It reads
// only what is visible (active, not faded out, inside the view) in the UI
// canvases (overlay, camera and world canvases) and the immediate-mode labels:
//  - picture:   a photo or texture whose name resolves to nothing, or an image
//               that names a photo but can only be drawn as a plain quad;
//  - text-fit:  a text whose ink, laid out with the real font (SDL2_ttf, no
//               window needed) as the window draws it, runs out of its box;
//  - text-overlap: two texts whose ink overlaps, or a picture drawn over a text;
//  - offscreen: a tappable control cut by the screen's edge;
//  - covered:   a tappable control whose centre something else (not its own
//               child, not an open modal panel) takes;
//  - modal:     a control that takes taps over an open modal panel (a visible
//               backdrop over the whole screen) and does not belong to it;
//  - disabled-look: a control that does not take taps but looks exactly as it
//               did when it did;
//  - home:      a home-screen control visible outside the home screen (home-place:
//               back on the home screen away from its place);
//  - empty-box: a caption box shown with no caption in it;
//  - camera:    (ScreenWatch, every few frames) the camera inside a scene object.
//
// Use:
//   testkit::ScreenCheck check(world);
//   std::string bad = check.Failures("after the battle");  // "" when clean
// The check keeps what it saw earlier (home places, live colours), so keep one
// per world and call it at each screen worth a look.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace testkit {

struct ScreenFinding {
  std::string kind;  // picture, text-fit, text-overlap, offscreen, covered, modal, disabled-look, home
  std::string path;  // the object's path from its root, "a/b/c"
  std::string what;  // what a player sees
};

// A finding that is known and left for another change: its kind and a part of its path.
struct KnownFinding {
  const char* kind;
  const char* pathPart;
  const char* why;
};

class ScreenCheck {
 public:
  explicit ScreenCheck(eng::World& world);
  ~ScreenCheck();
  ScreenCheck(const ScreenCheck&) = delete;
  ScreenCheck& operator=(const ScreenCheck&) = delete;

  // Every finding on the screen now, known ones included.
  std::vector<ScreenFinding> Look();
  // The findings that fail (not on the known list), one a line with the screen
  // size and `screen` (what the caller calls this moment); "" when none.
  std::string Failures(const std::string& screen);
  // The findings left for another change; Failures skips them.
  static const std::vector<KnownFinding>& Known();
  // True when the finding is on the known list.
  static bool IsKnown(const ScreenFinding& f);
  // The path of an object from its root.
  static std::string PathOf(const eng::Node* n);
  // The scene object the main camera stands inside (its screen is filled with it), or "".
  std::string CameraInside();
  // The modal panels open (each a visible backdrop over the whole screen), by name.
  std::string ModalKey();

 private:
  struct Fonts;
  eng::World& world_;
  std::unique_ptr<Fonts> fonts_;
  std::map<std::string, glm::vec2> homePlaces_;   // home controls' anchored places as first seen at home
  std::map<std::string, glm::vec4> liveColours_;  // a control's colour when it last took taps
};

// The named home-screen controls (wheel, shop, book, arena buttons, the start caption).
bool IsHomeControl(const std::string& name);

// The object that takes a press on n (a click, a press or a drag handler), or nullptr.
eng::Node* PressHandler(eng::Node* n);

}  // namespace testkit

namespace testkit {

// Runs a ScreenCheck whenever what the player sees changes (the phase, a panel
// opening or closing: ScriptedPlayer::PhaseKeyOf) and has then stood still for
// a moment, so panels have finished sliding and fading in.
class ScreenWatch {
 public:
  // Frames a new screen must stand before it is looked at.
  static constexpr int kSettleFrames = 45;

  explicit ScreenWatch(eng::World& world) : world_(world), check_(world) {}
  // Call after every frame; returns the failures of a screen looked at now, or "".
  std::string AfterFrame();
  // Screens looked at so far.
  int looks() const { return looks_; }
  ScreenCheck& check() { return check_; }

 private:
  eng::World& world_;
  ScreenCheck check_;
  std::string key_;
  std::string modals_;
  long frame_ = 0;
  std::set<std::string> reported_;  // "[kind] path" already reported
  std::vector<eng::Handle<eng::RectTransform>> homeControls_;  // followed for their slides
  int still_ = 0;
  int looks_ = 0;
};

}  // namespace testkit
