#include "sdk/EventAnalytics.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/FileWrite.h"
#include "engine/core/Log.h"
#include "sdk/SdkLog.h"

namespace sdk {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {
const char* ModeName(AnalyticsMode m) {
  switch (m) {
    case AnalyticsMode::Normal: return "normal";
    case AnalyticsMode::Debug: return "debug";
    case AnalyticsMode::DebugOnly: return "debug_only";
  }
  return "?";
}

// A whole number that a signed 64-bit sum can take.
bool IsInt64(const Json& v) {
  // The library keeps signed and unsigned whole numbers apart, and is_number_integer accepts both.
  // An unsigned value above INT64_MAX would change its value when read as int64_t, so
  // 9223372036854775808 is turned down here while 5 passes in either form.
  return v.is_number_integer() &&
         (!v.is_number_unsigned() || v.get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX));
}

// A random version-4 UUID text. Its own generator: the game's shared one stays untouched.
std::string NewDeviceId() {
  std::random_device rd;
  std::mt19937_64 gen((static_cast<uint64_t>(rd()) << 32) ^ rd());
  uint64_t hi = gen(), lo = gen();
  // The low 16 bits of hi print as the third group, so its first digit becomes 4: abcd turns into
  // 4bcd. The top two bits of lo become binary 10, so the fourth group begins with 8, 9, a or b:
  // ffff turns into bfff.
  hi = (hi & ~0xF000ull) | 0x4000ull;             // version 4
  lo = (lo & ~(0xC0ull << 56)) | (0x80ull << 56);  // variant 1
  // The text takes 36 characters and a terminating zero, which fits in 40.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
  return buf;
}
}  // namespace

EventAnalytics::EventAnalytics(eng::World& world) : world_(world), log_(SdkLog::Of(world)) {
  // Loading comes first so that a stored id, profile and install flag are in place before any call
  // can read or change them.
  LoadState();
  // The changes of one frame go to the file together, once, at its end.
  flushSystem_ = world_.AddSystem(eng::World::Phase::EndOfFrame, [this] {
    if (stateDirty_) WriteState();
  });
}

EventAnalytics::~EventAnalytics() {
  // The closing event goes before the last write, because building it can make the device id and
  // so dirty the state. The frame system is removed since its callback holds this object; after
  // that no later frame can flush, so pending changes are written here.
  if (started_ && (autoTrack_ & kAutoTrackEnd)) SendAuto("app_end");
  world_.RemoveSystem(flushSystem_);
  if (stateDirty_) WriteState();
}

// ---------------------------------------------------------------- state file

void EventAnalytics::LoadState() {
  const fs::path path = fs::path(world_.dataFolder()) / kStateFileName;
  std::error_code ec;
  // Without a file the members keep their defaults, and DistinctId makes an id when one is first
  // needed.
  if (!fs::is_regular_file(path, ec)) return;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  in.close();
  // With exceptions switched off, broken JSON comes back as a discarded value, which the next
  // check treats like a missing or non-text id.
  Json j = Json::parse(text.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("distinct_id") || !j["distinct_id"].is_string()) {
    // Keep the damaged file for a person to look at; start as a new device.
    fs::path aside = path;
    aside += ".damaged";
    fs::rename(path, aside, ec);
    eng::Log::Warning(eng::Str(kStateFileName, " is damaged; moved aside, a new device id will be made"));
    return;
  }
  distinctId_ = j["distinct_id"].get<std::string>();
  if (j.contains("first_checks") && j["first_checks"].is_object()) firstChecks_ = j["first_checks"];
  if (j.contains("user") && j["user"].is_object()) profile_ = j["user"];
  // A flag of another type does not read (a throw here would end every launch): as on a new device, not sent.
  if (auto it = j.find("install_sent"); it != j.end() && it->is_boolean()) installSent_ = it->get<bool>();
  else if (it != j.end())
    eng::Log::Warning(eng::Str(kStateFileName, ": \"install_sent\" is not true or false; read as not sent"));
}

void EventAnalytics::SaveState() { stateDirty_ = true; }

