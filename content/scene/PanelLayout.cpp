#include "content/scene/PanelLayout.h"

#include <climits>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"
#include "engine/ui/RectTransform.h"

namespace content {

namespace {

constexpr int kDefaultFontSize = 24;

// An absent member arrives here as null and takes the fallback, as a wrong type does, without a
// log line. Elements past the second are ignored: [3, 4, 9] gives (3, 4).
eng::Vec2 Vec2Of(const nlohmann::json& a, eng::Vec2 fallback) {
  if (!a.is_array() || a.size() < 2 || !a[0].is_number() || !a[1].is_number()) return fallback;
  return {a[0].get<float>(), a[1].get<float>()};
}

eng::Color ColorIn(const nlohmann::json& a, eng::Color fallback) {
  if (!a.is_array() || a.size() < 3) return fallback;
  // One bad element rejects the whole colour, so its channels are never mixed with the fallback's.
  // [1, 0.5, 0] passes and gets an alpha of 1.
  for (const auto& c : a)
    if (!c.is_number()) return fallback;
  return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>(), a.size() > 3 ? a[3].get<float>() : 1.0f};
}

// A member of an entry read as the fallback's type; the fallback (with a log
// line) when it has another type, which would otherwise throw while the scene
// is being built.
template <class T>
T Member(const nlohmann::json& e, const char* name, T fallback, const std::string& path) {
  const auto it = e.find(name);
  if (it == e.end()) return fallback;
  if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean()) return it->get<bool>();
  } else if constexpr (std::is_same_v<T, int>) {
    // The range is tested as a double first, because converting an out-of-range number to int is
    // undefined. A fraction is accepted and cut: 24.9 becomes 24.
    if (it->is_number() && it->get<double>() >= INT_MIN && it->get<double>() <= INT_MAX) return it->get<int>();
  } else if constexpr (std::is_same_v<T, float>) {
    if (it->is_number()) return it->get<float>();
  } else {
    if (it->is_string()) return it->get<std::string>();
  }
  eng::Log::Error(eng::Str("panel layout ", path, ": \"", name, "\" is ", it->dump(), ", not of its type; the default is used"));
  return fallback;
}

}  // namespace

PanelLayout::PanelLayout(const std::string& path, DefaultPivot pivot) : path_(path), pivot_(pivot) {
  std::optional<std::string> text = eng::Resources::LoadText(path);
  if (!text) {
    eng::Log::Error(eng::Str("panel layout ", path, " is missing: the panels are laid out badly"));
    return;
  }
  // With exceptions turned off, a syntax error yields a discarded value, which fails is_object
  // below. That test has to come first: indexing by name is an error on a value such as an array.
  doc_ = nlohmann::json::parse(*text, nullptr, false);
  if (!doc_.is_object() || !doc_["nodes"].is_object()) {
    eng::Log::Error(eng::Str("panel layout ", path, " has no \"nodes\" record"));
    doc_ = nlohmann::json::object();
  }
}

// The result is an object in both cases, which the callers' value() needs in order not to throw.
// It refers into doc_ or to the static kNone, so use it while this layout lives. reported_ is
// needed because one Button call looks the same key up several times.
const nlohmann::json& PanelLayout::Of(const std::string& key) const {
  static const nlohmann::json kNone = nlohmann::json::object();
  if (doc_.contains("nodes")) {
    const nlohmann::json& nodes = doc_["nodes"];
    if (auto it = nodes.find(key); it != nodes.end() && it->is_object()) return *it;
  }
  if (reported_.insert(key).second) eng::Log::Error(eng::Str("panel layout ", path_, " has no entry \"", key, "\""));
  return kNone;
}

// Unlike Of, this returns the record whatever its JSON type, and logs an absent one on each call.
const nlohmann::json& PanelLayout::Record(const std::string& key) const {
  static const nlohmann::json kNone = nlohmann::json::object();
  if (auto it = doc_.find(key); it != doc_.end()) return *it;
  eng::Log::Error(eng::Str("panel layout ", path_, " has no record \"", key, "\""));
  return kNone;
}

eng::Node* PanelLayout::Place(eng::Node* parent, const std::string& key) const {
  // "Buy/Photo" makes a node named Photo; a key with no slash is used whole.
  const size_t slash = key.find_last_of('/');
  return Place(parent, key, slash == std::string::npos ? key : key.substr(slash + 1));
}

