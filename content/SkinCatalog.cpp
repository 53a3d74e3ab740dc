#include "content/SkinCatalog.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace content {

namespace {

// Channels that are missing or not numbers stay 1, so [0.2, 0.4] gives 0.2, 0.4, 1, 1; entries
// past the fourth are ignored.
std::array<float, 4> ColorOf(const nlohmann::json& a) {
  std::array<float, 4> c{1, 1, 1, 1};
  if (!a.is_array()) return c;
  for (size_t i = 0; i < 4 && i < a.size(); ++i)
    if (a[i].is_number()) c[i] = a[i].get<float>();
  return c;
}

// A number written with a fraction, such as 5.0, is not an integer to the JSON library and yields
// the default.
int IntOr(const nlohmann::json& o, const char* key, int def) {
  auto it = o.find(key);
  return it != o.end() && it->is_number_integer() ? it->get<int>() : def;
}

std::string TextOr(const nlohmann::json& o, const char* key, const std::string& def) {
  auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get<std::string>() : def;
}

}  // namespace

std::optional<SkinCatalog> ParseSkinCatalog(const std::string& text, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<SkinCatalog> {
    if (error) *error = why;
    return std::nullopt;
  };
  // With exceptions turned off, malformed text gives a discarded value, which is not an object and
  // so fails the next check.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) return fail("not a JSON object");
  // A missing key becomes a null value, so the array checks below cover both absent and mistyped
  // lists.
  const nlohmann::json pages = doc.contains("pages") ? doc["pages"] : nlohmann::json();
  const nlohmann::json skins = doc.contains("skins") ? doc["skins"] : nlohmann::json();
  if (!pages.is_array() || pages.size() != 3) return fail("\"pages\" must name the 3 pages");
  if (!skins.is_array() || skins.empty()) return fail("\"skins\" must list the skins");
  SkinCatalog cat;
  for (const auto& p : pages) {
    if (!p.is_string()) return fail("a page name is not text");
    cat.pages.push_back(p.get<std::string>());
  }
  cat.defaultModel = IntOr(doc, "defaultModel", 0);
  std::set<int> ids;
  for (const auto& s : skins) {
    if (!s.is_object() || !s.contains("id") || !s["id"].is_number_integer())
      return fail("a skin has no integer \"id\"");
    SkinEntry e;
    e.id = s["id"].get<int>();
    // insert reports false in second when the id is already in the set.
    if (!ids.insert(e.id).second) return fail("skin id " + std::to_string(e.id) + " appears twice");
    // The default of -1 lies outside 0 to 2, so a skin without a page is rejected by the range
    // check.
    e.page = IntOr(s, "page", -1);
    if (e.page < 0 || e.page > 2) return fail("skin " + std::to_string(e.id) + " is on no page");
    // The id must be read before this, as model and photo fall back on it: id 4 alone gives model
    // 4 and photo "skins/Skin4". Likewise name falls back on skinInfo.
    e.model = IntOr(s, "model", e.id);
    e.price = IntOr(s, "price", 1000);
    e.skinInfo = TextOr(s, "skinInfo", "");
    e.name = TextOr(s, "name", e.skinInfo);
    e.photo = TextOr(s, "photo", "skins/Skin" + std::to_string(e.id));
    if (s.contains("colors") && s["colors"].is_object()) {
      const nlohmann::json& c = s["colors"];
      e.body = ColorOf(c.contains("body") ? c["body"] : nlohmann::json());
      e.legs = ColorOf(c.contains("legs") ? c["legs"] : nlohmann::json());
      e.accent = ColorOf(c.contains("accent") ? c["accent"] : nlohmann::json());
    }
    e.extra = TextOr(s, "extra", "none");
    cat.skins.push_back(std::move(e));
  }
  return cat;
}

std::optional<SkinCatalog> LoadSkinCatalog() {
  std::optional<std::string> text = eng::Resources::LoadText("skins.json");
  if (!text) {
    eng::Log::Error("skin catalogue skins.json is missing: the shop sells nothing");
    return std::nullopt;
  }
  std::string why;
  std::optional<SkinCatalog> cat = ParseSkinCatalog(*text, &why);
  if (!cat) eng::Log::Error("skin catalogue skins.json is broken (" + why + "): the shop sells nothing");
  return cat;
}

}  // namespace content
