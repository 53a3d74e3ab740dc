#include "content/ContentValidator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include <pugixml.hpp>

#include "content/DinosaurKinds.h"
#include "content/JsonRead.h"
#include "content/LevelData.h"
#include "foundation/SaveNotice.h"
#include "merge/DinosaurCtr.h"

namespace content {

namespace {

using eng::kPi;

const char* const kColumns[] = {"En", "Cn", "Ct", "Jp", "Ko", "Pt", "Sp", "Is", "Hd", "Vt"};
constexpr int kBookKinds = 35;
constexpr int kGroundBuyCap = DinosaurCtr::kMaxBuyLevel;
constexpr int kFlyBuyCap = DinosaurCtr::kMaxFlyBuyLevel;
constexpr int kArenaFlyLevels = 10;   // "FlyDinosaur"0..9
// Seconds. An attack clip has to be strictly shorter than this.
constexpr float kAttackInterval = 2;

// pugixml gives -1 as a node offset when it has none. Clamping to 0 keeps the cast to size_t from
// turning that into a huge position.
std::string Line(const std::string& text, ptrdiff_t offset) {
  return "line " + std::to_string(detail::LineOfOffset(text, offset < 0 ? 0 : static_cast<size_t>(offset)));
}

// Wraps an angle in degrees into -180..180, both ends included: 190 becomes -170. It steps by 360
// per turn, so it expects a finite angle of modest size.
float NormDeg(float a) {
  while (a > 180.0f) a -= 360.0f;
  while (a < -180.0f) a += 360.0f;
  return a;
}

// Fixed notation with three decimals, so 2.5 prints as "2.500" in the messages.
std::string Fmt(float v) {
  std::ostringstream s;
  s.precision(3);
  s << std::fixed << v;
  return s.str();
}

// Strict decimal integer (optional sign, surrounding blanks).
bool ParseStrictInt(const std::string& text, int& out) {
  // Blanks are trimmed only at the ends: " 12 " gives 12, while "1 2" is refused. On any refusal
  // out keeps its former value, so callers set a default first.
  size_t b = text.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return false;
  size_t e = text.find_last_not_of(" \t\r\n");
  std::string t = text.substr(b, e - b + 1);
  size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  // A lone sign has no digits after it and is refused.
  if (i >= t.size()) return false;
  for (size_t k = i; k < t.size(); ++k) {
    if (t[k] < '0' || t[k] > '9') return false;
  }
  // Nine characters, sign and leading zeros included, stay at or below 999999999, which fits a
  // 32-bit int. Without this limit atoi could overflow.
  if (t.size() > 9) return false;
  out = std::atoi(t.c_str());
  return true;
}

// Fills both the document and the raw text. Callers need the text afterwards, because node offsets
// are turned into line numbers by counting in it. Returns false once a read or syntax problem has
// stopped the load.
bool LoadXml(const std::string& dir, const std::string& file, pugi::xml_document& doc, std::string& text,
             std::vector<ContentProblem>& out) {
  if (!detail::ReadTextFile(dir + "/" + file, text, file, &out)) return false;
  // load_buffer parses its own copy, so text stays intact for Line. The default flags drop
  // comments and processing instructions; they are kept here because ReadLineUps has to see them
  // among the levels.
  pugi::xml_parse_result res = doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_comments | pugi::parse_pi);
  if (!res) {
    out.push_back({file, Line(text, res.offset), std::string("XML syntax error: ") + res.description()});
    return false;
  }
  return true;
}

// The line-up table as the validator sees it: per level the entries and the line.
struct LineUp {
  // Cells in document order, -1 for an empty one. A well-formed level has 3 rows of 5, so 15
  // entries.
  std::vector<int> entries;
  // Number of entries that are 0 or higher. Level 0 is a real enemy, so the test is v >= 0 and not
  // v > 0.
  int enemies = 0;
};

// The position in the returned table is the level id that ValidateLevel uses as an index, so each
// child of the root must add exactly one element, even a faulty one. The table is empty when the
// file can't be loaded.
std::vector<LineUp> ReadLineUps(const std::string& dir, int maxLevel, std::vector<ContentProblem>& out) {
  const std::string file = "Xml/LevelInfo.xml";
  std::vector<LineUp> table;
  pugi::xml_document doc;
  std::string text;
  if (!LoadXml(dir, file, doc, text, out)) return table;
  pugi::xml_node root = doc.document_element();
  if (!root) {
    out.push_back({file, "", "no root element"});
    return table;
  }
  for (pugi::xml_node level = root.first_child(); level; level = level.next_sibling()) {
    std::string where = Line(text, level.offset_debug());
    if (level.type() != pugi::node_element) {
      out.push_back({file, where, "a non-element node under the root counts as a level; remove it"});
      // The empty line-up keeps later levels at their index. Skipping the node would shift every
      // following level down by one against its LevelID.
      table.push_back({});
      continue;
    }
    LineUp lu;
    int rowIndex = 0;
    for (pugi::xml_node row = level.first_child(); row; row = row.next_sibling()) {
      // Inside a level, unlike directly under the root, comments are harmless: they are passed
      // over and do not advance the row number.
      if (row.type() != pugi::node_element) continue;
      std::string rwhere = Line(text, row.offset_debug());
      std::string name = row.name();
      ++rowIndex;
      // Row names are compared with their position, counted from 1. With row1 followed by row3,
      // the second is reported as "expected <row2>", but its entries are still read as the second
      // row.
      if (name != "row" + std::to_string(rowIndex)) {
        out.push_back({file, rwhere, "level " + std::to_string(table.size()) + ": expected <row" + std::to_string(rowIndex) +
                                         ">, found <" + name + "> (rows are read in document order)"});
      }
      std::string inner = row.text().get();
      std::vector<std::string> pieces;
      if (inner.find_first_not_of(" \t\r\n") == std::string::npos) {
        // A blank row stands for five empty cells. It passes the count check and adds no enemies.
        pieces.assign(5, "-1");
      } else {
        std::stringstream ss(inner);
        std::string piece;
        while (std::getline(ss, piece, ',')) pieces.push_back(piece);
        // getline yields no last piece after a trailing comma, so "1,2,3,4," would split into
        // four. Adding the empty piece gives the right count of 5, and the fault is then reported
        // as an entry that is not an integer.
        if (!inner.empty() && inner.back() == ',') pieces.push_back("");
      }
      if (pieces.size() != 5) {
        out.push_back({file, rwhere, "level " + std::to_string(table.size()) + " " + name + ": " + std::to_string(pieces.size()) +
                                         " entries, a row holds 5"});
      }
      for (const auto& p : pieces) {
        int v = -1;
        if (!ParseStrictInt(p, v)) {
          out.push_back({file, rwhere, "level " + std::to_string(table.size()) + " " + name + ": entry \"" + p + "\" is not an integer"});
          v = -1;
        } else if (v < -1 || v > maxLevel) {
          // An entry that is out of range is reported but kept. If it is 0 or higher it also
          // counts as an enemy, which avoids a second, misleading "no enemy" message.
          out.push_back({file, rwhere, "level " + std::to_string(table.size()) + " " + name + ": level " + std::to_string(v) +
                                           " outside -1.." + std::to_string(maxLevel)});
        }
        // Text that is not a number is stored as -1, so later positions in the row do not move.
        lu.entries.push_back(v);
        if (v >= 0) ++lu.enemies;
      }
    }
    if (rowIndex != 3) {
      out.push_back({file, Line(text, level.offset_debug()),
                     "level " + std::to_string(table.size()) + ": " + std::to_string(rowIndex) + " rows, expected row1, row2, row3"});
    }
    if (lu.entries.size() > 15) {
      out.push_back({file, where, "level " + std::to_string(table.size()) + ": " + std::to_string(lu.entries.size()) +
                                      " entries, at most 15"});
    }
    if (lu.enemies == 0) {
      out.push_back({file, where, "level " + std::to_string(table.size()) + ": no enemy (the battle would be won at once)"});
    }
    table.push_back(lu);
  }
  return table;
}

// ---------------------------------------------------------------------------- levels

struct LevelContext {
  // The context only borrows its members. The settings, catalogue and table belong to
  // ValidateLevels and must outlive the calls to ValidateLevel.
  const RunnerSettings& runner;
  // Null when dinosaurs.json could not be loaded. Cage levels then go unchecked while the rest of
  // the level is still validated.
  const DinosaurCatalog* catalog;
  const std::vector<LineUp>* lineUps;
};

// Reports a problem of the level file at a JSON pointer.
using ProblemAt = std::function<void(const std::string& where, const std::string& message)>;

// Types that must stand inside the lane, past the clear stretch at the start and before the end
// trigger. Gate is listed here but not in BlockingType, so gates obey the placement rules without
// narrowing the passage.
bool InLaneType(LevelObjectType t) {
  return t == LevelObjectType::Obstacle || t == LevelObjectType::Cage || t == LevelObjectType::KeyBox ||
         t == LevelObjectType::SlotMachine || t == LevelObjectType::Gate;
}

bool BlockingType(LevelObjectType t) {  // layer-9 colliders that kill on contact
  return t == LevelObjectType::Obstacle || t == LevelObjectType::Cage || t == LevelObjectType::KeyBox ||
         t == LevelObjectType::SlotMachine;
}

// The level file's own header: format, name, index, the lane's half-width.
void CheckLevelHeader(const LevelData& level, int index, const RunnerSettings& rs, const ProblemAt& problem) {
  if (level.format != "dinoherd-level/1") problem("/format", "expected \"dinoherd-level/1\"");
  if (level.name != "BLevel" + std::to_string(index + 1)) problem("/name", "expected BLevel" + std::to_string(index + 1));
  if (level.index != index) problem("/index", "expected " + std::to_string(index));
  if (std::fabs(level.laneHalfWidth - rs.laneHalfWidth) > 1e-3f) {
    problem("/laneHalfWidth", "differs from the scene's widthLimit " + Fmt(rs.laneHalfWidth) + " (runner.json)");
  }
}

// The road's control points: enough of them, none repeated, no sharp turn
// between consecutive segments. False when there are too few to build a road on.
bool CheckRoadPoints(const LevelData& level, const RunnerSettings& rs, const ProblemAt& problem) {
  if (level.road.size() < 4) {
    problem("/road/points", "the road needs at least 4 control points");
    return false;
  }
  for (size_t i = 1; i < level.road.size(); ++i) {
    Vec3 a = level.road[i - 1], b = level.road[i];
    float len = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
    if (len < 0.2f) problem("/road/points/" + std::to_string(i), "control point repeats the previous one");
    if (i + 1 < level.road.size()) {
      Vec3 c = level.road[i + 1];
      float y1 = std::atan2(b.x - a.x, b.z - a.z), y2 = std::atan2(c.x - b.x, c.z - b.z);
      float turn = std::fabs(NormDeg((y2 - y1) * 180.0f / kPi));
      if (turn > rs.maxSegmentTurnDegrees) {
        problem("/road/points/" + std::to_string(i), "sharp turn of " + Fmt(turn) + " degrees between consecutive segments (at most " +
                                                         Fmt(rs.maxSegmentTurnDegrees) + ")");
      }
    }
  }
  return true;
}

// The checks of a level whose road can be built, in the order their problems
// are reported. The object checks run in one pass so that each object's
// problems stay together; the pass also collects what the later checks need.
class LevelChecks {
 public:
  LevelChecks(const LevelData& level, int index, const LevelContext& ctx, const ProblemAt& problem)
      : level_(level), index_(index), ctx_(ctx), rs_(ctx.runner), problem_(problem), road_(level.road),
        W_(level.laneHalfWidth) {}

