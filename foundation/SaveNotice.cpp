#include "foundation/SaveNotice.h"

#include <algorithm>

#include "engine/core/Prefs.h"
#include "engine/ui/ImmediateGui.h"
#include "foundation/LocalizationManager.h"

SaveNotice::SaveNotice(eng::World& world) : world_(world) {
  // After the frame's updates (the flushes they make), before it is drawn.
  system_ = world_.AddSystem(eng::World::Phase::Animation, [this] { Frame(); });
}

SaveNotice::~SaveNotice() { world_.RemoveSystem(system_); }

void SaveNotice::Frame() {
  if (!world_.prefs().savingFails()) {
    shown_.clear();
    return;
  }
  // Before the table is read (a failure at the very first frames) the English text stands in.
  shown_ = LocalizationManager::stringDict.empty() ? std::string(kEnglish) : LocalizationManager::GetStringDict(kTextKey);
  const auto& app = world_.app();
  const float scale = static_cast<float>(std::max(1, app.screenWidth)) / 540.0f;
  const float height = 28.0f * scale;
  const eng::Rect at{8.0f * scale, static_cast<float>(app.screenHeight) - height - 4.0f * scale,
                     static_cast<float>(app.screenWidth) - 16.0f * scale, height};
  world_.GetService<eng::ImmediateGui>().DrawLabel(at, shown_, glm::vec4(1.0f, 0.9f, 0.6f, 0.85f),
                                                     static_cast<int>(static_cast<float>(kFontSize) * scale));
}
