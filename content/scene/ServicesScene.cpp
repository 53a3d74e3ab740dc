#include "content/scene/ServicesScene.h"

#include "engine/Node.h"
#include "services/IronSourceAdManager.h"

namespace content {

void BuildGameServices(eng::World& world) {
  // The video facade exists before any panel can ask for a video.
  world.CreateNode("AdManager")->AddComponent<IronSourceAdManager>();
}

}  // namespace content
