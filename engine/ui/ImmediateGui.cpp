/*
 * Collects labels that a system in the world's input phase clears; that system captures this
 * object, so the destructor must remove it.
 */
#include "engine/ui/ImmediateGui.h"

namespace eng {

ImmediateGui::ImmediateGui(World& world) : world_(world) {
  system_ = world.AddSystem(World::Phase::Input, [this] { labels_.clear(); });
}

ImmediateGui::~ImmediateGui() { world_.RemoveSystem(system_); }

void ImmediateGui::DrawLabel(const Rect& rect, std::string text, glm::vec4 color, int fontSize) {
  labels_.push_back({rect, color, fontSize, std::move(text)});
}

}  // namespace eng
