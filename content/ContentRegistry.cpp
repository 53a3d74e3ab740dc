/*
 * Gathers the content's templates under one call and can also list template paths without
 * registering anything. Both functions build level names by the same rule, so a change to one must
 * be made in the other.
 */
#include "content/ContentRegistry.h"

#include "content/BattleContent.h"
#include "content/DinosaurKinds.h"
#include "content/DinosaurTemplates.h"
#include "content/LevelBuilder.h"
#include "content/LevelData.h"
#include "content/RunnerTemplates.h"

namespace content {

std::vector<std::string> RegisterContentTemplates() {
  RegisterRunnerTemplates();
  RegisterLevelLayoutTemplates();
  RegisterBattleEffectTemplates();
  std::vector<std::string> paths;
  // Indices start at 0 but names at 1, so i = 0 gives "BLevel/BLevel1".
  for (int i = 0; i < kLevelCount; ++i) paths.push_back("BLevel/BLevel" + std::to_string(i + 1));
  for (std::string& p : RegisterDinosaurTemplates()) paths.push_back(std::move(p));
  return paths;
}

std::vector<std::string> ContentTemplatePaths(const std::string& dir) {
  std::optional<DinosaurCatalog> catalog = LoadDinosaurCatalog(dir, nullptr);
  if (!catalog) return {};
  std::vector<std::string> paths;
  for (int i = 0; i < kLevelCount; ++i) paths.push_back("BLevel/BLevel" + std::to_string(i + 1));
  // The maximum is itself a valid level: a maximum of 3 gives Dinosaur0 to Dinosaur3, four paths.
  for (int l = 0; l <= catalog->maxDinosaurLevel; ++l) paths.push_back("Dinosaur" + std::to_string(l));
  for (int l = 0; l <= catalog->maxFlyDinosaurLevel; ++l) paths.push_back("FlyDinosaur" + std::to_string(l));
  paths.push_back(catalog->fireBall.templateName);
  return paths;
}

}  // namespace content
