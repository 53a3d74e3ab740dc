// The unit templates "Dinosaur"0..MaxDinosaurLevel and "FlyDinosaur"0..
// MaxFlyDinosaurLevel, and the fireball, built from content/data/dinosaurs.json.
// What a unit template carries is written down at DinosaurKindData
// (content/TemplateData.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/DinosaurKinds.h"

namespace eng {
class Node;
struct AnimatorController;
}  // namespace eng

namespace content {

// The kind's animator controller: its states, clips with their hit events,
// the bool parameters and the transitions.
std::shared_ptr<eng::AnimatorController> MakeAnimatorController(const DinosaurKind& kind);

// Builds one unit template into `root`.
void BuildDinosaurTemplate(const DinosaurKind& kind, const DinosaurCatalog& catalog, eng::Node& root);
// Builds the fireball template into `root`.
void BuildFireBallTemplate(const FireBallTemplate& fireBall, eng::Node& root);

// Reads dinosaurs.json from ContentDir() and registers one template per kind
// plus the fireball; returns the registered paths (none, with an error logged,
// when the file cannot be read).
std::vector<std::string> RegisterDinosaurTemplates();

}  // namespace content