eng::Node* PanelLayout::Place(eng::Node* parent, const std::string& key, const std::string& name) const {
  const nlohmann::json& e = Of(key);
  eng::Node* n = parent->CreateChild(name);
  auto* rt = n->AddComponent<eng::RectTransform>();
  if (Member(e, "stretch", false, path_)) {
    rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The inset is taken off both sides, hence the factor: [10, 20] gives a size delta of (-20,
    // -40). The entry's anchor, pivot, pos, size and rotation are not read on this path.
    rt->SetSizeDelta(-2.0f * Vec2Of(e.value("inset", nlohmann::json()), eng::Vec2(0.0f)));
    // A new object sits on its parent's pivot; a stretched one belongs on its parent's middle.
    rt->SetAnchoredPosition(eng::Vec2(0.0f));
    return n;
  }
  const eng::Vec2 anchor = Vec2Of(e.value("anchor", nlohmann::json()), eng::Vec2(0.5f));
  rt->SetAnchors(anchor, anchor);
  // With DefaultPivot::Anchor, an entry anchored at [0, 1] also pivots at (0, 1), so its pos is
  // measured between matching corners of parent and object.
  rt->SetPivot(Vec2Of(e.value("pivot", nlohmann::json()), pivot_ == DefaultPivot::Anchor ? anchor : eng::Vec2(0.5f)));
  rt->SetAnchoredPosition(Vec2Of(e.value("pos", nlohmann::json()), eng::Vec2(0.0f)));
  rt->SetSizeDelta(Vec2Of(e.value("size", nlohmann::json()), eng::Vec2(100.0f)));
  if (e.contains("rotation")) n->SetLocalEulerAngles({0.0f, 0.0f, Member(e, "rotation", 0.0f, path_)});
  return n;
}

eng::Image* PanelLayout::AddImage(eng::Node* n, const std::string& key, bool hits) const {
  const nlohmann::json& e = Of(key);
  auto* img = n->AddComponent<eng::Image>();
  img->SetSprite(Member(e, "sprite", std::string(), path_));
  img->SetColor(ColorIn(e.value("color", nlohmann::json()), eng::Color(1.0f)));
  img->raycastTarget = hits;
  return img;
}

eng::Text* PanelLayout::AddText(eng::Node* n, const std::string& key, const std::string& text,
                                eng::Text::Alignment align) const {
  const nlohmann::json& e = Of(key);
  auto* t = n->AddComponent<eng::Text>();
  t->fontSize = Member(e, "fontSize", kDefaultFontSize, path_);
  t->alignment = align;
  t->richText = false;  // player names go through these texts too: markup is never read
  t->raycastTarget = false;
  t->SetColor(ColorIn(e.value("color", nlohmann::json()), eng::Color(1.0f)));
  t->SetText(text);
  return t;
}

// The label stretches over the button, so it needs no entry of its own. It shares the button's
// key, where "color" already tints the picture, and therefore reads "textColor".
eng::Text* PanelLayout::AddCaption(eng::Node* button, const std::string& key, const std::string& text) const {
  const nlohmann::json& e = Of(key);
  eng::Node* label = button->CreateChild("Text");
  auto* rt = label->AddComponent<eng::RectTransform>();
  rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rt->SetSizeDelta({0.0f, 0.0f});
  rt->SetAnchoredPosition(eng::Vec2(0.0f));
  auto* t = label->AddComponent<eng::Text>();
  t->fontSize = Member(e, "fontSize", kDefaultFontSize, path_);
  t->alignment = eng::Text::Alignment::MiddleCenter;
  t->richText = false;
  t->raycastTarget = false;
  t->SetColor(ColorIn(e.value("textColor", nlohmann::json()), eng::Color(1.0f)));
  t->SetText(text);
  return t;
}

std::string PanelLayout::Sprite(const std::string& key) const {
  return Member(Of(key), "sprite", std::string(), path_);
}

eng::Color PanelLayout::ColorOf(const std::string& key, eng::Color fallback) const {
  return ColorIn(Of(key).value("color", nlohmann::json()), fallback);
}

eng::Vec2 PanelLayout::ReferenceResolution(eng::Vec2 fallback) const {
  if (auto it = doc_.find("referenceResolution"); it != doc_.end()) return Vec2Of(*it, fallback);
  return fallback;
}

eng::Node* PanelLayout::Picture(eng::Node* parent, const std::string& key, bool hits) const {
  eng::Node* n = Place(parent, key);
  AddImage(n, key, hits);
  return n;
}

KindPhoto* PanelLayout::Photo(eng::Node* parent, const std::string& key) const {
  eng::Node* n = Place(parent, key);
  auto* photo = n->AddComponent<KindPhoto>();
  photo->SetColor(ColorOf(key, eng::Color(1.0f)));
  photo->raycastTarget = false;
  return photo;
}

eng::Text* PanelLayout::Label(eng::Node* parent, const std::string& key, const std::string& text) const {
  return AddText(Place(parent, key), key, text);
}

eng::Button* PanelLayout::Button(eng::Node* parent, const std::string& key, const std::string& caption) const {
  // The picture must catch the pointer, since the button component sits on the same node. With an
  // empty caption no "Text" child is made, and callers can add their own labels.
  eng::Node* n = Picture(parent, key, true);
  auto* b = n->AddComponent<eng::Button>();
  if (!caption.empty()) AddCaption(n, key, caption);
  return b;
}

}  // namespace content
