// The sky gradients of content/data/skyboxes.json as skybox materials: the
// list LevelManager::allSkyBoxes takes, the scene's starting one, and each
// by name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/ContentTypes.h"
#include "engine/render/Renderer.h"

namespace content {

struct SkyboxSet {
  std::vector<std::shared_ptr<eng::Material>> all;  // file order
  int start = 0;                                    // index of the scene's starting skybox

  // The skybox of the name, or null.
  std::shared_ptr<eng::Material> Find(const std::string& name) const;
  // The starting skybox, or null when there is none.
  std::shared_ptr<eng::Material> Start() const;
};

// Reads `dir`/skyboxes.json (dir = the content folder). Problems go to
// `problems`, or without a list to the log (a warning each, an error when no
// sky is read); a broken entry is left out, a start index out of range is 0.
SkyboxSet LoadSkyboxes(const std::string& dir, std::vector<ContentProblem>* problems);
// The same for the file's text.
SkyboxSet ParseSkyboxes(const std::string& text, std::vector<ContentProblem>* problems);

}  // namespace content
