#include "sdk/SdkSettings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace sdk {

namespace {

using Json = nlohmann::json;

// Reads fields of one settings document into the settings, one log line per refused value.
class FieldReader {
 public:
  explicit FieldReader(std::string source) : source_(std::move(source)) {}
  bool ok() const { return ok_; }

  // The flag never returns to true, so one refusal marks the whole document. Paths are joined from
  // a prefix ending in a dot and the key, so "ads." and "initSeconds" are reported as
  // "ads.initSeconds".
  void Refuse(const std::string& path, const char* expected) {
    eng::Log::Warning(eng::Str(source_, ": ", path, " should be ", expected, "; the earlier value is kept"));
    ok_ = false;
  }
  // Each reader leaves `out` alone when the key is absent or has the wrong type.
  void Number(const Json& o, const char* key, const std::string& path, double& out) {
    // Tested first because operator[] on a const object must not be given a missing key.
    if (!o.contains(key)) return;
    if (o[key].is_number()) out = o[key].get<double>();
    else Refuse(path + key, "a number");
  }
  void Int(const Json& o, const char* key, const std::string& path, int& out) {
    if (!o.contains(key)) return;
    // Judged by how the number is written: 509 is accepted, while 509.0 parses as a floating-point
    // value and is refused.
    if (o[key].is_number_integer()) out = o[key].get<int>();
    else Refuse(path + key, "a whole number");
  }
  void Bool(const Json& o, const char* key, const std::string& path, bool& out) {
    if (!o.contains(key)) return;
    if (o[key].is_boolean()) out = o[key].get<bool>();
    else Refuse(path + key, "true or false");
  }
  void Text(const Json& o, const char* key, const std::string& path, std::string& out) {
    if (!o.contains(key)) return;
    if (o[key].is_string()) out = o[key].get<std::string>();
    else Refuse(path + key, "a text");
  }
  // null sets "none".
  void OptNumber(const Json& o, const char* key, const std::string& path, std::optional<double>& out) {
    if (!o.contains(key)) return;
    // An absent key keeps the earlier value, while an explicit null clears it.
    if (o[key].is_null()) out.reset();
    else if (o[key].is_number()) out = o[key].get<double>();
    else Refuse(path + key, "a number or null");
  }
  // False means skip the section, either quietly because it is absent or after a warning because
  // it has the wrong type.
  bool Object(const Json& o, const char* key, const std::string& path) {
    if (!o.contains(key)) return false;
    if (o[key].is_object()) return true;
    Refuse(path + key, "an object");
    return false;
  }
  bool Array(const Json& o, const char* key, const std::string& path) {
    if (!o.contains(key)) return false;
    if (o[key].is_array()) return true;
    Refuse(path + key, "a list");
    return false;
  }

  // Fields the object omits keep what `out` already holds, so the caller chooses the defaults by
  // what it passes in.
  void Load(const Json& o, const std::string& path, VideoLoad& out) {
    Bool(o, "fill", path, out.fill);
    Number(o, "seconds", path, out.seconds);
    Int(o, "errorCode", path, out.errorCode);
    Text(o, "errorDescription", path, out.errorDescription);
  }
  void Show(const Json& o, const std::string& path, VideoShow& out) {
    if (o.contains("outcome")) {
      const Json& v = o["outcome"];
      // A value that is not a text equals none of these names, so it too ends in the refusal.
      if (v == "complete") out.outcome = VideoOutcome::Complete;
      else if (v == "closed_early") out.outcome = VideoOutcome::ClosedEarly;
      else if (v == "fail_to_show") out.outcome = VideoOutcome::FailToShow;
      else Refuse(path + "outcome", "\"complete\", \"closed_early\" or \"fail_to_show\"");
    }
    Number(o, "seconds", path, out.seconds);
    OptNumber(o, "clickAtSeconds", path, out.clickAtSeconds);
  }