  void Run() {
    CheckEndTrigger();
    MeasureEndMargins();
    for (const auto& o : level_.objects) CheckObject(o);
    if (plates_ != 1) problem_("/objects", std::to_string(plates_) + " plate rows (InsRemoveOne), expected one");
    CheckOffTheBoardFloor();
    CheckTurnTriggerDirections();
    CheckBendsHaveTurnTriggers();
    CheckPassability();
    CheckFirstLevelCages();
    CheckFloor();
    CheckRoadEndNearTheBoard();
    CheckLineUp();
  }

 private:
  struct Block {
    float s0, s1, l0, l1;
    std::string path;
  };

  // Exactly one end trigger, on the road's centre line and before its end.
  void CheckEndTrigger() {
    ends_ = level_.ObjectsOf(LevelObjectType::EndTrigger);
    if (ends_.size() != 1) {
      problem_("/objects", std::to_string(ends_.size()) + " end triggers, expected exactly one");
    }
    sEnd_ = road_.Length();
    if (!ends_.empty()) {
      auto pr = road_.Project(ends_[0]->position);
      sEnd_ = pr.s;
      if (pr.distance > 0.5f) problem_(ends_[0]->jsonPath, "end trigger is " + Fmt(pr.distance) + " off the road's centre line");
      if (road_.Length() - sEnd_ < 3.0f) {
        problem_(ends_[0]->jsonPath, "end trigger must lie before the road's end (" + Fmt(road_.Length() - sEnd_) + " units before it)");
      }
    }
  }

