#include "content/DinosaurKinds.h"

#include <mutex>

#include "content/JsonRead.h"

namespace content {

using detail::JsonReader;
using nlohmann::json;

namespace {

std::vector<ShapePart> ParseParts(const JsonReader& r, const json& v, const std::string& p) {
  std::vector<ShapePart> parts;
  if (!v.is_array()) {
    r.Problem(p, "expected a list of shapes");
    return parts;
  }
  for (size_t i = 0; i < v.size(); ++i) {
    std::string pp = p + "/" + std::to_string(i);
    ShapePart s;
    s.shape = r.String(v[i], pp, "shape");
    s.name = r.String(v[i], pp, "name", "", false);
    s.size = r.Vector(v[i], pp, "size");
    s.position = r.Vector(v[i], pp, "position");
    s.rotation = r.Vector(v[i], pp, "rotation", Vec3{}, false);
    s.color = r.ColorField(v[i], pp, "color");
    if (v[i].is_object() && v[i].contains("pivot")) {
      s.hasPivot = true;
      s.pivot = r.Vector(v[i], pp, "pivot");
    }
    parts.push_back(s);
  }
  return parts;
}

// Collects the parameter conditions of one transition. An entry whose value is not a boolean is
// reported and left out while the others stay: {"A": true, "B": 1} gives one pair and one problem.
// The pairs come in key order, not file order, because nlohmann::json keeps object keys sorted.
std::vector<std::pair<std::string, bool>> ParseConditions(const JsonReader& r, const json& v, const std::string& p) {
  std::vector<std::pair<std::string, bool>> out;
  if (!v.is_object()) {
    r.Problem(p, "expected {\"Parameter\": true|false}");
    return out;
  }
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (!it.value().is_boolean()) {
      r.Problem(p + "/" + it.key(), "expected true or false");
      continue;
    }
    out.emplace_back(it.key(), it.value().get<bool>());
  }
  return out;
}

// Fills the animator tables in file order. Each loop runs only while its value is an array, so a
// value of another type leaves that one list empty and the rest is still read.
AnimatorData ParseAnimator(const JsonReader& r, const json& a, const std::string& p) {
  AnimatorData anim;
  anim.defaultState = r.String(a, p, "defaultState", "Idle");
  if (const json* params = r.Field(a, p, "parameters")) {
    for (size_t i = 0; params->is_array() && i < params->size(); ++i) {
      std::string pp = p + "/parameters/" + std::to_string(i);
      std::string type = r.String((*params)[i], pp, "type");
      if (type != "bool") r.Problem(pp + "/type", "only bool parameters are used");
      anim.boolParameters.emplace_back(r.String((*params)[i], pp, "name"), r.Bool((*params)[i], pp, "default", false, false));
    }
  }
  if (const json* states = r.Field(a, p, "states")) {
    for (size_t i = 0; states->is_array() && i < states->size(); ++i) {
      std::string sp = p + "/states/" + std::to_string(i);
      const json& s = (*states)[i];
      AnimState st;
      st.name = r.String(s, sp, "name");
      st.clip = r.String(s, sp, "clip");
      st.length = r.Number(s, sp, "length", 1.0f);
      st.loop = r.Bool(s, sp, "loop", false);
      if (const json* ev = r.Field(s, sp, "events", false)) {
        for (size_t k = 0; ev->is_array() && k < ev->size(); ++k) {
          std::string ep = sp + "/events/" + std::to_string(k);
          st.events.push_back({r.Number((*ev)[k], ep, "time", 0.0f), r.String((*ev)[k], ep, "function")});
        }
      }
      anim.states.push_back(std::move(st));
    }
  }
  if (const json* trans = r.Field(a, p, "transitions", false)) {
    for (size_t i = 0; trans->is_array() && i < trans->size(); ++i) {
      std::string tp = p + "/transitions/" + std::to_string(i);
      const json& t = (*trans)[i];
      AnimTransition tr;
      tr.from = r.String(t, tp, "from");
      tr.to = r.String(t, tp, "to");
      tr.atEnd = r.Bool(t, tp, "atEnd", false, false);
      if (const json* w = r.Field(t, tp, "when", false)) tr.when = ParseConditions(r, *w, tp + "/when");
      anim.transitions.push_back(std::move(tr));
    }
  }
  if (const json* term = r.Field(a, p, "terminal", false)) {
    for (size_t i = 0; term->is_array() && i < term->size(); ++i) {
      if ((*term)[i].is_string()) anim.terminal.push_back((*term)[i].get<std::string>());
    }
  }
  return anim;
}

// Reads one kind. A nested block that is missing leaves its member at the defaults of the struct,
// for example a capsule of radius 0.4 and height 1 for the collider.
DinosaurKind ParseKind(const JsonReader& r, const json& k, const std::string& p) {
  DinosaurKind d;
  d.jsonPath = p;
  d.resource = r.String(k, p, "resource");
  // The fallback -1 keeps a kind without a level from being found as level 0.
  d.level = r.Int(k, p, "level", -1);
  d.isFireDragon = r.Bool(k, p, "isFireDragon", false);
  d.dinosaurName = r.String(k, p, "dinosaurName");
  d.photo = r.String(k, p, "photo");
  d.isCollected = r.Bool(k, p, "isCollected", false, false);
  d.criticalChance = r.Number(k, p, "criticalChance", 0.2f, false);
  d.idleHeight = r.Number(k, p, "idleHeight", 0.0f);
  d.localScale = r.Vector(k, p, "localScale", Vec3{1, 1, 1});
  if (const json* c = r.Field(k, p, "collider")) {
    d.collider.shape = r.String(*c, p + "/collider", "shape");
    d.collider.center = r.Vector(*c, p + "/collider", "center");
    d.collider.radius = r.Number(*c, p + "/collider", "radius", 0.4f);
    d.collider.height = r.Number(*c, p + "/collider", "height", 1.0f);
  }
  if (const json* l = r.Field(k, p, "lifeBar")) {
    std::string lp = p + "/lifeBar";
    d.lifeBar.holderLocalPosition = r.Vector(*l, lp, "holderLocalPosition");
    if (const json* sz = r.Field(*l, lp, "size")) {
      // Width and height are taken together or not at all: [1.2] is reported and the bar keeps its
      // default 1.0 by 0.12.
      if (sz->is_array() && sz->size() == 2 && (*sz)[0].is_number() && (*sz)[1].is_number()) {
        d.lifeBar.width = (*sz)[0].get<float>();
        d.lifeBar.height = (*sz)[1].get<float>();
      } else {
        r.Problem(lp + "/size", "expected [width, height]");
      }
    }
    d.lifeBar.fill = r.String(*l, lp, "fill");
    d.lifeBar.sprite = r.String(*l, lp, "sprite", "", false);
  }
  d.obsPos = r.Vector(k, p, "obsPos");
  d.obsScale = r.Vector(k, p, "obsScale", Vec3{1, 1, 1});
  if (const json* f = r.Field(k, p, "fireBall", false)) {
    std::string fp = p + "/fireBall";
    d.fireBall.present = true;
    d.fireBall.templateName = r.String(*f, fp, "template");
    d.fireBall.point = r.Vector(*f, fp, "point");
    d.fireBall.size = r.Number(*f, fp, "size", 1.0f);
    d.fireBall.speed = r.Number(*f, fp, "speed", 5.0f, false);
    d.fireBall.radius = r.Number(*f, fp, "radius", 1.0f, false);
    d.fireBall.boom = r.String(*f, fp, "boom", "", false);
    d.fireBall.normalBoom = r.String(*f, fp, "normalBoom", "", false);
  }
  if (const json* m = r.Field(k, p, "mount", false)) {
    std::string mp = p + "/mount";
    // MountCount tests this flag together with the kind's own level; mount.level is a separate
    // value and plays no part in that count.
    d.mount.present = true;
    d.mount.level = r.Int(*m, mp, "level", -1);
    d.mount.ridePoint = r.Vector(*m, mp, "ridePoint");
    d.mount.skinRidePoint = r.Vector(*m, mp, "skinRidePoint");
    d.mount.scale = r.Number(*m, mp, "scale", 1.0f, false);
  }
  if (const json* a = r.Field(k, p, "animator")) d.animator = ParseAnimator(r, *a, p + "/animator");
  if (const json* look = r.Field(k, p, "look")) {
    d.look.scale = r.Number(*look, p + "/look", "scale", 1.0f);
    d.look.materialColor = r.ColorField(*look, p + "/look", "materialColor", {1, 1, 1, 1}, false);
    if (const json* parts = r.Field(*look, p + "/look", "parts")) d.look.parts = ParseParts(r, *parts, p + "/look/parts");
  }
  return d;
}

}  // namespace

