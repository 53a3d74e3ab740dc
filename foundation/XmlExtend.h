// XmlExtend: loading a built-in XML table and reading its attributes (pugixml).
#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "foundation/XmlPathType.h"

class XmlExtend {
 public:
  // Loads doc as type says and returns the child nodes (comments included) of the
  // first node matching rootname; empty, with a log line, when that fails.
  static std::vector<pugi::xml_node> GetXmlNodeList(pugi::xml_document& doc, const std::string& path,
                                                    const std::string& rootname, XmlPathType type);

  // The attribute's text as T: for text, "" when absent; for numbers and
  // flags, T{} (logged) when absent or unreadable.
  template <class T>
  static T GetAttribute(const pugi::xml_node& element, const std::string& attribute_name) {
    pugi::xml_attribute a = element.attribute(attribute_name.c_str());
    if constexpr (std::is_same_v<T, std::string>) {
      return a.value();
    } else {
      std::string_view text = a.value();
      T out{};
      if constexpr (std::is_same_v<T, bool>) {
        if (text == "True" || text == "true") return true;
        if (text == "False" || text == "false") return false;
      } else {
        static_assert(std::is_arithmetic_v<T>, "XmlExtend::GetAttribute reads text, numbers and flags");
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        if (a && ec == std::errc() && end == text.data() + text.size()) return out;
      }
      eng::Log::Warning(eng::Str("xml attribute ", attribute_name, " of <", element.name(), "> is \"", text,
                                 "\", not a value of the asked type"));
      return T{};
    }
  }
};