void EventAnalytics::WriteState() {
  stateDirty_ = false;
  Json j;
  j["distinct_id"] = distinctId_;
  j["install_sent"] = installSent_;
  j["first_checks"] = firstChecks_;
  j["user"] = profile_;
  std::string text = j.dump(2, ' ', false, Json::error_handler_t::replace);
  text += '\n';
  // Most calls that may change the state do not (the same profile value set
  // again each level): the file is rewritten only when its text changes.
  if (text == savedText_) return;
  const fs::path path = fs::path(world_.dataFolder()) / kStateFileName;
  // Whole file or nothing: a crash or a full disk keeps the old one (and its device id).
  std::string why;
  if (!eng::ReplaceFile(path.string(), text, &why)) {
    if (!writeFailing_) eng::Log::Warning(eng::Str("cannot save ", kStateFileName, " (", why, "); the old file is kept"));
    writeFailing_ = true;
    stateDirty_ = true;
    return;
  }
  writeFailing_ = false;
  savedText_ = std::move(text);
}

// ---------------------------------------------------------------- start and identity

bool EventAnalytics::Refuse(const char* call, const Json& fields) {
  // True tells the caller to return at once; the call is then already in the log with its fields
  // and the reason. The fields are copied because the caller's object is const.
  if (started_) return false;
  Json f = fields;
  f["dropped"] = "not started";
  log_.Write("events", call, f);
  return true;
}

void EventAnalytics::Start(const AnalyticsConfig& config) {
  if (started_) {
    log_.Write("events", "start", {{"ignored", "already started"}});
    return;
  }
  started_ = true;
  // Must be stored before the log entry below, since ZoneOffset reads the time zone from config_
  // and not from the argument.
  config_ = config;
  log_.Write("events", "start",
             {{"project_id", config.projectId},
              {"receiver_address", config.receiverAddress},
              {"mode", ModeName(config.mode)},
              {"time_zone", config.timeZone == AnalyticsTimeZone::Utc ? "UTC" : "local"},
              {"zone_offset", ZoneOffset()}});
  // The identifiers go to the SDK log only; the engine log gets the fact.
  eng::Log::Debug(eng::Str("event analytics started, ", ModeName(config.mode), " mode, nothing is sent"));
}

void EventAnalytics::EnableLog(bool on) {
  debugLog_ = on;
  log_.Write("events", "enable_log", {{"on", on}});
}

void EventAnalytics::Login(const std::string& accountId) {
  if (Refuse("login", {{"account_id", accountId}})) return;
  accountId_ = accountId;
  log_.Write("events", "login", {{"account_id", accountId}});
}

const std::string& EventAnalytics::DistinctId() {
  // Empty means that no id was loaded and none has been made in this run. SaveState makes the new
  // id last beyond it.
  if (distinctId_.empty()) {
    distinctId_ = NewDeviceId();
    SaveState();
  }
  return distinctId_;
}

void EventAnalytics::EnableAttributionSharing() {
  if (Refuse("enable_attribution_sharing", Json::object())) return;
  log_.Write("events", "enable_attribution_sharing", {{"distinct_id", DistinctId()}});
}

void EventAnalytics::EnableAutoTrack(unsigned kinds) {
  Json names = Json::array();
  if (kinds & kAutoTrackInstall) names.push_back("install");
  if (kinds & kAutoTrackStart) names.push_back("start");
  if (kinds & kAutoTrackEnd) names.push_back("end");
  if (kinds & kAutoTrackCrash) names.push_back("crash");
  if (Refuse("enable_auto_track", {{"kinds", names}})) return;
  // Only kinds that were still off count as added, so switching one on again sends nothing. With 3
  // (install and start) already on, a call with 6 (start and end) gives 6 & ~3 = 4: end is new,
  // and app_start is not repeated.
  const unsigned added = kinds & ~autoTrack_;
  autoTrack_ |= kinds;
  log_.Write("events", "enable_auto_track", {{"kinds", names}});
  // The stored flag, not autoTrack_, limits this event to once per device, as autoTrack_ starts at
  // 0 in each run.
  if ((added & kAutoTrackInstall) && !installSent_) {
    installSent_ = true;
    SaveState();
    SendAuto("app_install");
  }
  if (added & kAutoTrackStart) SendAuto("app_start");
}

// ---------------------------------------------------------------- events

