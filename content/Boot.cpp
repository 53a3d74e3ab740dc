#include "content/Boot.h"

#include "content/ContentRegistry.h"
#include "content/Scenes.h"
#include "sdk/AdMediation.h"
#include "sdk/Attribution.h"
#include "services/RemoteValue.h"

namespace content {

void Boot(eng::World& world) {
  // What the last launch in this process delivered does not carry over.
  RemoteValue::ResetForLaunch();
  RegisterContentTemplates();
  RegisterScenes(world);
  // The ad and attribution services start themselves on a device; here the boot starts them.
  sdk::AdMediation::Of(world).Init();
  sdk::Attribution::Of(world).Start();
  world.LoadSceneNow(kLoadingSceneIndex);
}

}  // namespace content
