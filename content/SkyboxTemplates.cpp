#include "content/SkyboxTemplates.h"

#include <nlohmann/json.hpp>

#include "content/JsonRead.h"
#include "engine/core/Log.h"

namespace content {

namespace {
// Alpha is forced to 1, whatever the colour carried.
eng::Color Opaque(const Color& c) { return {c[0], c[1], c[2], 1.0f}; }
}  // namespace

std::shared_ptr<eng::Material> SkyboxSet::Find(const std::string& name) const {
  for (const auto& m : all)
    if (m && m->name() == name) return m;
  return nullptr;
}

std::shared_ptr<eng::Material> SkyboxSet::Start() const {
  // Covers the empty set too, where start is 0 but there is no element to return.
  if (start < 0 || start >= static_cast<int>(all.size())) return nullptr;
  return all[static_cast<size_t>(start)];
}

namespace {
SkyboxSet ReadSkies(const std::string* text, std::vector<ContentProblem>* problemsOut) {
  // A broken entry is told apart by the problems it adds, so they are always collected.
  std::vector<ContentProblem> local;
  std::vector<ContentProblem>* problems = problemsOut ? problemsOut : &local;
  SkyboxSet out;
  const std::string file = "skyboxes.json";
  if (text) {
    nlohmann::json j = detail::ParseJsonText(*text, file, problems);
    detail::JsonReader r(file, problems);
    const nlohmann::json* list = r.Field(j, "", "skyboxes");
    if (list != nullptr && !list->is_array()) r.Problem("/skyboxes", "expected a list");
    for (size_t i = 0; list != nullptr && list->is_array() && i < list->size(); ++i) {
      const std::string p = "/skyboxes/" + std::to_string(i);
      const nlohmann::json& s = (*list)[i];
      const size_t before = problems->size();
      const std::string name = r.String(s, p, "name");
      const Color top = r.ColorField(s, p, "top");
      const Color horizon = r.ColorField(s, p, "horizon");
      const Color bottom = r.ColorField(s, p, "bottom");
      if (problems->size() != before) continue;
      out.all.push_back(eng::RenderSettings::MakeSky(name, Opaque(top), Opaque(horizon), Opaque(bottom)));
    }
    if (list != nullptr && list->is_array()) {
      out.start = r.Int(j, "", "start", 0, false);
      if (out.start < 0 || out.start >= static_cast<int>(out.all.size())) {
        if (!out.all.empty()) r.Problem("/start", "no skybox of that index: the first one starts");
        out.start = 0;
      }
    }
  }
  if (!problemsOut) {
    // The game's own read: said in the log like the other tables.
    for (const ContentProblem& p : local) eng::Log::Warning(ToString(p));
    if (out.all.empty()) eng::Log::Error("skyboxes.json gives no sky: the scenes keep the plain background");
  }
  return out;
}
}  // namespace

SkyboxSet ParseSkyboxes(const std::string& text, std::vector<ContentProblem>* problems) {
  return ReadSkies(&text, problems);
}

SkyboxSet LoadSkyboxes(const std::string& dir, std::vector<ContentProblem>* problemsOut) {
  std::vector<ContentProblem> local;
  std::string text;
  const bool read = detail::ReadTextFile(dir + "/skyboxes.json", text, "skyboxes.json", problemsOut ? problemsOut : &local);
  if (!problemsOut && !local.empty()) eng::Log::Warning(ToString(local.front()));
  return ReadSkies(read ? &text : nullptr, problemsOut);
}

}  // namespace content