int EventAnalytics::ZoneOffset() const {
  // Before Start, config_ still holds its default, so dropped calls are logged with the local
  // offset.
  return config_.timeZone == AnalyticsTimeZone::Utc ? 0 : world_.clock().UtcOffsetSeconds();
}

DateTime EventAnalytics::Now() const {
  if (!calibrated_) return world_.clock().UtcNow();
  // Calibrated time runs on the real-time counter from the moment of calibration. Calibrated to
  // 1700000000000 ms at 10.0 s, a call at 12.5 s gives 1700000002500 ms.
  const double elapsed = world_.time().realtimeSinceStartup - calibratedAtReal_;
  const auto ms = calibratedMs_ + static_cast<int64_t>(std::llround(elapsed * 1000.0));
  return DateTime(std::chrono::duration_cast<DateTime::duration>(std::chrono::milliseconds(ms)));
}

Json EventAnalytics::EventFields(const std::string& eventName, const Properties& properties) {
  // The merge runs on a copy, so the event's own properties do not leak into the super properties.
  // Keys of the super set come first, even where the event replaces their value.
  Properties all = super_;
  all.Merge(properties);
  // A timer serves one event and is then erased. Its value is set after the merge, so it replaces
  // a "#duration" given by the caller. Seconds are rounded to milliseconds: 3.21649 becomes 3216 /
  // 1000 = 3.216.
  if (auto it = timers_.find(eventName); it != timers_.end()) {
    const double seconds = world_.time().realtimeSinceStartup - it->second;
    all.Set("#duration", std::round(seconds * 1000.0) / 1000.0);
    timers_.erase(it);
  }
  if (debugLog_) eng::Log::Debug(eng::Str("event analytics: ", eventName));
  return {{"event", eventName},
          {"distinct_id", DistinctId()},
          {"account_id", accountId_},
          {"time", FormatDateTime(Now(), ZoneOffset())},
          {"zone_offset", ZoneOffset()},
          {"properties", ToJson(all, ZoneOffset())}};
}

// Has no Refuse check of its own: callers must make sure that the service has started, as the
// destructor and EnableAutoTrack do.
void EventAnalytics::SendAuto(const std::string& eventName) {
  Json f = EventFields(eventName, {});
  f["auto"] = true;
  log_.Write("events", "track", f);
}

void EventAnalytics::Track(const std::string& eventName, const Properties& properties) {
  if (Refuse("track", {{"event", eventName}, {"properties", ToJson(properties, ZoneOffset())}})) return;
  // EventFields runs only once the call is accepted, because it uses up the timer and may make the
  // device id.
  log_.Write("events", "track", EventFields(eventName, properties));
}

void EventAnalytics::TrackFirst(const std::string& eventName, const Properties& properties,
                                const std::string& checkId) {
  const std::string check = checkId.empty() ? DistinctId() : checkId;
  if (Refuse("track_first", {{"event", eventName}, {"first_check_id", check}})) return;
  // The lookup adds a null entry for a new event name; the next line turns that, or a stored value
  // of another type, into an empty list.
  Json& seen = firstChecks_[eventName];
  if (!seen.is_array()) seen = Json::array();
  bool kept = true;
  for (auto& c : seen)
    if (c == check) kept = false;
  // A repeat is still logged, with kept false, and still uses up the event's timer. Sending "win"
  // twice with check id "a" logs true, then false, and the stored list stays ["a"].
  Json f = EventFields(eventName, properties);
  f["first_check_id"] = check;
  f["kept"] = kept;
  log_.Write("events", "track_first", f);
  if (kept) {
    seen.push_back(check);
    SaveState();
  }
}

void EventAnalytics::TimeEvent(const std::string& eventName) {
  if (Refuse("time_event", {{"event", eventName}})) return;
  timers_[eventName] = world_.time().realtimeSinceStartup;
  log_.Write("events", "time_event", {{"event", eventName}});
}

void EventAnalytics::SetSuperProperties(const Properties& properties) {
  if (Refuse("set_super_properties", {{"properties", ToJson(properties, ZoneOffset())}})) return;
  // Super properties are held in memory only; WriteState does not store them, so each run has to
  // set them again.
  super_.Merge(properties);
  log_.Write("events", "set_super_properties", {{"properties", ToJson(properties, ZoneOffset())}});
}

// ---------------------------------------------------------------- user properties

