// The skin catalogue of content/data/skins.json: every skin the shop sells,
// with its page, the hero model it stands for, its reported price, its info
// text, its picture's name and the model's colours.
//
// Standard library + nlohmann-json only.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace content {

struct SkinEntry {
  int id = 0;
  int page = 0;           // 0 common, 1 rare, 2 epic
  int model = 0;          // the hero model's id
  int price = 1000;       // reported coin value
  std::string skinInfo;   // appended to the coin-cost report
  std::string name;       // shown under the skin's button
  std::string photo;      // picture name
  std::array<float, 4> body{1, 1, 1, 1};
  std::array<float, 4> legs{1, 1, 1, 1};
  std::array<float, 4> accent{1, 1, 1, 1};
  std::string extra = "none";  // "none", "helmet", "cape" or "crown"
};

struct SkinCatalog {
  std::vector<std::string> pages;  // page object names, common first
  int defaultModel = 0;
  std::vector<SkinEntry> skins;    // in shop order
};

// Parses the catalogue; none (with a line in `error`) when it is broken.
std::optional<SkinCatalog> ParseSkinCatalog(const std::string& text, std::string* error);
// Reads skins.json from the content folder; none (logged) when it is missing or broken.
std::optional<SkinCatalog> LoadSkinCatalog();

}  // namespace content