  // How far before the end trigger a cage and a turn trigger must stay.
  void MeasureEndMargins() {
    // Reach of a bullet fired at the end trigger: shootSpeed x life, the life grown by every FireDistance buff gate.
    int fireDistanceBuffs = 0;
    for (const auto* g : level_.ObjectsOf(LevelObjectType::Gate)) {
      if (g->buffType == BuffType::FireDistance && !g->isDebuff) ++fireDistanceBuffs;
    }
    const float reach = rs_.bulletShootSpeed * (rs_.baseAttackDistance + rs_.fireDistanceStep * static_cast<float>(fireDistanceBuffs));
    cageMargin_ = reach + rs_.mountSwapSeconds * rs_.runSpeed;
    turnMargin_ = rs_.turnCameraSeconds * rs_.runSpeed;
  }

  void CheckObject(const LevelObject& o) {
    if (o.name.empty()) problem_(o.jsonPath + "/name", "object without a name");
    else if (!names_.insert(o.name).second) problem_(o.jsonPath + "/name", "object name \"" + o.name + "\" used twice");
    auto pr = road_.Project(o.position);
    if (InLaneType(o.type)) CheckInLane(o, pr);
    if (BlockingType(o.type)) {
      blocks_.push_back({pr.s - o.size.z / 2, pr.s + o.size.z / 2, pr.lateral - o.size.x / 2, pr.lateral + o.size.x / 2, o.jsonPath});
    }
    switch (o.type) {
      case LevelObjectType::Cage: CheckCage(o, pr); break;
      case LevelObjectType::KeyBox:
        if (o.hp <= 0) problem_(o.jsonPath + "/hp", "key box hit points must be above 0");
        break;
      case LevelObjectType::SlotMachine:
        if (o.maxHP <= 0) problem_(o.jsonPath + "/maxHP", "slot machine maxHP must be above 0");
        break;
      case LevelObjectType::Gate: CheckGateLabel(o); break;
      case LevelObjectType::TurnTrigger: CheckTurnTrigger(o, pr); break;
      case LevelObjectType::Plates: CheckPlates(o, pr); break;
      case LevelObjectType::Decoration:
        if (std::fabs(pr.lateral) < W_ + 0.5f && pr.s < road_.Length()) {
          problem_(o.jsonPath + "/position", "decoration \"" + o.name + "\" stands in the lane");
        }
        break;
      default:
        break;
    }
  }

  // A runner object within the lane, past the clear start and before the end trigger.
  void CheckInLane(const LevelObject& o, const RoadPath::Projection& pr) {
    if (std::fabs(pr.lateral) > W_ + 1e-3f || pr.distance > W_ + 0.5f) {
      problem_(o.jsonPath + "/position", std::string(ToString(o.type)) + " \"" + o.name + "\" lies " + Fmt(pr.lateral) +
                                             " from the road's centre, outside the lane (half-width " + Fmt(W_) + ")");
    }
    if (pr.s < rs_.startClearDistance) {
      problem_(o.jsonPath + "/position", std::string(ToString(o.type)) + " \"" + o.name + "\" within the first " +
                                             Fmt(rs_.startClearDistance) + " units of the road");
    }
    if (pr.s >= sEnd_) {
      problem_(o.jsonPath + "/position", std::string(ToString(o.type)) + " \"" + o.name + "\" lies beyond the end trigger");
    }
  }

