#include "testkit/BoardView.h"

#include "content/TemplateData.h"
#include "engine/scene/Camera.h"
#include "foundation/LevelManager.h"
#include "foundation/ToolsManager.h"
#include "merge/GridManager.h"

namespace testkit {

bool PoseCameraOverBoard() {
  eng::Node* level = LevelManager::instance() ? LevelManager::instance()->insLevel.get() : nullptr;
  auto* layout = level ? level->GetComponent<content::LevelLayoutData>() : nullptr;
  eng::Camera* cam = ToolsManager::Instance() ? ToolsManager::Instance()->currentCam.get() : nullptr;
  if (!layout || !cam) return false;
  const auto& bc = layout->boardCamera;
  cam->node()->SetPosition({bc.position.x, bc.position.y, bc.position.z});
  cam->node()->LookAt({bc.lookAt.x, bc.lookAt.y, bc.lookAt.z});
  cam->fieldOfView = bc.fov;
  return true;
}

glm::vec2 CellPoint(int i, float lift) {
  const eng::Vec3 p = GridManager::instance()->allGrids.at(static_cast<size_t>(i))->node()->position();
  const eng::Vec3 s = ToolsManager::Instance()->currentCam->WorldToScreenPoint(p + eng::Vec3(0.0f, lift, 0.0f));
  return {s.x, s.y};
}

}  // namespace testkit
