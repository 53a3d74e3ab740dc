#include "foundation/XmlExtend.h"

#include <optional>

#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

std::vector<pugi::xml_node> XmlExtend::GetXmlNodeList(pugi::xml_document& doc, const std::string& path,
                                                      const std::string& rootname, XmlPathType type) {
  // Keeps comments in the tree, so the returned children can include comment nodes.
  constexpr unsigned kParse = pugi::parse_default | pugi::parse_comments;
  pugi::xml_parse_result loaded;
  switch (type) {
    case XmlPathType::Resources: {
      std::optional<std::string> text = eng::Resources::LoadText("Xml/" + path);
      if (!text) {
        eng::Log::Error(eng::Str("xml table Xml/", path, " is missing"));
        return {};
      }
      loaded = doc.load_string(text->c_str(), kParse);
      break;
    }
    case XmlPathType::Content:
      loaded = doc.load_string(path.c_str(), kParse);
      break;
    case XmlPathType::Local: {
      eng::World* w = eng::World::CurrentOrNull();
      const std::string file = (w ? w->dataFolder() : std::string(".")) + "/" + path + ".xml";
      loaded = doc.load_file(file.c_str(), kParse);
      break;
    }
    default:
      // A default parse result counts as an error, so success has to be set for the check below to
      // pass.
      loaded.status = pugi::status_ok;  // the document is used as it is
      break;
  }
  // For Content the path holds the whole XML text, so the log gets a short word instead.
  const std::string what = type == XmlPathType::Content ? std::string("text") : path;
  if (!loaded) {
    eng::Log::Error(eng::Str("xml table ", what, " does not read: ", loaded.description()));
    return {};
  }
  pugi::xpath_node root;
  try {
    root = doc.select_node(rootname.c_str());
  } catch (const pugi::xpath_exception& e) {
    eng::Log::Error(eng::Str("xml root \"", rootname, "\" is not a valid selection: ", e.what()));
    return {};
  }
  if (!root.node()) {
    eng::Log::Error(eng::Str("xml table ", what, " has no ", rootname));
    return {};
  }
  std::vector<pugi::xml_node> out;
  for (pugi::xml_node n : root.node().children()) out.push_back(n);
  return out;
}