  // Hit points, a "Dinosaur" template and a mount for its level, out of bullet reach of the end trigger.
  void CheckCage(const LevelObject& o, const RoadPath::Projection& pr) {
    if (o.hp <= 0) problem_(o.jsonPath + "/hp", "cage hit points must be above 0");
    if (ctx_.catalog != nullptr) {
      if (o.level < 0 || ctx_.catalog->Find(false, o.level) == nullptr) {
        problem_(o.jsonPath + "/level", "no \"Dinosaur" + std::to_string(o.level) + "\" template for the cage's level");
      } else if (o.level >= ctx_.catalog->MountCount()) {
        problem_(o.jsonPath + "/level", "no mount for cage level " + std::to_string(o.level) + " (mounts exist for 0.." +
                                            std::to_string(ctx_.catalog->MountCount() - 1) + ")");
      }
    }
    if (!ends_.empty() && sEnd_ - pr.s < cageMargin_) {
      problem_(o.jsonPath + "/position", "cage \"" + o.name + "\" is " + Fmt(sEnd_ - pr.s) +
                                             " before the end trigger, within bullet reach + mount swap (" + Fmt(cageMargin_) + ")");
    }
  }

  // The gate's label matches its BuffType.
  void CheckGateLabel(const LevelObject& o) {
    const GateLabel& l = o.label;
    bool ok = true;
    switch (o.buffType) {
      case BuffType::FireRate: ok = l.picture.empty() && l.showNumber && l.name == "FireRate"; break;
      case BuffType::FireDistance: ok = l.picture.empty() && l.showNumber && l.name == "FireDistance"; break;
      case BuffType::DualShot: ok = l.picture == "dualshot" && !l.showNumber && l.name == "DualShot"; break;
      case BuffType::Double: ok = l.picture == "doublegun" && !l.showNumber && l.name == "DoubleGun"; break;
    }
    if (!ok) problem_(o.jsonPath + "/label", std::string("label does not match BuffType ") + ToString(o.buffType) + "");
  }

  // On the centre line, before the end trigger and far enough from it for its camera return.
  void CheckTurnTrigger(const LevelObject& o, const RoadPath::Projection& pr) {
    turnTriggers_.emplace_back(pr.s, &o);
    if (std::fabs(pr.lateral) > 0.5f) problem_(o.jsonPath + "/position", "turn trigger off the road's centre line");
    if (!ends_.empty() && pr.s < sEnd_ && sEnd_ - pr.s < turnMargin_) {
      problem_(o.jsonPath + "/position", "turn trigger " + Fmt(sEnd_ - pr.s) + " before the end trigger; its camera return (" +
                                             Fmt(turnMargin_) + " units) would collide with the road-end camera");
    }
    if (!ends_.empty() && pr.s >= sEnd_) problem_(o.jsonPath + "/position", "turn trigger beyond the end trigger");
  }

  // The plate row: the scene's plate count, beyond the end trigger.
  void CheckPlates(const LevelObject& o, const RoadPath::Projection& pr) {
    ++plates_;
    if (o.count != rs_.plateCount) problem_(o.jsonPath + "/count", "InsRemoveOne builds " + std::to_string(rs_.plateCount) + " plates");
    if (!ends_.empty() && pr.s < sEnd_) problem_(o.jsonPath + "/position", "multiplier plates must start beyond the end trigger");
  }

  // Nothing of the run stands on the board's ground: it would show among the units and the panels.
  void CheckOffTheBoardFloor() {
    const FloorArea ground = BoardFloorArea(level_.floor);
    for (const auto& o : level_.objects) {
      if (o.type == LevelObjectType::Plates) {
        const auto [first, last] = PlateRowEnds(o, PlateRowScale(level_, o));
        for (int i = 0; i <= 64; ++i) {
          const float t = static_cast<float>(i) / 64.0f;
          const Vec3 p{first.x + (last.x - first.x) * t, 0.0f, first.z + (last.z - first.z) * t};
          if (ground.Contains(p)) {
            problem_(o.jsonPath + "/position", "the multiplier plates run into the board's floor area (plate " +
                                                   std::to_string(static_cast<int>(t * static_cast<float>(o.count - 1)) + 1) +
                                                   " of " + std::to_string(o.count) + ")");
            break;
          }
        }
      } else if (ground.Contains(o.position)) {
        problem_(o.jsonPath + "/position", std::string(ToString(o.type)) + " \"" + o.name + "\" stands in the board's floor area");
      }
    }
  }

  // Each turn trigger is followed by a bend the way its `left` says.
  void CheckTurnTriggerDirections() {
    for (const auto& [s, o] : turnTriggers_) {
      float d = NormDeg(road_.YawAt(s + 15.0f) - road_.YawAt(s));
      if (std::fabs(d) < 10.0f) {
        problem_(o->jsonPath, "turn trigger \"" + o->name + "\" is not followed by a bend");
      } else if ((d < 0) != o->left) {
        problem_(o->jsonPath + "/left", "turn trigger \"" + o->name + "\" has left = " + (o->left ? "true" : "false") +
                                            " but the road turns " + (d < 0 ? "left" : "right"));
      }
    }
  }

  // Bends: runs of 1-unit steps turning more than 1 degree per unit in one
  // direction; each of 15 degrees or more has a turn trigger of its direction
  // just before it.
  void CheckBendsHaveTurnTriggers() {
    float bendStart = -1, bendTurn = 0;
    auto close = [&](float sStop) {
      if (bendStart >= 0 && std::fabs(bendTurn) >= 15.0f) {
        bool found = false;
        for (const auto& [s, o] : turnTriggers_) {
          if (s >= bendStart - 8.0f && s <= bendStart + 2.0f && o->left == (bendTurn < 0)) found = true;
        }
        if (!found) {
          problem_("/road/points", "bend of " + Fmt(bendTurn) + " degrees at road distance " + Fmt(bendStart) + ".." + Fmt(sStop) +
                                       " has no matching turn trigger");
        }
      }
      bendStart = -1;
      bendTurn = 0;
    };
    for (float s = 0; s + 1.0f <= road_.Length(); s += 1.0f) {
      float d = NormDeg(road_.YawAt(s + 1.0f) - road_.YawAt(s));
      if (std::fabs(d) > 1.0f && (bendStart < 0 || (d < 0) == (bendTurn < 0))) {
        if (bendStart < 0) bendStart = s;
        bendTurn += d;
      } else {
        close(s);
        if (std::fabs(d) > 1.0f) {
          bendStart = s;
          bendTurn = d;
        }
      }
    }
    close(road_.Length());
  }

  // Passability: every cross-section of blocking objects leaves a gap for the hero.
  void CheckPassability() {
    std::sort(blocks_.begin(), blocks_.end(), [](const Block& a, const Block& b) { return a.s0 < b.s0; });
    for (size_t i = 0; i < blocks_.size();) {
      size_t j = i + 1;
      float s1 = blocks_[i].s1 + 2 * rs_.heroHalfWidth;
      while (j < blocks_.size() && blocks_[j].s0 <= s1) {
        s1 = std::max(s1, blocks_[j].s1 + 2 * rs_.heroHalfWidth);
        ++j;
      }
      std::vector<std::pair<float, float>> spans;
      for (size_t k = i; k < j; ++k) spans.emplace_back(blocks_[k].l0 - rs_.heroHalfWidth, blocks_[k].l1 + rs_.heroHalfWidth);
      std::sort(spans.begin(), spans.end());
      float best = 0, cursor = -W_;
      for (const auto& [a, b] : spans) {
        if (a > cursor) best = std::max(best, std::min(a, W_) - cursor);
        cursor = std::max(cursor, b);
      }
      if (cursor < W_) best = std::max(best, W_ - cursor);
      float need = rs_.minPassGap - 2 * rs_.heroHalfWidth;
      if (best + 1e-3f < need) {
        problem_(blocks_[i].path + "/position", "obstacle row leaves no gap of " + Fmt(rs_.minPassGap) + " for the hero");
      }
      i = j;
    }
  }

  // First level: exactly two cages of one ground level (first-merge tip).
  void CheckFirstLevelCages() {
    if (index_ != 0) return;
    auto cages = level_.ObjectsOf(LevelObjectType::Cage);
    if (cages.size() != 2 || cages[0]->level != cages[1]->level) {
      problem_("/objects", "level index 0 must free exactly two ground dinosaurs of the same level (first-merge tip)");
    }
  }

  // The board: its names, at least two distinct cells that don't overlap, the first level's tip tags.
  void CheckFloor() {
    const FloorData& f = level_.floor;
    if (f.name != "floor") problem_("/floor/name", "the board child must be named \"floor\"");
    if (f.cells.size() < 2) problem_("/floor/cells", "the board needs at least two cells");
    if (f.enemyName != "Enemy") problem_("/floor/enemy/name", "floor child 1 must be named \"Enemy\"");
    if (f.gridLine.rows <= 0 || f.gridLine.columns <= 0) problem_("/floor/gridLine/picture", "grid-line picture needs rows and columns");
    std::set<std::string> cellNames;
    for (size_t i = 0; i < f.cells.size(); ++i) {
      const auto& c = f.cells[i];
      std::string cp = "/floor/cells/" + std::to_string(i);
      if (!cellNames.insert(c.name).second) problem_(cp + "/name", "cell name \"" + c.name + "\" used twice");
      for (size_t k = 0; k < i; ++k) {
        float dx = c.localPosition.x - f.cells[k].localPosition.x, dz = c.localPosition.z - f.cells[k].localPosition.z;
        if (std::sqrt(dx * dx + dz * dz) < std::min(f.cellSize.x, f.cellSize.z) * 0.9f) {
          problem_(cp + "/localPosition", "cell overlaps cell " + std::to_string(k));
        }
      }
      bool wantTip = index_ == 0 && i < 2;
      if (wantTip && c.tag != "GridTip") problem_(cp + "/tag", "cells 0 and 1 of the first level need the tag \"GridTip\"");
      if (!c.tag.empty() && c.tag != "GridTip") problem_(cp + "/tag", "unknown tag \"" + c.tag + "\"");
    }
  }

  // The road ends next to the board.
  void CheckRoadEndNearTheBoard() {
    const FloorData& f = level_.floor;
    if (f.cells.empty()) return;
    Vec3 end = level_.road.back();
    float nearest = 1e30f;
    for (const auto& c : f.cells) {
      Vec3 w = FloorToWorld(f, c.localPosition);
      nearest = std::min(nearest, std::sqrt((w.x - end.x) * (w.x - end.x) + (w.z - end.z) * (w.z - end.z)));
    }
    if (nearest > 8.0f) problem_("/road/points", "the road's end lies " + Fmt(nearest) + " from the nearest board cell (at most 8)");
  }

  // LevelID names a line-up with enemies.
  void CheckLineUp() {
    if (ctx_.lineUps == nullptr) return;
    if (level_.levelId < 0 || level_.levelId >= static_cast<int>(ctx_.lineUps->size())) {
      problem_("/LevelID", "LevelID " + std::to_string(level_.levelId) + " has no element in Xml/LevelInfo.xml");
    } else if ((*ctx_.lineUps)[level_.levelId].enemies == 0) {
      problem_("/LevelID", "the line-up of LevelID " + std::to_string(level_.levelId) + " is empty");
    }
  }

  const LevelData& level_;
  const int index_;
  const LevelContext& ctx_;
  const RunnerSettings& rs_;
  const ProblemAt& problem_;
  const RoadPath road_;
  const float W_;  // the lane's half-width
  // Gathered on the way, for the checks after the object pass.
  std::vector<const LevelObject*> ends_;
  float sEnd_ = 0.0f;  // road distance of the end trigger (the road's length without one)
  float cageMargin_ = 0.0f;
  float turnMargin_ = 0.0f;
  std::set<std::string> names_;
  std::vector<Block> blocks_;
  int plates_ = 0;
  std::vector<std::pair<float, const LevelObject*>> turnTriggers_;
};

void ValidateLevel(const LevelData& level, int index, const LevelContext& ctx, std::vector<ContentProblem>& out) {
  const ProblemAt problem = [&](const std::string& where, const std::string& msg) { out.push_back({level.file, where, msg}); };
  CheckLevelHeader(level, index, ctx.runner, problem);
  if (!CheckRoadPoints(level, ctx.runner, problem)) return;
  LevelChecks(level, index, ctx, problem).Run();
}

}  // namespace

