// One entry for the content's templates: the level layouts, the dinosaur
// kinds and the fireball.
#pragma once

#include <string>
#include <vector>

namespace content {

// Registers every content template with eng::Resources (each is built on
// first use) and returns the registered paths.
std::vector<std::string> RegisterContentTemplates();

// The template paths the game asks for by name: "BLevel/BLevel1".."53",
// "Dinosaur"0..max, "FlyDinosaur"0..max (the maxima of dinosaurs.json) and
// the fireball. Empty when dinosaurs.json cannot be read.
std::vector<std::string> ContentTemplatePaths(const std::string& dir);

}  // namespace content
