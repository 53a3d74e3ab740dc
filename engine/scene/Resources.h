// Resources: templates registered by resource path, and text assets.
//
// A template is a function that builds an object tree ("BLevel/BLevel7",
// "Dinosaur3", "Money"). Load builds it once into an original that is kept
// out of every scene (never woken, never updated) so its fields can be read;
// World::Instantiate copies it. Text assets are files under the content data
// folder, read by path without extension ("Xml/LocalizeExcel" reads
// content/data/Xml/LocalizeExcel.xml, or .txt, .json, or the bare name).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Node;

class Resources {
 public:
  using TemplateFn = std::function<void(Node& root)>;

  // Registers (or replaces) the template under a path.
  static void Register(const std::string& path, TemplateFn fn);
  static bool Has(const std::string& path);
  // The template's original, built on first use; nullptr (with a log line)
  // when nothing is registered under the path.
  static Node* Load(const std::string& path);
  // The original's first component of type T, or nullptr.
  template <class T>
  static T* Load(const std::string& path);
  // Paths of every registered template, sorted.
  static std::vector<std::string> Paths();
  // Drops the built originals nothing outside them holds a handle to (they
  // are rebuilt on next use); keeps registrations. Returns how many it dropped.
  // A raw pointer from Load must not be kept across it.
  static int UnloadUnused();
  // Whether the template's original is built now.
  static bool IsBuilt(const std::string& path);
  // Drops registrations and originals (tests).
  static void Clear();

  // The folder text assets are read from (default: DINO_CONTENT_DIR, else the
  // source tree's content data for a program run from its build folder).
  static void SetDataFolder(const std::string& dir);
  static const std::string& DataFolder();
  // The source tree's content/data when the running program sits in a build
  // folder (CMake leaves the file kSourceTreeFile there, naming the tree);
  // empty otherwise, as for an installed or copied program.
  static std::string BuildTreeContentFolder();
  static constexpr const char* kSourceTreeFile = "dinoherd-source-tree";
  // Reads a text asset; nothing when there is no such file.
  static std::optional<std::string> LoadText(const std::string& path);
  // Absolute path of an asset file (any extension tried), or empty.
  static std::string FindFile(const std::string& path);
};

}  // namespace eng

#include "engine/scene/Node.h"

template <class T>
T* eng::Resources::Load(const std::string& path) {
  Node* n = Load(path);
  return n ? n->GetComponent<T>() : nullptr;
}
