#include "content/scene/ServicesScene.h"

#include "engine/scene/Node.h"
#include "services/FBInitializer.h"
#include "services/GooglePlayInAppEvaluate.h"
#include "services/IronSourceAdManager.h"

namespace content {

void BuildGameServices(eng::World& world) {
  // The video facade exists before any panel can ask for a video.
  world.CreateNode("AdManager")->AddComponent<IronSourceAdManager>();
  world.CreateNode("FBInitializer")->AddComponent<FBInitializer>();
  // The review prompt waits for a caller; no control of the game opens it.
  world.CreateNode("GooglePlayInAppEvaluate")->AddComponent<GooglePlayInAppEvaluate>();
}

}  // namespace content
