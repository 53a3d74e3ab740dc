// The content validator on the real data (must be clean) and on small broken
// copies of it (each must be caught).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <unistd.h>

#include "content/ContentPaths.h"
#include "content/ContentValidator.h"
#include "content/DinosaurKinds.h"
#include "content/LevelData.h"
#include "testkit/TextFile.h"

namespace fs = std::filesystem;
using content::ContentProblem;

namespace {

// Replaces the whole file. The stream closes on return, so a reader called next sees the full
// text.
void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

// One problem to a line, for failure messages; an empty list gives an empty string.
std::string Dump(const std::vector<ContentProblem>& problems) {
  std::string s;
  for (const auto& p : problems) s += content::ToString(p) + "\n";
  return s;
}

// A fresh copy of the real content folder for one test case.
class ContentCopy {
 public:
  // The name becomes part of the folder's name, so it must be fit for a path. Leftovers are
  // removed first, because a plain copy fails on files that already exist.
  explicit ContentCopy(const std::string& name) {
    dir_ = fs::temp_directory_path() / ("dino_content_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::copy(content::ContentDir(), dir_, fs::copy_options::recursive);
  }
  ~ContentCopy() {
    // Passing an error code keeps the removal from throwing, which in a destructor would end the
    // whole test program.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Dir() const { return dir_.string(); }
  fs::path Path(const std::string& rel) const { return dir_ / rel; }

  void EditJson(const std::string& rel, const std::function<void(nlohmann::json&)>& edit) const {
    nlohmann::json j = nlohmann::json::parse(testkit::ReadTextFile(Path(rel)));
    edit(j);
    WriteFile(Path(rel), j.dump(1));
  }
  void EditText(const std::string& rel, const std::function<std::string(std::string)>& edit) const {
    WriteFile(Path(rel), edit(testkit::ReadTextFile(Path(rel))));
  }

 private:
  fs::path dir_;
};

// Returns a reference into the level, so changes through it reach the file. Cases that append to
// "objects" take a copy instead, since growing the array can leave references to its elements
// dangling. It throws when the type is absent, so a case whose level has lost that object fails
// visibly.
nlohmann::json& FirstObject(nlohmann::json& level, const std::string& type) {
  for (auto& o : level["objects"]) {
    if (o["type"] == type) return o;
  }
  throw std::runtime_error("no " + type);
}

}  // namespace

// The broken cases lean on this: each starts from a copy of this data and adds one fault.
TEST(ContentData, RealDataHasNoProblems) {
  auto problems = content::ValidateContent(content::ContentDir());
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << Dump(problems);
}

// Pins down figures of the shipped data as written-out numbers, so a deliberate change to the data
// has to be repeated here. One problem list collects from all the readers and must still be empty
// at the end.
TEST(ContentData, ReadersSeeTheCampaign) {
  std::vector<ContentProblem> problems;
  auto cat = content::LoadDinosaurCatalog(content::ContentDir(), &problems);
  ASSERT_TRUE(cat.has_value()) << Dump(problems);
  EXPECT_EQ(cat->maxDinosaurLevel, 19);
  EXPECT_EQ(cat->maxFlyDinosaurLevel, 14);
  // Ground levels 0 to 19 make 20 kinds and flying levels 0 to 14 make 15.
  EXPECT_EQ(cat->kinds.size(), 35u);
  // The first argument chooses the flying dinosaurs, the second is the level.
  ASSERT_NE(cat->Find(true, 9), nullptr);
  EXPECT_EQ(cat->Find(true, 9)->resource, "FlyDinosaur9");
  EXPECT_FLOAT_EQ(cat->Find(false, 4)->MaxHp(), 250.0f);
  EXPECT_FLOAT_EQ(cat->Find(false, 4)->Damage(), 50.0f);
  EXPECT_FLOAT_EQ(cat->Find(true, 4)->Damage(), 70.0f);
  EXPECT_GE(cat->MountCount(), 9);

  auto first = content::LoadLevelByIndex(content::ContentDir(), 0, &problems);
  ASSERT_TRUE(first.has_value()) << Dump(problems);
  EXPECT_EQ(first->name, "BLevel1");
  EXPECT_EQ(first->ObjectsOf(content::LevelObjectType::EndTrigger).size(), 1u);
  EXPECT_EQ(first->floor.cells.at(0).tag, "GridTip");
  // Indices count from zero, so 52 is BLevel53.
  auto last = content::LoadLevelByIndex(content::ContentDir(), 52, &problems);
  ASSERT_TRUE(last.has_value());
  content::RoadPath firstRoad(first->road), lastRoad(last->road);
  // If the first road were 100 long, the last would have to exceed 180.
  EXPECT_GT(lastRoad.Length(), firstRoad.Length() * 1.8f);  // the campaign ramps up
  EXPECT_GT(last->ObjectsOf(content::LevelObjectType::Cage).size(), first->ObjectsOf(content::LevelObjectType::Cage).size());
  EXPECT_TRUE(problems.empty()) << Dump(problems);
}

// Uses a road simple enough to work out by hand, to fix the signs that distance, sideways offset
// and yaw must have.
TEST(ContentData, RoadProjection) {
  // A straight road along +z: right is +x.
  content::RoadPath road({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}, {0, 0, 15}});
  EXPECT_NEAR(road.Length(), 15.0f, 1e-3f);
  // The point lies 7 along the road and 1.5 towards +x, so the distance is 7 and the offset is
  // positive on the right-hand side.
  auto pr = road.Project({1.5f, 0, 7});
  EXPECT_NEAR(pr.s, 7.0f, 1e-3f);
  EXPECT_NEAR(pr.lateral, 1.5f, 1e-3f);
  EXPECT_NEAR(road.YawAt(3), 0.0f, 1e-3f);
  // Yaw 0 looks along +z with its right at +x; a quarter turn to yaw 90 looks along +x, which
  // brings the right round to -z.
  content::Vec3 r = content::RightOfYaw(90);
  EXPECT_NEAR(r.z, -1.0f, 1e-5f);
}

// One way to spoil the content together with the complaint it must bring up.
struct BrokenCase {
  const char* name;
  // Takes the copy as const because the damage is done to files on disk, not to the object.
  std::function<void(const ContentCopy&)> breakIt;
  const char* file;      // the problem must name this file
  const char* message;   // ... and contain this text
};
// Names the case in the test list instead of a dump of its bytes.
[[maybe_unused]] void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }


class ContentBroken : public ::testing::TestWithParam<BrokenCase> {};

// Spoils a private copy, runs the whole validator over it and looks for the expected complaint.
TEST_P(ContentBroken, IsCaught) {
  const BrokenCase& c = GetParam();
  ContentCopy copy(c.name);
  c.breakIt(copy);
  auto problems = content::ValidateContent(copy.Dir());
  bool found = false;
  // One fault may cause several complaints, so a single match is enough and the others are
  // ignored. The file must match exactly, the message only in part.
  for (const auto& p : problems) found |= p.file == c.file && p.message.find(c.message) != std::string::npos;
  EXPECT_TRUE(found) << "expected \"" << c.message << "\" in " << c.file << "; got:\n" << Dump(problems);
}

const BrokenCase kBrokenCases[] = {
    // Nothing of the run may stand on the board's ground, where it would show among the units.
    {"plates_on_the_board",
     [](const ContentCopy& c) {
       c.EditJson("levels/BLevel4.json", [](nlohmann::json& j) {
         FirstObject(j, "plates")["position"] = j["floor"]["position"];
       });
     },
     "levels/BLevel4.json", "plates run into the board's floor area"},
    {"decoration_on_the_board",
     [](const ContentCopy& c) {
       c.EditJson("levels/BLevel6.json", [](nlohmann::json& j) {
         FirstObject(j, "decoration")["position"] = j["floor"]["position"];
       });
     },
     "levels/BLevel6.json", "stands in the board's floor area"},
    {"sharp_turn",
     [](const ContentCopy& c) {
       // Moves one road point 6 units sideways while its neighbours stay, which puts a sharp bend
       // into the road.
       c.EditJson("levels/BLevel5.json", [](nlohmann::json& j) {
         auto& p = j["road"]["points"][6];
         p[0] = p[0].get<float>() + 6.0f;
       });
     },
     "levels/BLevel5.json", "sharp turn"},
    {"object_outside_lane",
     [](const ContentCopy& c) {
       c.EditJson("levels/BLevel3.json", [](nlohmann::json& j) {
         auto& o = FirstObject(j, "cage");
         o["position"][0] = o["position"][0].get<float>() + 3.5f;
       });
     },
     "levels/BLevel3.json", "outside the lane"},
    {"two_end_triggers",
     [](const ContentCopy& c) {
       // Works on a copy, because the original has to stay as the first of the two. The new name
       // keeps the pair from sharing one.
       c.EditJson("levels/BLevel8.json", [](nlohmann::json& j) {
         auto e = FirstObject(j, "endTrigger");
         e["name"] = "EndTrigger2";
         j["objects"].push_back(e);
       });
     },
     "levels/BLevel8.json", "end triggers, expected exactly one"},
    {"end_trigger_at_road_end",
     [](const ContentCopy& c) {
       c.EditJson("levels/BLevel2.json", [](nlohmann::json& j) {
         FirstObject(j, "endTrigger")["position"] = j["road"]["points"].back();
       });
     },
     "levels/BLevel2.json", "before the road's end"},
    {"cage_near_end_trigger",
     [](const ContentCopy& c) {
       // The cage sits 0.01 before the end trigger along z: still ahead of it, but far too close.
       c.EditJson("levels/BLevel10.json", [](nlohmann::json& j) {
         auto cage = FirstObject(j, "cage");
         auto end = FirstObject(j, "endTrigger");
         cage["name"] = "LateCage";
         cage["position"] = end["position"];
         cage["position"][2] = end["position"][2].get<float>() - 0.01f;  // just before it
         j["objects"].push_back(cage);
       });
     },
     "levels/BLevel10.json", "within bullet reach"},
    {"turn_trigger_before_end",
     [](const ContentCopy& c) {
       // Puts a turn trigger 3 units before the end trigger along z, too late for its camera to
       // return.
       c.EditJson("levels/BLevel1.json", [](nlohmann::json& j) {
         auto end = FirstObject(j, "endTrigger");
         nlohmann::json t = {{"type", "turnTrigger"}, {"name", "LateTurn"}, {"position", end["position"]}, {"yaw", 0}, {"left", true}};
         t["position"][2] = end["position"][2].get<float>() - 3.0f;
         j["objects"].push_back(t);
       });
     },
     "levels/BLevel1.json", "before the end trigger; its camera return"},
    {"missing_turn_trigger",
     [](const ContentCopy& c) {
       // Removes the first turn trigger only and leaves the loop at once; the bend it belonged to
       // stays in the road.
       c.EditJson("levels/BLevel20.json", [](nlohmann::json& j) {
         auto& objs = j["objects"];
         for (size_t i = 0; i < objs.size(); ++i) {
           if (objs[i]["type"] == "turnTrigger") {
             objs.erase(i);
             break;
           }
         }
       });
     },
     "levels/BLevel20.json", "has no matching turn trigger"},
    {"turn_trigger_wrong_side",
     [](const ContentCopy& c) {
       c.EditJson("levels/BLevel20.json", [](nlohmann::json& j) {
         auto& t = FirstObject(j, "turnTrigger");
         t["left"] = !t["left"].get<bool>();
       });
     },
     "levels/BLevel20.json", "but the road turns"},
    {"gate_label_mismatch",
     [](const ContentCopy& c) {
       // Only the effect is changed. The label keeps its old text, and that disagreement is what
       // must be caught.
       c.EditJson("levels/BLevel6.json", [](nlohmann::json& j) { FirstObject(j, "gate")["BuffType"] = "Double"; });
     },
     "levels/BLevel6.json", "label does not match BuffType Double"},
    {"cage_level_without_mount",
     [](const ContentCopy& c) {
       // Level 15 is within the ground dinosaurs' 0 to 19, so the missing mount is the fault here
       // and not the level itself.
       c.EditJson("levels/BLevel20.json", [](nlohmann::json& j) { FirstObject(j, "cage")["level"] = 15; });
     },
     "levels/BLevel20.json", "no mount for cage level 15"},
    {"wall_across_the_lane",
     [](const ContentCopy& c) {
       c.EditJson("levels/BLevel30.json", [](nlohmann::json& j) {
         auto& o = FirstObject(j, "obstacle");
         o["size"][0] = 8.0f;  // wider than the lane wherever it stands
       });
     },
     "levels/BLevel30.json", "no gap"},
    {"first_level_unequal_cages",
     [](const ContentCopy& c) {
       // Only the first cage is changed, so the level no longer offers an equal pair.
       c.EditJson("levels/BLevel1.json", [](nlohmann::json& j) { FirstObject(j, "cage")["level"] = 1; });
     },
     "levels/BLevel1.json", "two ground dinosaurs of the same level"},
    {"level_id_without_lineup",
     [](const ContentCopy& c) { c.EditJson("levels/BLevel4.json", [](nlohmann::json& j) { j["LevelID"] = 99; }); },
     "levels/BLevel4.json", "has no element"},
    {"lineup_too_long",
     [](const ContentCopy& c) {
       // Puts three entries in front of the row; one that held 13 grows to 16, over the limit. The
       // search text must match the file literally: if the XML is laid out differently, nothing is
       // replaced and the case fails because no problem is found.
       c.EditText("Xml/LevelInfo.xml", [](std::string s) {
         return std::regex_replace(s, std::regex("<Level id=\"7\"><row1>"), "<Level id=\"7\"><row1>0,0,0,");
       });
     },
     "Xml/LevelInfo.xml", "entries, at most 15"},
    {"lineup_level_above_max",
     [](const ContentCopy& c) {
       // Replaces the row's first entry, -1, by 25, which lies above the highest ground level of
       // 19.
       c.EditText("Xml/LevelInfo.xml", [](std::string s) {
         return std::regex_replace(s, std::regex("<Level id=\"3\"><row1>-1,"), "<Level id=\"3\"><row1>25,");
       });
     },
     "Xml/LevelInfo.xml", "outside -1..19"},
    {"lineup_comment_shifts_index",
     [](const ContentCopy& c) {
       // The comment becomes the first child of the list, so a reader that goes by position would
       // find each level one place too late.
       c.EditText("Xml/LevelInfo.xml", [](std::string s) {
         return std::regex_replace(s, std::regex("<LevelInfo>"), "<LevelInfo><!-- levels -->");
       });
     },
     "Xml/LevelInfo.xml", "counts as a level"},
    {"localization_missing_key",
     [](const ContentCopy& c) {
       // The pattern takes the whole line with its line break, so the remaining XML stays well
       // formed and only the key is missing.
       c.EditText("Xml/LocalizeExcel.xml", [](std::string s) {
         return std::regex_replace(s, std::regex("  <Row Key=\"Turntable_2\"[^\n]*\n"), "");
       });
     },
     "Xml/LocalizeExcel.xml", "no row for TextKey member \"Turntable_2\""},
    {"localization_repeated_key",
     [](const ContentCopy& c) {
       // Gives one row the key of another; the first key then occurs twice and its own is gone.
       // The case asks only for the complaint about the repeat.
       c.EditText("Xml/LocalizeExcel.xml", [](std::string s) {
         return std::regex_replace(s, std::regex("Key=\"Lv2_1\""), "Key=\"Lv1_1\"");
       });
     },
     "Xml/LocalizeExcel.xml", "repeated"},
    {"localization_empty_column",
     [](const ContentCopy& c) {
       // Keeps the row up to the Ko column and empties that value, so the column is present but
       // has no text.
       c.EditText("Xml/LocalizeExcel.xml", [](std::string s) {
         return std::regex_replace(s, std::regex("(Key=\"ShopPanel12_1\"[^\n]*) Ko=\"[^\"]*\""), "$1 Ko=\"\"");
       });
     },
     "Xml/LocalizeExcel.xml", "no text in column Ko"},
    {"localization_bad_xml",
     [](const ContentCopy& c) { c.EditText("Xml/LocalizeExcel.xml", [](std::string s) { return s.substr(0, s.size() / 2); }); },
     "Xml/LocalizeExcel.xml", "XML syntax error"},
    {"dinosaur_missing_state",
     [](const ContentCopy& c) {
       c.EditJson("dinosaurs.json", [](nlohmann::json& j) {
         auto& states = j["kinds"][3]["animator"]["states"];
         for (size_t i = 0; i < states.size(); ++i) {
           if (states[i]["name"] == "Roar") states.erase(i);
         }
       });
     },
     "dinosaurs.json", "state \"Roar\" is missing"},
    {"dragon_with_melee_event",
     [](const ContentCopy& c) {
       // Finds the dragon by name but its state and event by position, so reordering the states in
       // the data would make this case spoil a different clip.
       c.EditJson("dinosaurs.json", [](nlohmann::json& j) {
         for (auto& k : j["kinds"]) {
           if (k["resource"] == "FlyDinosaur2") k["animator"]["states"][2]["events"][0]["function"] = "NormalAttack";
         }
       });
     },
     "dinosaurs.json", "must raise FireBallAttack once"},
    {"dinosaur_maxima_too_low",
     [](const ContentCopy& c) { c.EditJson("dinosaurs.json", [](nlohmann::json& j) { j["MaxDinosaurLevel"] = 15; }); },
     "dinosaurs.json", "below 16"},
    {"level_json_syntax",
     [](const ContentCopy& c) { c.EditText("levels/BLevel12.json", [](std::string s) { return s + "}"; }); },
     "levels/BLevel12.json", "JSON syntax error"},
    {"missing_level_file",
     [](const ContentCopy& c) { fs::remove(c.Path("levels/BLevel53.json")); },
     "levels/BLevel53.json", "cannot open"},
};

// Uses the case name in place of a running number, so a failing case can be told and run by name.
INSTANTIATE_TEST_SUITE_P(Cases, ContentBroken, ::testing::ValuesIn(kBrokenCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });
