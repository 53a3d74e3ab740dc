// PanelLayout: the reader of a panel layout file under content/data/ui (the
// format of game.json: each key places one object by anchor, pos, size or
// stretch, with its sprite, colour and font size). A key the file lacks is
// reported once and gets a small centred rectangle, and a member of the wrong
// type takes its default with a log line, so a bad file shows rather than
// crashes. Every scene builder reads its layout through this.
#pragma once

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/KindPhoto.h"

namespace content {

class PanelLayout {
 public:
  // Where an entry without "pivot" has its pivot: on its anchor, or in its middle.
  enum class DefaultPivot { Anchor, Middle };

  // Reads the layout at a resource path ("ui/panels").
  explicit PanelLayout(const std::string& path, DefaultPivot pivot = DefaultPivot::Anchor);

  // Creates an object under parent placed as the entry `key` says, named after the key's last part.
  eng::Node* Place(eng::Node* parent, const std::string& key) const;
  // The same, named `name` (entries shared by several objects).
  eng::Node* Place(eng::Node* parent, const std::string& key, const std::string& name) const;
  // The entry's picture (sprite and colour) on an object already placed.
  eng::Image* AddImage(eng::Node* n, const std::string& key, bool hits) const;
  // A text of the entry's size and colour on an object already placed.
  eng::Text* AddText(eng::Node* n, const std::string& key, const std::string& text,
                     eng::Text::Alignment align = eng::Text::Alignment::MiddleCenter) const;
  // A child "Text" covering a button, of the entry's font size and "textColor".
  eng::Text* AddCaption(eng::Node* button, const std::string& key, const std::string& text) const;
  // The entry's sprite name, and its colour (fallback when it has none).
  std::string Sprite(const std::string& key) const;
  eng::Color ColorOf(const std::string& key, eng::Color fallback) const;
  // The file's "referenceResolution", or fallback.
  eng::Vec2 ReferenceResolution(eng::Vec2 fallback) const;
  // Place plus the entry's picture; `hits` lets it catch the pointer.
  eng::Node* Picture(eng::Node* parent, const std::string& key, bool hits = false) const;
  // Place plus a kind's photo (drawn from its look), shown in the entry's colour.
  KindPhoto* Photo(eng::Node* parent, const std::string& key) const;
  // Place plus a text of the entry's size and colour.
  eng::Text* Label(eng::Node* parent, const std::string& key, const std::string& text) const;
  // A record of the file beside "nodes" (an empty object when absent).
  const nlohmann::json& Record(const std::string& key) const;
  // Place plus the entry's picture, a button and a caption.
  eng::Button* Button(eng::Node* parent, const std::string& key, const std::string& caption) const;

 private:
  const nlohmann::json& Of(const std::string& key) const;
  std::string path_;
  DefaultPivot pivot_;
  nlohmann::json doc_ = nlohmann::json::object();
  mutable std::set<std::string> reported_;
};

}  // namespace content