// One key per line, with trailing carriage returns and spaces removed and blank lines dropped.
// Repeated names stay in the result so that ValidateLocalization can report them.
std::vector<std::string> LoadTextKeyNames(const std::string& dir, std::vector<ContentProblem>* problems) {
  std::vector<std::string> keys;
  std::string text;
  if (!detail::ReadTextFile(dir + "/textkeys.txt", text, "textkeys.txt", problems)) return keys;
  std::stringstream ss(text);
  std::string line;
  while (std::getline(ss, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty()) keys.push_back(line);
  }
  return keys;
}

void ValidateDinosaurs(const std::string& dir, std::vector<ContentProblem>& out) {
  auto cat = LoadDinosaurCatalog(dir, &out);
  if (!cat) return;
  const std::string file = cat->file;
  auto problem = [&](const std::string& where, const std::string& msg) { out.push_back({file, where, msg}); };
  const int G = cat->maxDinosaurLevel, F = cat->maxFlyDinosaurLevel;
  auto capProblem = [&](const char* path, int cap) {
    const std::string above = std::to_string(cap + 1);
    problem(path, "below " + above + ": a purchase at buy level " + std::to_string(cap) +
                      " on a full board creates level " + above);
  };
  if (G < kGroundBuyCap + 1) capProblem("/MaxDinosaurLevel", kGroundBuyCap);
  if (F < kFlyBuyCap + 1) capProblem("/MaxFlyDinosaurLevel", kFlyBuyCap);
  if (F < kArenaFlyLevels - 1) problem("/MaxFlyDinosaurLevel", "\"FlyDinosaur\"0..9 must exist");
  if (G < F - 1) problem("/MaxDinosaurLevel", "must be at least MaxFlyDinosaurLevel - 1 (arena army)");
  if ((G + 1) + (F + 1) != kBookKinds) problem("", "the two level ranges must add up to the 35 kinds of the book");
  if (static_cast<int>(cat->kinds.size()) != kBookKinds) problem("/kinds", std::to_string(cat->kinds.size()) + " kinds, expected 35");

  std::set<std::string> resources;
  for (const auto& k : cat->kinds) {
    const std::string& p = k.jsonPath;
    std::string want = (k.isFireDragon ? "FlyDinosaur" : "Dinosaur") + std::to_string(k.level);
    if (k.resource != want) problem(p + "/resource", "expected \"" + want + "\"");
    if (!resources.insert(k.resource).second) problem(p + "/resource", "\"" + k.resource + "\" defined twice");
    if (k.level < 0 || k.level > (k.isFireDragon ? F : G)) problem(p + "/level", "outside the kind's level range");
    if (k.dinosaurName.empty()) problem(p + "/dinosaurName", "empty name");
    if (k.photo.empty()) problem(p + "/photo", "empty photo");
    if (k.lifeBar.fill.empty()) problem(p + "/lifeBar/fill", "a fighting unit needs a life bar");
    if (k.localScale.x <= 0 || k.localScale.y <= 0 || k.localScale.z <= 0) problem(p + "/localScale", "scale must be positive");
    if (k.obsScale.x <= 0) problem(p + "/obsScale", "cage scale must be positive");
    if (k.criticalChance < 0 || k.criticalChance > 1) problem(p + "/criticalChance", "outside 0..1");
    if (k.isFireDragon && (!k.fireBall.present || k.fireBall.templateName.empty())) problem(p + "/fireBall", "a fire dragon needs a fireball template");
    if (k.mount.present && k.mount.level != k.level) problem(p + "/mount/level", "a mount's level must equal its index (the kind's level)");
    if (k.mount.present && k.isFireDragon) problem(p + "/mount", "mounts are ground dinosaurs");
    // Animator.
    bool walkParam = false;
    for (const auto& [name, def] : k.animator.boolParameters) walkParam |= name == "Walk";
    if (!walkParam) problem(p + "/animator/parameters", "the bool parameter \"Walk\" is missing");
    for (const char* st : {"Attack01", "Attack02", "CriticalAttack", "Roar", "Die", "Idle", "Walk"}) {
      const AnimState* s = k.animator.FindState(st);
      if (s == nullptr) {
        problem(p + "/animator/states", std::string("state \"") + st + "\" is missing");
        continue;
      }
      if (s->length <= 0) problem(p + "/animator/states", std::string("state \"") + st + "\" has no clip length");
      bool attack = std::string(st).find("Attack") != std::string::npos;
      if (attack && s->clip.find("Attack") == std::string::npos) {
        problem(p + "/animator/states", std::string("clip of \"") + st + "\" must contain \"Attack\"");
      }
      if (!attack && s->clip.find("Attack") != std::string::npos) {
        problem(p + "/animator/states", std::string("clip of \"") + st + "\" must not contain \"Attack\"");
      }
      if (attack) {
        bool crit = std::string(st) == "CriticalAttack";
        std::string fn = k.isFireDragon ? (crit ? "SuperBigFireBallAttack" : "FireBallAttack") : (crit ? "CriticalAttack" : "NormalAttack");
        int hits = 0;
        for (const auto& e : s->events) {
          if (e.function == fn && e.time > 0 && e.time < s->length) ++hits;
          else problem(p + "/animator/states", "state \"" + std::string(st) + "\": unexpected event " + e.function + " at " + Fmt(e.time));
        }
        if (hits != 1) problem(p + "/animator/states", "state \"" + std::string(st) + "\" must raise " + fn + " once inside its clip");
        if (s->length >= kAttackInterval) problem(p + "/animator/states", "attack clip \"" + s->clip + "\" longer than the 2 s attack interval");
      }
    }
    if (std::find(k.animator.terminal.begin(), k.animator.terminal.end(), "Die") == k.animator.terminal.end()) {
      problem(p + "/animator/terminal", "\"Die\" must be terminal");
    }
    // Look.
    static const std::set<std::string> shapes = {"box", "sphere", "capsule", "cylinder", "cone"};
    if (k.look.parts.empty()) problem(p + "/look/parts", "a look needs shapes");
    for (size_t i = 0; i < k.look.parts.size(); ++i) {
      if (!shapes.count(k.look.parts[i].shape)) problem(p + "/look/parts/" + std::to_string(i) + "/shape", "unknown shape \"" + k.look.parts[i].shape + "\"");
    }
    if (std::fabs(k.look.scale - k.localScale.x) > 1e-3f) problem(p + "/look/scale", "must equal localScale");
  }
  for (int fly = 0; fly < 2; ++fly) {
    float prevScale = 0;
    for (int l = 0; l <= (fly ? F : G); ++l) {
      const DinosaurKind* k = cat->Find(fly != 0, l);
      if (k == nullptr) {
        problem("/kinds", std::string(fly ? "FlyDinosaur" : "Dinosaur") + std::to_string(l) + " is missing");
        continue;
      }
      if (k->look.scale <= prevScale) problem(k->jsonPath + "/look/scale", "a higher level must look bigger than the level below");
      prevScale = k->look.scale;
    }
  }
  if (cat->MountCount() == 0) problem("/kinds", "no mounts: Dinosaur0 needs mount data");
  for (const auto& k : cat->kinds) {
    if (k.mount.present && k.level >= cat->MountCount()) problem(k.jsonPath + "/mount", "mount levels must run 0, 1, 2, ... without a gap");
  }
  std::set<std::string> book;
  if (static_cast<int>(cat->bookOrder.size()) != kBookKinds) problem("/bookOrder", "the book lists 35 kinds");
  for (size_t i = 0; i < cat->bookOrder.size(); ++i) {
    if (!resources.count(cat->bookOrder[i])) problem("/bookOrder/" + std::to_string(i), "unknown kind \"" + cat->bookOrder[i] + "\"");
    if (!book.insert(cat->bookOrder[i]).second) problem("/bookOrder/" + std::to_string(i), "\"" + cat->bookOrder[i] + "\" listed twice");
  }
}