const AnimState* AnimatorData::FindState(const std::string& name) const {
  for (const auto& s : states) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

// Both values form the key, since ground and flying kinds use the same level numbers. The first
// match wins over a later duplicate. The pointer goes into `kinds`, so it must not outlive this
// catalog.
const DinosaurKind* DinosaurCatalog::Find(bool isFly, int level) const {
  for (const auto& k : kinds) {
    if (k.isFireDragon == isFly && k.level == level) return &k;
  }
  return nullptr;
}

const DinosaurKind* DinosaurCatalog::FindResource(const std::string& resource) const {
  for (const auto& k : kinds) {
    if (k.resource == resource) return &k;
  }
  return nullptr;
}

// Counts up from ground level 0 and stops at the first level without a kind or without a mount.
// With mounts at levels 0, 1 and 3 the result is 2, so each level below the result has a mount.
int DinosaurCatalog::MountCount() const {
  int n = 0;
  while (true) {
    const DinosaurKind* k = Find(false, n);
    if (k == nullptr || !k->mount.present) return n;
    ++n;
  }
}

// Gives nullopt when the document is not a JSON object. Otherwise a catalog comes back even if
// fields were reported, so callers that need complete data must look at `problems` too.
std::optional<DinosaurCatalog> ParseDinosaurCatalog(const std::string& text, const std::string& file,
                                                    std::vector<ContentProblem>* problems) {
  json doc = detail::ParseJsonText(text, file, problems);
  JsonReader r(file, problems);
  if (!doc.is_object()) {
    if (!doc.is_null()) r.Problem("", "expected a JSON object");
    return std::nullopt;
  }
  DinosaurCatalog cat;
  cat.file = file;
  cat.maxDinosaurLevel = r.Int(doc, "", "MaxDinosaurLevel", 0);
  cat.maxFlyDinosaurLevel = r.Int(doc, "", "MaxFlyDinosaurLevel", 0);
  if (const json* order = r.Field(doc, "", "bookOrder")) {
    for (size_t i = 0; order->is_array() && i < order->size(); ++i) {
      if ((*order)[i].is_string()) {
        cat.bookOrder.push_back((*order)[i].get<std::string>());
      } else {
        // The entry is skipped and later names move up: ["X", 5, "Y"] leaves "Y" at index 1, so
        // positions can differ from the file's.
        r.Problem("/bookOrder/" + std::to_string(i), "expected a resource name");
      }
    }
  }
  if (const json* fb = r.Field(doc, "", "fireBall", false)) {
    cat.fireBall.templateName = r.String(*fb, "/fireBall", "template", "FireBall");
    cat.fireBall.speed = r.Number(*fb, "/fireBall", "speed", 5.0f, false);
    cat.fireBall.radius = r.Number(*fb, "/fireBall", "radius", 1.0f, false);
    if (const json* look = r.Field(*fb, "/fireBall", "look", false)) {
      if (const json* parts = r.Field(*look, "/fireBall/look", "parts")) cat.fireBall.look = ParseParts(r, *parts, "/fireBall/look/parts");
    }
  }
  if (const json* kinds = r.Field(doc, "", "kinds")) {
    if (!kinds->is_array()) {
      r.Problem("/kinds", "expected a list of kinds");
    } else {
      for (size_t i = 0; i < kinds->size(); ++i) cat.kinds.push_back(ParseKind(r, (*kinds)[i], "/kinds/" + std::to_string(i)));
    }
  }
  return cat;
}

// Reads the file on each call but parses only when the directory or the text differs from the last
// reading, so an edit on disk is seen by the next call. A failed read returns before the cache is
// touched.
std::optional<DinosaurCatalog> LoadDinosaurCatalog(const std::string& dir, std::vector<ContentProblem>* problems) {
  const std::string file = "dinosaurs.json";
  std::string text;
  if (!detail::ReadTextFile(dir + "/" + file, text, file, problems)) return std::nullopt;
  // Every scene load asks for the catalog several times: the same text gives
  // the same catalog and the same problems, so the last reading is kept.
  struct Reading {
    std::string dir, text;
    std::optional<DinosaurCatalog> catalog;
    std::vector<ContentProblem> problems;
  };
  static std::mutex guard;
  static std::optional<Reading> last;
  std::lock_guard<std::mutex> lock(guard);
  // One reading is kept, not one per directory: asking for A, B and then A again parses three
  // times.
  if (!last || last->dir != dir || last->text != text) {
    Reading r{dir, text, std::nullopt, {}};
    r.catalog = ParseDinosaurCatalog(text, file, &r.problems);
    last = std::move(r);
  }
  // The stored problems are added on each call, parsed or not, so passing the same vector twice
  // lists them twice.
  if (problems) problems->insert(problems->end(), last->problems.begin(), last->problems.end());
  // The caller gets a copy, made while the lock is still held, and can change it without touching
  // the stored catalog.
  return last->catalog;
}

}  // namespace content