 private:
  std::string source_;
  bool ok_ = true;
};

void ReadAds(FieldReader& r, const Json& a, AdSettings& s) {
  const std::string p = "ads.";
  r.Number(a, "initSeconds", p, s.initSeconds);
  // Must be read before "loads", whose entries start as copies of s.load.
  if (r.Object(a, "load", p)) r.Load(a["load"], p + "load.", s.load);
  if (r.Array(a, "loads", p)) {
    // Reached only for a real list, so an empty one removes the scripted loads, while an absent or
    // mistyped one keeps them.
    s.loads.clear();
    for (size_t i = 0; i < a["loads"].size(); ++i) {
      const Json& e = a["loads"][i];
      const std::string ep = p + "loads[" + std::to_string(i) + "].";
      if (!e.is_object()) {
        r.Refuse(ep, "an object");
        // The entry is left out, so later ones move up: a bad second entry out of three leaves two
        // loads.
        continue;
      }
      // With load.seconds at 2, the entry {"fill": false} becomes a failing load that takes 2
      // seconds.
      VideoLoad l = s.load;
      r.Load(e, ep, l);
      s.loads.push_back(l);
    }
  }
  r.Number(a, "retrySeconds", p, s.retrySeconds);
  if (r.Object(a, "video", p)) r.Show(a["video"], p + "video.", s.video);
  if (r.Array(a, "shows", p)) {
    s.shows.clear();
    for (size_t i = 0; i < a["shows"].size(); ++i) {
      const Json& e = a["shows"][i];
      const std::string ep = p + "shows[" + std::to_string(i) + "].";
      if (!e.is_object()) {
        r.Refuse(ep, "an object");
        continue;
      }
      // Shows follow the same scheme as loads, so "video" has to be read before this list.
      VideoShow v = s.video;
      r.Show(e, ep, v);
      s.shows.push_back(v);
    }
  }
  if (r.Object(a, "adInfo", p)) {
    const Json& i = a["adInfo"];
    r.Text(i, "adUnit", p + "adInfo.", s.adInfo.adUnit);
    r.Text(i, "adNetwork", p + "adInfo.", s.adInfo.adNetwork);
    r.Text(i, "encryptedCpm", p + "adInfo.", s.adInfo.encryptedCpm);
  }
  if (a.contains("impression")) {
    const Json& i = a["impression"];
    if (i.is_null()) {
      s.impression.reset();
    } else if (i.is_object()) {
      // Merges into the current impression; if an earlier document set it to null, the fields
      // start from ImpressionInfo's own defaults.
      ImpressionInfo imp = s.impression.value_or(ImpressionInfo{});
      r.Text(i, "adUnit", p + "impression.", imp.adUnit);
      r.Text(i, "adNetwork", p + "impression.", imp.adNetwork);
      r.Text(i, "instanceName", p + "impression.", imp.instanceName);
      r.OptNumber(i, "revenue", p + "impression.", imp.revenue);
      s.impression = imp;
    } else {
      r.Refuse(p + "impression", "an object or null");
    }
  }
  r.Text(a, "defaultPlacement", p, s.defaultPlacement);
}

void ReadRemote(FieldReader& r, const Json& o, RemoteConfigSettings& s) {
  const std::string p = "remoteConfig.";
  if (!r.Array(o, "arrivals", p)) return;
  // An empty list leaves no arrivals, so the configuration never comes.
  s.arrivals.clear();
  for (size_t i = 0; i < o["arrivals"].size(); ++i) {
    const Json& e = o["arrivals"][i];
    const std::string ep = p + "arrivals[" + std::to_string(i) + "].";
    if (!e.is_object()) {
      r.Refuse(ep, "an object");
      continue;
    }
    // Starts from the type's defaults, not from a previous entry, so an omitted afterSeconds is
    // 0.5. An entry without "values" is still added, with an empty map.
    RemoteArrival arrival;
    r.Number(e, "afterSeconds", ep, arrival.afterSeconds);
    if (r.Object(e, "values", ep))
      for (auto& [k, v] : e["values"].items()) {
        // The text "1" is taken but the number 1 is refused; the other keys of the same arrival
        // are unaffected.
        if (v.is_string()) arrival.values[k] = v.get<std::string>();
        else r.Refuse(ep + "values." + k, "a text");
      }
    s.arrivals.push_back(arrival);
  }
}

// Gives nothing for a missing path or a folder. An empty file gives an empty text, which Apply
// then reports as not being a JSON object.
std::optional<std::string> ReadFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

SdkSettings::SdkSettings(eng::World& world) {
  // The order sets the priority: the data folder's file is applied second, so its values win over
  // these.
  if (auto defaults = eng::Resources::LoadText("sdk-defaults.json")) Apply(*defaults, "sdk-defaults.json");
  const std::string own = (std::filesystem::path(world.dataFolder()) / "sdk-settings.json").string();
  if (auto text = ReadFile(own)) Apply(*text, "sdk-settings.json");
}

bool SdkSettings::Apply(const std::string& jsonText, const std::string& source) {
  // Parsing without exceptions yields a discarded value on bad syntax. A valid document whose root
  // is a list or a number is turned away as well.
  Json root = Json::parse(jsonText, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    eng::Log::Warning(eng::Str(source, " is not a JSON object; it is ignored"));
    return false;
  }
  FieldReader r(source);
  if (r.Object(root, "ads", "")) ReadAds(r, root["ads"], ads);
  if (r.Object(root, "remoteConfig", "")) ReadRemote(r, root["remoteConfig"], remoteConfig);
  if (r.Object(root, "attribution", "")) {
    r.OptNumber(root["attribution"], "delaySeconds", "attribution.", attribution.delaySeconds);
    r.Text(root["attribution"], "conversionData", "attribution.", attribution.conversionData);
  }
  if (r.Object(root, "social", "")) {
    r.Number(root["social"], "initSeconds", "social.", social.initSeconds);
    r.Bool(root["social"], "initFails", "social.", social.initFails);
  }
  if (r.Object(root, "review", "")) {
    r.Number(root["review"], "requestSeconds", "review.", review.requestSeconds);
    r.Bool(root["review"], "requestFails", "review.", review.requestFails);
    r.Number(root["review"], "flowSeconds", "review.", review.flowSeconds);
  }
  if (r.Object(root, "eventAnalytics", "")) {
    r.Text(root["eventAnalytics"], "projectId", "eventAnalytics.", eventAnalytics.projectId);
    r.Text(root["eventAnalytics"], "receiverAddress", "eventAnalytics.", eventAnalytics.receiverAddress);
  }
  // Keys that no reader asks for pass unnoticed, so a misspelt key still returns true.
  return r.ok();
}

}  // namespace sdk