void ValidateLineUpTable(const std::string& dir, int maxDinosaurLevel, int levelCount, std::vector<ContentProblem>& out) {
  auto table = ReadLineUps(dir, maxDinosaurLevel, out);
  // Only too few levels are a fault here; extra ones are accepted. The faults inside the levels
  // were already added by ReadLineUps.
  if (static_cast<int>(table.size()) < levelCount) {
    out.push_back({"Xml/LevelInfo.xml", "", std::to_string(table.size()) + " levels, expected " + std::to_string(levelCount)});
  }
}

void ValidateLocalization(const std::string& dir, std::vector<ContentProblem>& out) {
  std::vector<std::string> keys = LoadTextKeyNames(dir, &out);
  std::set<std::string> wanted;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (!wanted.insert(keys[i]).second) out.push_back({"textkeys.txt", "line " + std::to_string(i + 1), "\"" + keys[i] + "\" listed twice"});
  }
  if (keys.empty()) out.push_back({"textkeys.txt", "", "no TextKey names"});
  // Rows the game reads by their key text rather than through a TextKey member.
  for (const char* own : {SaveNotice::kTextKey}) {
    wanted.insert(own);
    keys.emplace_back(own);
  }
  const std::string file = "Xml/LocalizeExcel.xml";
  pugi::xml_document doc;
  std::string text;
  if (!LoadXml(dir, file, doc, text, out)) return;
  pugi::xml_node root = doc.document_element();
  if (std::string(root.name()) != "Root") out.push_back({file, Line(text, root.offset_debug()), "root element must be \"Root\""});
  std::set<std::string> seen;
  for (pugi::xml_node row = root.first_child(); row; row = row.next_sibling()) {
    std::string where = Line(text, row.offset_debug());
    if (row.type() != pugi::node_element) {
      if (row.type() != pugi::node_comment) out.push_back({file, where, "the root holds only row elements"});
      continue;
    }
    pugi::xml_attribute keyAttr = row.attribute("Key");
    std::string key = keyAttr.value();
    if (!keyAttr || key.empty()) {
      out.push_back({file, where, "row without a Key"});
      continue;
    }
    if (!seen.insert(key).second) out.push_back({file, where, "key \"" + key + "\" repeated"});
    if (!wanted.count(key)) out.push_back({file, where, "key \"" + key + "\" is not a TextKey member nor a row the game reads by name"});
    for (const char* col : kColumns) {
      pugi::xml_attribute a = row.attribute(col);
      if (!a || std::string(a.value()).find_first_not_of(" \t") == std::string::npos) {
        out.push_back({file, where, "key \"" + key + "\": no text in column " + col});
      }
    }
    if (std::string(row.attribute("Hd").value()) != row.attribute("En").value()) {
      out.push_back({file, where, "key \"" + key + "\": column Hd must repeat En"});
    }
  }
  for (const auto& k : keys) {
    if (!seen.count(k)) out.push_back({file, "", "no row for TextKey member \"" + k + "\""});
  }
}

