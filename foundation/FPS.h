// FPS: a frame-rate overlay for testers: "FPS: 59.8" in red at the top left,
// measured over at least 0.05 s of real time.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

class FPS : public eng::Component {
 public:
  static constexpr int kTargetFrameRate = 60;  // frames per second
  static constexpr int kFontSize = 50;         // pixels

  double m_lastUpdateShowTime = 0.0;  // real seconds when the count restarted
  double m_updateTime = 0.05;         // real seconds between two measurements
  int m_frames = 0;                   // frames since the count restarted
  double m_frameDeltaTime = 0.0;      // real seconds of the last measurement
  float m_FPS = 0.0f;                 // frames per second, last measured
  eng::Rect m_fps{0.0f, 0.0f, 320.0f, 64.0f};  // where the label is drawn, pixels from the top left: one line of it
  eng::Rect m_label{0.0f, 0.0f, 100.0f, 50.0f};
  glm::vec4 m_color{1.0f, 0.0f, 0.0f, 1.0f};   // red

  // Asks for 60 frames per second.
  void Awake() override;
  // Starts the count.
  void Start() override;
  // Counts the frame, measures when due, and draws the label.
  void Update() override;

  // The label's text for a frame rate ("FPS: 59.8").
  static std::string Caption(float fps);

  const char* TypeName() const override { return "FPS"; }
};
