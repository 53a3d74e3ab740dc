/*
 * Stores property sets as two parallel vectors and turns them into JSON for the log and the user
 * profile. The constructor and Merge both go through Set, which keeps keys unique; the two ToJson
 * functions call each other to walk nested sets.
 */
#include "sdk/Properties.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace sdk {

Properties::Properties(std::initializer_list<std::pair<std::string, PropertyValue>> entries) {
  for (const auto& [k, v] : entries) Set(k, v);
}

Properties& Properties::Set(const std::string& key, PropertyValue value) {
  // A linear search, so cost grows with the number of keys. New entries are pushed to both
  // vectors, which must stay equal in length.
  for (size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i] == key) {
      values_[i] = std::move(value);
      return *this;
    }
  keys_.push_back(key);
  values_.push_back(std::move(value));
  return *this;
}

const PropertyValue* Properties::Find(const std::string& key) const {
  for (size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i] == key) return &values_[i];
  return nullptr;
}

void Properties::Merge(const Properties& other) {
  for (size_t i = 0; i < other.keys_.size(); ++i) Set(other.keys_[i], other.values_[i]);
}

// A bool is not a number here, so UserAdd rejects true.
bool PropertyValue::isNumber() const {
  return std::holds_alternative<int32_t>(data_) || std::holds_alternative<float>(data_) ||
         std::holds_alternative<double>(data_);
}

std::string FormatDateTime(DateTime t, int utcOffsetSeconds) {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count() +
                  static_cast<int64_t>(utcOffsetSeconds) * 1000;
  int64_t secs = ms / 1000;
  int64_t rest = ms % 1000;
  // Division truncates toward zero, so times before 1970 need a borrow: -1500 ms gives -1 s and
  // -500 ms, corrected to -2 s and 500 ms, which prints as 23:59:58.500.
  if (rest < 0) {
    rest += 1000;
    --secs;
  }
  const std::time_t tt = static_cast<std::time_t>(secs);
  std::tm tm{};
  // The offset is already added, so the UTC conversion is used; a local one would shift the time
  // twice.
  gmtime_r(&tt, &tm);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(rest));
  return buf;
}

namespace {
// A float widened to double keeps its binary noise (0.1f reads 0.100000001...);
// going through its shortest decimal text gives the number the game wrote.
double FloatAsWritten(float f) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  if (ec != std::errc()) return static_cast<double>(f);
  double d = 0.0;
  std::from_chars(buf, end, d);
  return d;
}
}  // namespace

nlohmann::ordered_json ToJson(const PropertyValue& value, int utcOffsetSeconds) {
  using J = nlohmann::ordered_json;
  // The float case has to come before the general one, which would widen the value directly.
  // Nested sets are written with the same offset.
  return std::visit(
      [&](const auto& v) -> J {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) return J(nullptr);
        else if constexpr (std::is_same_v<T, float>) return J(FloatAsWritten(v));
        else if constexpr (std::is_same_v<T, Properties>) return ToJson(v, utcOffsetSeconds);
        else if constexpr (std::is_same_v<T, DateTime>) return J(FormatDateTime(v, utcOffsetSeconds));
        else return J(v);
      },
      value.data());
}

nlohmann::ordered_json ToJson(const Properties& properties, int utcOffsetSeconds) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (size_t i = 0; i < properties.size(); ++i)
    out[properties.keys()[i]] = ToJson(properties.values()[i], utcOffsetSeconds);
  return out;
}

}  // namespace sdk
