// Properties: the property sets sent with analytics events and user-property
// operations: text keys in insertion order, each holding no value, a bool, a
// 32-bit int, a float, a double, a text, a list of texts, a nested set or a
// date-time. Setting a key again keeps its place and takes the later value.
//
// Depends on nlohmann-json for the form the SDK log writes them in.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace sdk {

class PropertyValue;
using DateTime = std::chrono::system_clock::time_point;
using TextList = std::vector<std::string>;

class Properties {
 public:
  // An empty set, or one built from {key, value} pairs in order.
  Properties() = default;
  Properties(std::initializer_list<std::pair<std::string, PropertyValue>> entries);

  // Sets key to value; an existing key keeps its place and takes the new value.
  Properties& Set(const std::string& key, PropertyValue value);
  // The value under key, or nullptr.
  const PropertyValue* Find(const std::string& key) const;
  // Whether key has a value (no value counts).
  bool Has(const std::string& key) const { return Find(key) != nullptr; }
  // Sets every entry of other here, in other's order.
  void Merge(const Properties& other);
  // Number of keys.
  size_t size() const { return keys_.size(); }
  bool empty() const { return keys_.empty(); }
  // Keys and values in insertion order; values()[i] belongs to keys()[i].
  const std::vector<std::string>& keys() const { return keys_; }
  const std::vector<PropertyValue>& values() const { return values_; }

 private:
  std::vector<std::string> keys_;
  std::vector<PropertyValue> values_;
};

class PropertyValue {
 public:
  using Data = std::variant<std::monostate, bool, int32_t, float, double, std::string, TextList,
                            Properties, DateTime>;

  // No value (an optional number that is absent).
  PropertyValue() = default;
  PropertyValue(std::nullptr_t) {}
  // One constructor per kind; a text literal is a text, never a bool.
  PropertyValue(bool v) : data_(v) {}
  PropertyValue(int32_t v) : data_(v) {}
  PropertyValue(float v) : data_(v) {}
  PropertyValue(double v) : data_(v) {}
  PropertyValue(const char* v) : data_(std::string(v)) {}
  PropertyValue(std::string v) : data_(std::move(v)) {}
  PropertyValue(TextList v) : data_(std::move(v)) {}
  PropertyValue(Properties v) : data_(std::move(v)) {}
  PropertyValue(DateTime v) : data_(v) {}

  // The value itself.
  const Data& data() const { return data_; }
  // Holds no value.
  bool isNone() const { return std::holds_alternative<std::monostate>(data_); }
  // True for the int, float and double kinds.
  bool isNumber() const;
  // The value as T, or nullptr when it is of another kind.
  template <class T>
  const T* As() const {
    return std::get_if<T>(&data_);
  }

 private:
  Data data_;
};

// The JSON form written to the SDK log. Date-times are written as
// "yyyy-MM-dd HH:mm:ss.SSS" in the zone `utcOffsetSeconds` east of UTC;
// floats are written with the digits they were given (0.1f as 0.1).
nlohmann::ordered_json ToJson(const PropertyValue& value, int utcOffsetSeconds);
nlohmann::ordered_json ToJson(const Properties& properties, int utcOffsetSeconds);
// A date-time as the SDK log writes it.
std::string FormatDateTime(DateTime t, int utcOffsetSeconds);

}  // namespace sdk
