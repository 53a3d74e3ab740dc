#include "foundation/FPS.h"

#include "foundation/FixedText.h"

#include <cstdio>

#include "engine/scene/World.h"
#include "engine/ui/ImmediateGui.h"

void FPS::Awake() { world().time().targetFrameRate = kTargetFrameRate; }

void FPS::Start() {
  m_lastUpdateShowTime = world().time().realtimeSinceStartup;
  m_frames = 0;
}

void FPS::Update() {
  ++m_frames;
  const double now = world().time().realtimeSinceStartup;
  if (now - m_lastUpdateShowTime >= m_updateTime) {
    m_frameDeltaTime = now - m_lastUpdateShowTime;
    // Divides by the time really elapsed, not m_updateTime: 3 frames in 0.06 s give 50.
    m_FPS = static_cast<float>(m_frames / m_frameDeltaTime);
    m_frames = 0;
    m_lastUpdateShowTime = now;
  }
  world().GetService<eng::ImmediateGui>().DrawLabel(m_fps, Caption(m_FPS), m_color, kFontSize);
}

std::string FPS::Caption(float fps) {
  return "FPS: " + FixedText(static_cast<double>(fps), 1);
}