// Runner settings are required and their absence ends the pass. A missing catalogue only switches
// off the cage level checks.
void ValidateLevels(const std::string& dir, std::vector<ContentProblem>& out) {
  auto runner = LoadRunnerSettings(dir, &out);
  if (!runner) return;
  std::vector<ContentProblem> scratch;  // the catalog and table have their own checks
  auto catalog = LoadDinosaurCatalog(dir, &scratch);
  // Without a catalogue the upper limit falls to 0, but the complaints go to scratch and the
  // entries keep their values. The enemy counts used by the levels are therefore still right.
  std::vector<LineUp> lineUps = ReadLineUps(dir, catalog ? catalog->maxDinosaurLevel : 0, scratch);
  LevelContext ctx{*runner, catalog ? &*catalog : nullptr, &lineUps};
  if (!catalog) out.push_back({"dinosaurs.json", "", "unreadable: cage levels cannot be checked"});
  std::set<int> ids;
  for (int i = 0; i < kLevelCount; ++i) {
    // Load faults go straight to the report, and one unreadable level does not keep the others
    // from being checked.
    auto level = LoadLevelByIndex(dir, i, &out);
    if (!level) continue;
    ValidateLevel(*level, i, ctx, out);
    ids.insert(level->levelId);
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  // Passing an error code makes a missing levels folder give an empty range instead of an
  // exception.
  for (const auto& entry : fs::directory_iterator(dir + "/levels", ec)) {
    std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".json") continue;
    bool known = false;
    // Finds stray files by comparing each .json name with the expected name of every campaign
    // level. Files with another extension were skipped above.
    for (int i = 0; i < kLevelCount; ++i) known |= ("levels/" + name) == LevelFileName(i);
    if (!known) out.push_back({"levels/" + name, "", "not a campaign level file (BLevel1..53.json)"});
  }
}

void ValidateFontsAndSkyboxes(const std::string& dir, std::vector<ContentProblem>& out) {
  namespace fs = std::filesystem;
  {
    const std::string file = "fonts.json";
    std::string text;
    // A file that can't be read ends only its own block, so the skyboxes are still checked when
    // the fonts fail.
    if (detail::ReadTextFile(dir + "/" + file, text, file, &out)) {
      auto doc = detail::ParseJsonText(text, file, &out);
      detail::JsonReader r(file, &out);
      const nlohmann::json* fonts = doc.is_object() ? r.Field(doc, "", "fonts") : nullptr;
      if (fonts != nullptr && fonts->is_array()) {
        if (fonts->size() != 10) r.Problem("/fonts", "LocalizationManager::fontList holds 10 fonts");
        for (size_t i = 0; i < fonts->size(); ++i) {
          std::string p = "/fonts/" + std::to_string(i);
          std::string col = r.String((*fonts)[i], p, "column");
          // The index test keeps a list longer than ten from reading past kColumns. The wrong
          // length itself is reported above.
          if (i < 10 && col != kColumns[i]) r.Problem(p + "/column", std::string("expected ") + kColumns[i]);
          std::string path = r.String((*fonts)[i], p, "path");
          // Paths must be absolute because the files are looked up on the machine that runs the
          // check, not in the content folder.
          if (path.empty() || path[0] != '/') r.Problem(p + "/path", "expected an absolute path");
          else if (!fs::exists(path)) r.Problem(p + "/path", path + " is not installed (fonts-noto-core, fonts-noto-cjk)");
        }
      } else if (doc.is_object()) {
        r.Problem("/fonts", "expected a list");
      }
    }
  }
  {
    const std::string file = "skyboxes.json";
    std::string text;
    if (detail::ReadTextFile(dir + "/" + file, text, file, &out)) {
      auto doc = detail::ParseJsonText(text, file, &out);
      detail::JsonReader r(file, &out);
      const nlohmann::json* skies = doc.is_object() ? r.Field(doc, "", "skyboxes") : nullptr;
      if (skies != nullptr && skies->is_array()) {
        if (skies->size() < 4) r.Problem("/skyboxes", "at least four skyboxes");
        int start = r.Int(doc, "", "start", 0);
        // An empty list has no valid start, so even the default of 0 is reported then.
        if (start < 0 || start >= static_cast<int>(skies->size())) r.Problem("/start", "not a skybox index");
        for (size_t i = 0; i < skies->size(); ++i) {
          std::string p = "/skyboxes/" + std::to_string(i);
          r.String((*skies)[i], p, "name");
          for (const char* key : {"top", "horizon", "bottom"}) {
            Color c = r.ColorField((*skies)[i], p, key);
            for (float v : c) {
              // Each component is tested by itself, so one colour can give up to four problems
              // under the same pointer.
              if (v < 0 || v > 1) r.Problem(p + "/" + key, "colour components lie in 0..1");
            }
          }
        }
      } else if (doc.is_object()) {
        r.Problem("/skyboxes", "expected a list");
      }
    }
  }
}

// Runs the whole check on one content folder. An empty result means that none of the passes found
// a problem.
std::vector<ContentProblem> ValidateContent(const std::string& dir) {
  std::vector<ContentProblem> out;
  ValidateDinosaurs(dir, out);
  // ValidateDinosaurs has already reported the faults met while loading the catalogue. This second
  // load is only for the highest level, and its messages are dropped so they don't appear twice.
  std::vector<ContentProblem> scratch;
  auto catalog = LoadDinosaurCatalog(dir, &scratch);
  ValidateLineUpTable(dir, catalog ? catalog->maxDinosaurLevel : 0, kLevelCount, out);
  ValidateLocalization(dir, out);
  ValidateLevels(dir, out);
  ValidateFontsAndSkyboxes(dir, out);
  return out;
}

}  // namespace content
