// Internal helper of the content readers: typed field access on a JSON value
// that records a ContentProblem (with the JSON pointer of the field) instead of
// throwing. Not part of the readers' public interface.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ContentTypes.h"

namespace content::detail {

// Bound to one file name and one problem list, so a caller passes just the value, its JSON pointer
// and a key. The typed getters go through Field, which deals with absence, and then check the type
// themselves.
class JsonReader {
 public:
  // The list is not owned and must outlive the reader; with null, problems are dropped and the
  // fallbacks still apply.
  JsonReader(std::string file, std::vector<ContentProblem>* problems) : file_(std::move(file)), problems_(problems) {}

  void Problem(const std::string& where, const std::string& message) const {
    if (problems_ != nullptr) problems_->push_back({file_, where, message});
  }

  // Returns a pointer into obj, valid while obj lives unchanged. Clearing required silences just
  // the missing-field report: an obj that is not an object is reported either way. A missing "yaw"
  // under "/floor" is recorded at "/floor/yaw".
  const nlohmann::json* Field(const nlohmann::json& obj, const std::string& path, const char* key, bool required = true) const {
    if (!obj.is_object()) {
      Problem(path, "expected an object");
      return nullptr;
    }
    auto it = obj.find(key);
    if (it == obj.end()) {
      if (required) Problem(path + "/" + key, "missing field");
      return nullptr;
    }
    return &*it;
  }

  float Number(const nlohmann::json& obj, const std::string& path, const char* key, float fallback, bool required = true) const {
    const nlohmann::json* v = Field(obj, path, key, required);
    if (v == nullptr) return fallback;
    if (!v->is_number()) {
      Problem(path + "/" + key, "expected a number");
      return fallback;
    }
    return v->get<float>();
  }

  // A value written as 3.0 is refused, because the parser stores it as a floating-point number.
  int Int(const nlohmann::json& obj, const std::string& path, const char* key, int fallback, bool required = true) const {
    const nlohmann::json* v = Field(obj, path, key, required);
    if (v == nullptr) return fallback;
    if (!v->is_number_integer()) {
      Problem(path + "/" + key, "expected an integer");
      return fallback;
    }
    return v->get<int>();
  }

  // Numbers are not converted: 0 and 1 are reported and give the fallback.
  bool Bool(const nlohmann::json& obj, const std::string& path, const char* key, bool fallback, bool required = true) const {
    const nlohmann::json* v = Field(obj, path, key, required);
    if (v == nullptr) return fallback;
    if (!v->is_boolean()) {
      Problem(path + "/" + key, "expected true or false");
      return fallback;
    }
    return v->get<bool>();
  }

  std::string String(const nlohmann::json& obj, const std::string& path, const char* key, const std::string& fallback = {},
                     bool required = true) const {
    const nlohmann::json* v = Field(obj, path, key, required);
    if (v == nullptr) return fallback;
    if (!v->is_string()) {
      Problem(path + "/" + key, "expected a text");
      return fallback;
    }
    return v->get<std::string>();
  }

  // A malformed value gives zeros, not a caller's fallback. The size test comes first, so the
  // element reads stay inside the array.
  Vec3 ToVec3(const nlohmann::json& v, const std::string& path) const {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
      Problem(path, "expected [x, y, z]");
      return {};
    }
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  }

  // The fallback covers an absent field alone. A field that is present but malformed gives zeros
  // through ToVec3: with fallback {1, 1, 1}, the value [2, 2] still yields {0, 0, 0}.
  Vec3 Vector(const nlohmann::json& obj, const std::string& path, const char* key, Vec3 fallback = {}, bool required = true) const {
    const nlohmann::json* v = Field(obj, path, key, required);
    if (v == nullptr) return fallback;
    return ToVec3(*v, path + "/" + key);
  }

  Color ColorField(const nlohmann::json& obj, const std::string& path, const char* key, Color fallback = {1, 1, 1, 1},
                   bool required = true) const {
    const nlohmann::json* v = Field(obj, path, key, required);
    if (v == nullptr) return fallback;
    if (!v->is_array() || (v->size() != 3 && v->size() != 4)) {
      Problem(path + "/" + key, "expected [r, g, b] or [r, g, b, a]");
      return fallback;
    }
    // Alpha starts at 1, so a three-number colour comes out opaque: [0.2, 0.4, 0.6] becomes {0.2,
    // 0.4, 0.6, 1}.
    Color c{1, 1, 1, 1};
    for (size_t i = 0; i < v->size(); ++i) {
      // One bad component discards the whole colour, so file values and fallback values are not
      // mixed.
      if (!(*v)[i].is_number()) {
        Problem(path + "/" + key, "expected numbers");
        return fallback;
      }
      c[i] = (*v)[i].get<float>();
    }
    return c;
  }

  const std::string& File() const { return file_; }

 private:
  std::string file_;
  std::vector<ContentProblem>* problems_;
};

// Parses JSON text; on a syntax error records the line and returns a null value.
nlohmann::json ParseJsonText(const std::string& text, const std::string& file, std::vector<ContentProblem>* problems);

// Reads a whole file; false (and a problem) when it cannot be opened.
bool ReadTextFile(const std::string& path, std::string& out, const std::string& file, std::vector<ContentProblem>* problems);

// 1-based line of a byte offset.
int LineOfOffset(const std::string& text, size_t offset);

}  // namespace content::detail
