// SaveNotice: a small line at the foot of the screen while progress is not
// reaching the disk (a read-only or full disk, a store another program holds
// locked), in the device's language; it goes once a save lands again. Drawn
// as a one-frame label (ImmediateGui) over everything, so it takes no taps.
// The window front end makes it; the headless run reports in its summary instead.
#pragma once

#include <string>

#include "engine/scene/World.h"

class SaveNotice : public eng::Service {
 public:
  static constexpr const char* kTextKey = "SaveNotice_1";  // row of the localisation table
  static constexpr const char* kEnglish = "Progress is not being saved";
  static constexpr int kFontSize = 16;                     // pixels on a 540-pixel-wide screen

  explicit SaveNotice(eng::World& world);
  ~SaveNotice() override;
  // The notice as shown now, or empty while saving works.
  const std::string& shown() const { return shown_; }

 private:
  void Frame();

  eng::World& world_;
  int system_ = -1;
  std::string shown_;
};
