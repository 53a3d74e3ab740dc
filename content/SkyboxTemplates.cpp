/*
 * Reads the sky gradients from a JSON file into materials, keeping file order, and settles which
 * one starts. An unreadable file or a missing list yields an empty set, and a faulty entry is
 * skipped without stopping the rest. The lookups on the set return null when nothing matches.
 */
#include "content/SkyboxTemplates.h"

#include <nlohmann/json.hpp>

#include "content/JsonRead.h"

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

SkyboxSet LoadSkyboxes(const std::string& dir, std::vector<ContentProblem>* problemsOut) {
  // A broken entry is told apart by the problems it adds, so they are always collected.
  std::vector<ContentProblem> local;
  std::vector<ContentProblem>* problems = problemsOut ? problemsOut : &local;
  SkyboxSet out;
  const std::string file = "skyboxes.json";
  std::string text;
  if (!detail::ReadTextFile(dir + "/" + file, text, file, problems)) return out;
  nlohmann::json j = detail::ParseJsonText(text, file, problems);
  detail::JsonReader r(file, problems);
  const nlohmann::json* list = r.Field(j, "", "skyboxes");
  if (list == nullptr) return out;
  if (!list->is_array()) {
    r.Problem("/skyboxes", "expected a list");
    return out;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string p = "/skyboxes/" + std::to_string(i);
    const nlohmann::json& s = (*list)[i];
    const size_t before = problems->size();
    const std::string name = r.String(s, p, "name");
    const Color top = r.ColorField(s, p, "top");
    const Color horizon = r.ColorField(s, p, "horizon");
    const Color bottom = r.ColorField(s, p, "bottom");
    // Any problem reported while reading this entry's four fields has raised the count, so the
    // entry is dropped.
    if (problems->size() != before) continue;
    out.all.push_back(eng::RenderSettings::MakeSky(name, Opaque(top), Opaque(horizon), Opaque(bottom)));
  }
  // The index counts kept skies, not file entries: if the first of three is dropped, start 1 means
  // the file's third.
  out.start = r.Int(j, "", "start", 0, false);
  if (out.start < 0 || out.start >= static_cast<int>(out.all.size())) {
    if (!out.all.empty()) r.Problem("/start", "no skybox of that index: the first one starts");
    out.start = 0;
  }
  return out;
}

}  // namespace content
