// DataSystem: records kept as JSON text under one key of the preferences store.
//
// A record is one compact JSON object, members named and ordered as the record
// declares them; a record type provides
//   void to_json(nlohmann::ordered_json&, const T&);
//   void from_json(const nlohmann::ordered_json&, T&);   // DataSystem::ReadField keeps defaults
// A list is stored as {"target":[...]}, a dictionary as {"keys":[...],"values":[...]}
// paired by position, in the dictionary's own order (use an insertion-ordered
// dictionary where the order matters). Every save flushes the store.
//
// Reading: the Load* functions fill the caller's value only when the stored text
// reads back completely. A text that does not (malformed JSON, a wrong member
// type, a repeated dictionary key) leaves the caller on its defaults and is
// copied aside under "<key>.broken" before the caller's next save overwrites it,
// with a log line: stored progress is never silently lost.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

class DataSystem {
 public:
  using Json = nlohmann::ordered_json;

  // List and dictionary wrappers; they hold the caller's container itself.
  template <class... Ts>
  struct Serialization;

  // Stores the record's JSON text under the key and flushes.
  template <class T>
  static void SaveByPlayerPrefabs(const std::string& key, const T& record) {
    Store(key, Json(record));
  }
  // Stores the list as {"target":[...]} under the key and flushes.
  template <class T>
  static void SaveByPlayerPrefabsList(const std::string& key, const std::vector<T>& list) {
    Json j = Json::object();
    j["target"] = list;
    Store(key, j);
  }
  // Stores the dictionary as {"keys":[...],"values":[...]} under the key and flushes.
  template <class Dict>
  static void SaveByPlayerPrefabsDic(const std::string& key, const Dict& dict) {
    Serialization<typename Dict::key_type, typename Dict::mapped_type, const Dict> wrap(dict);
    wrap.OnBeforeSerialize();
    Json j = Json::object();
    j["keys"] = wrap.keys;
    j["values"] = wrap.values;
    Store(key, j);
  }
  // The stored text, or nothing when the key is absent.
  static std::optional<std::string> LoadFromPlayerPrefs(const std::string& key);
  // True when a non-empty text is stored under the key.
  static bool SaveFileExists(const std::string& key);
  // The enemy line-up of one campaign level from the built-in table "LevelInfo":
  // one ground level per slot, -1 for an empty slot; nothing when the table
  // does not read or has no such level.
  static std::optional<std::vector<int>> LoadLevelInfoByXml(int level);
  // The same from the table's text.
  static std::optional<std::vector<int>> LoadLevelInfoFromText(const std::string& text, int level);

  // Reads the record under the key into record; false (record untouched) when
  // nothing is stored or the text is broken (then kept aside and logged).
  template <class T>
  static bool LoadByPlayerPrefabs(const std::string& key, T& record) {
    return Load(key, [&](const Json& j) {
      if (!j.is_object()) throw std::runtime_error("not a JSON object");
      T read = record;
      from_json(j, read);
      record = std::move(read);
    });
  }
  // Reads the list under the key into list (replacing it); false as above.
  template <class T>
  static bool LoadByPlayerPrefabsList(const std::string& key, std::vector<T>& list) {
    return Load(key, [&](const Json& j) {
      if (!j.is_object()) throw std::runtime_error("not a JSON object");
      std::vector<T> read;
      if (auto it = j.find("target"); it != j.end() && !it->is_null()) read = Get<std::vector<T>>(*it);
      list = std::move(read);
    });
  }
  // Reads the dictionary under the key into dict (replacing it); false as above,
  // also when the key list repeats a key.
  template <class Dict>
  static bool LoadByPlayerPrefabsDic(const std::string& key, Dict& dict) {
    return Load(key, [&](const Json& j) {
      if (!j.is_object()) throw std::runtime_error("not a JSON object");
      Dict read;
      Serialization<typename Dict::key_type, typename Dict::mapped_type, Dict> wrap(read);
      if (auto it = j.find("keys"); it != j.end() && !it->is_null())
        wrap.keys = Get<decltype(wrap.keys)>(*it);
      if (auto it = j.find("values"); it != j.end() && !it->is_null())
        wrap.values = Get<decltype(wrap.values)>(*it);
      if (!wrap.OnAfterDeserialize()) throw std::runtime_error("a key is repeated");
      dict = std::move(read);
    });
  }