void EventAnalytics::UserSet(const Properties& properties) {
  // The profile stores this converted form, so a date-time is kept as text in the zone that
  // applied at the call.
  const Json sent = ToJson(properties, ZoneOffset());
  if (Refuse("user_set", {{"properties", sent}})) return;
  for (auto& [k, v] : sent.items()) profile_[k] = v;
  log_.Write("events", "user_set", {{"properties", sent}});
  SaveState();
}

void EventAnalytics::UserSetOnce(const Properties& properties) {
  const Json sent = ToJson(properties, ZoneOffset());
  if (Refuse("user_set_once", {{"properties", sent}})) return;
  Json applied = Json::array();
  // The log lists under "applied" just the keys that were absent. SaveState follows even when
  // there were none, and WriteState then finds the text unchanged.
  for (auto& [k, v] : sent.items())
    if (!profile_.contains(k)) {
      profile_[k] = v;
      applied.push_back(k);
    }
  log_.Write("events", "user_set_once", {{"properties", sent}, {"applied", applied}});
  SaveState();
}

void EventAnalytics::UserAdd(const Properties& properties) {
  const Json sent = ToJson(properties, ZoneOffset());
  if (Refuse("user_add", {{"properties", sent}})) return;
  Json rejected = Json::array();
  for (size_t i = 0; i < properties.size(); ++i) {
    const std::string& k = properties.keys()[i];
    const PropertyValue& v = properties.values()[i];
    // The lookup creates a null entry for an absent key, so a rejected key has to be erased again
    // or it would stay in the profile as null. The erase ends the life of this reference, hence
    // the continue.
    Json& have = profile_[k];
    if (!v.isNumber() || !(have.is_null() || have.is_number())) {
      if (have.is_null()) profile_.erase(k);
      rejected.push_back(k);
      continue;
    }
    // Taken from the converted set, so that a float adds the number as written, 0.1 and not its
    // widened form.
    const Json add = sent[k];
    // A first value is stored as it is and keeps its kind. After that 5 + 3 stays the whole number
    // 8, 5 + 0.5 becomes 5.5, and a sum beyond the signed 64-bit range continues as a double
    // instead of overflowing.
    if (have.is_null()) have = add;
    else if (int64_t sum = 0; IsInt64(have) && IsInt64(add) &&
                              !__builtin_add_overflow(have.get<int64_t>(), add.get<int64_t>(), &sum))
      have = sum;
    else  // fractions, and whole numbers past the 64-bit range (a stored value near it)
      have = have.get<double>() + add.get<double>();
  }
  Json f{{"properties", sent}};
  if (!rejected.empty()) f["rejected"] = rejected;
  log_.Write("events", "user_add", f);
  SaveState();
}

void EventAnalytics::UserAppend(const Properties& properties) {
  const Json sent = ToJson(properties, ZoneOffset());
  if (Refuse("user_append", {{"properties", sent}})) return;
  Json rejected = Json::array();
  for (size_t i = 0; i < properties.size(); ++i) {
    const std::string& k = properties.keys()[i];
    // Null for every kind but a list of texts, so a single text is rejected too.
    const TextList* list = properties.values()[i].As<TextList>();
    Json& have = profile_[k];
    if (!list || !(have.is_null() || have.is_array())) {
      if (have.is_null()) profile_.erase(k);
      rejected.push_back(k);
      continue;
    }
    if (have.is_null()) have = Json::array();
    // Duplicates are kept: ["a"] with ["a", "b"] appended gives ["a", "a", "b"].
    for (auto& s : *list) have.push_back(s);
  }
  Json f{{"properties", sent}};
  if (!rejected.empty()) f["rejected"] = rejected;
  log_.Write("events", "user_append", f);
  SaveState();
}

// ---------------------------------------------------------------- clock

void EventAnalytics::CalibrateTime(int64_t unixMs) {
  if (Refuse("calibrate_time", {{"unix_ms", unixMs}})) return;
  calibrated_ = true;
  calibratedMs_ = unixMs;
  // Forms a pair with calibratedMs_: Now adds the time passed since this reading, so both must be
  // replaced together.
  calibratedAtReal_ = world_.time().realtimeSinceStartup;
  log_.Write("events", "calibrate_time", {{"unix_ms", unixMs}});
}

}  // namespace sdk