  // Reads member `name` into field when present; keeps the field's value when absent.
  template <class T>
  static void ReadField(const Json& j, const char* name, T& field) {
    if (auto it = j.find(name); it != j.end()) field = Get<T>(*it);
  }

  // The stored value as T. Numbers are checked, not converted: a fraction, a
  // boolean or an out-of-range number for a whole-number field throws, as a
  // wrong type does, so the record takes the broken-text path.
  template <class T>
  static T Get(const Json& j) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!j.is_boolean()) throw std::runtime_error("not a boolean: " + j.dump());
      return j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
      if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return static_cast<T>(u);
      } else if (j.is_number_integer()) {
        const auto i = j.get<std::int64_t>();
        if (std::in_range<T>(i)) return static_cast<T>(i);
      } else if (j.is_number_float()) {
        // 3.0 is still a whole number; only a fraction is wrong.
        const double d = j.get<double>();
        if (d == std::trunc(d) && d >= static_cast<double>(std::numeric_limits<T>::min()) &&
            d <= static_cast<double>(std::numeric_limits<T>::max()))
          return static_cast<T>(d);
      }
      throw std::runtime_error("not a whole number in range: " + j.dump());
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!j.is_number()) throw std::runtime_error("not a number: " + j.dump());
      return j.get<T>();
    } else if constexpr (IsVector<T>::value) {
      if (!j.is_array()) throw std::runtime_error("not a list");
      T out;
      out.reserve(j.size());
      for (const Json& e : j) out.push_back(Get<typename T::value_type>(e));
      return out;
    } else {
      return j.get<T>();
    }
  }

 private:
  template <class T>
  struct IsVector : std::false_type {};
  template <class T, class A>
  struct IsVector<std::vector<T, A>> : std::true_type {};
  static void Store(const std::string& key, const Json& j);
  // Parses the text under key and hands it to read; keeps a broken text aside.
  template <class Fn>
  static bool Load(const std::string& key, Fn&& read) {
    std::optional<std::string> text = LoadFromPlayerPrefs(key);
    if (!text || text->empty()) return false;
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
      KeepAside(key, *text, "malformed JSON");
      return false;
    }
    try {
      read(j);
    } catch (const std::exception& e) {
      KeepAside(key, *text, e.what());
      return false;
    }
    return true;
  }
  static void KeepAside(const std::string& key, const std::string& text, const std::string& why);
};

// The list wrapper: {"target":[...]}.
template <class T>
struct DataSystem::Serialization<T> {
  explicit Serialization(std::vector<T>& list) : target(list) {}
  std::vector<T>& target;  // the caller's list
  // The wrapped list.
  std::vector<T>& ToList() { return target; }
};

// The dictionary wrapper: {"keys":[...],"values":[...]}, paired by position.
template <class TKey, class TValue, class Dict>
struct DataSystem::Serialization<TKey, TValue, Dict> {
  explicit Serialization(Dict& dict) : target(dict) {}
  std::vector<TKey> keys;
  std::vector<TValue> values;
  Dict& target;  // the caller's dictionary; not written itself

  // The wrapped dictionary.
  Dict& ToDictionary() { return target; }
  // Before writing: keys and values from the dictionary, in its order.
  void OnBeforeSerialize() {
    keys.clear();
    values.clear();
    for (const auto& [k, v] : target) {
      keys.push_back(k);
      values.push_back(v);
    }
  }
  // After reading: the dictionary from the first n pairs (n = the shorter list);
  // false when a key repeats, as the dictionary cannot be rebuilt then.
  bool OnAfterDeserialize()
    requires(!std::is_const_v<Dict>)
  {
    target.clear();
    const size_t n = std::min(keys.size(), values.size());
    for (size_t i = 0; i < n; ++i)
      if (!target.try_emplace(keys[i], values[i]).second) return false;
    return true;
  }
};
