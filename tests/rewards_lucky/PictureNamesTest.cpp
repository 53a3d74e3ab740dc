// Every picture the game names is one the front end can draw: the images of
// the whole game scene (home, board, book, shop, wheel, lucky boxes, arena,
// the road's gates, the arena's flags) name either a surface (a panel, button, bar or glow,
// drawn as a plain shape of its colour) or a registered picture, and the
// prizes on the wheel and in the eggs name the same pictures the book and
// the shop show.
#include <set>
#include <string>

#include "engine/ui/UI.h"
#include "rewards/KindPhoto.h"
#include "tests/rewards_lucky/LuckyTest.h"

using namespace eng;

namespace {

// Names of surfaces: shapes the front end draws from the name alone.
bool IsSurface(const std::string& name) {
  static const char* const hints[] = {"Panel", "Button", "Bar", "Frame", "Line", "Glow", "Shadow", "Wedge",
                                      "Hub",   "Rim",    "Mask", "Slot",  "Dot",  "Bg",   "Back",   "Fill",
                                      "Circle", "Light", "Flash", "Platform"};
  if (name.empty()) return true;
  for (const char* h : hints)
    if (name.find(h) != std::string::npos) return true;
  return false;
}

std::string PathOf(const Node* n) {
  std::string p = n->name();
  for (const Node* up = n->parent(); up; up = up->parent()) p = up->name() + "/" + p;
  return p;
}

void Collect(const Node& n, std::string& missing, std::set<std::string>& seen) {
  std::vector<std::string> names;
  for (const Image* img : n.GetComponents<Image>())
    // A see-through image draws nothing.
    if (img->color().a > 0.0f) names.push_back(img->sprite());
  for (const KindPhoto* photo : n.GetComponents<KindPhoto>()) names.push_back(photo->photo());
  for (const std::string& name : names) {
    seen.insert(name);
    if (!IsSurface(name) && !KindPhoto::Find(name)) missing += "  " + PathOf(&n) + ": \"" + name + "\"\n";
  }
  for (auto& child : n.children()) Collect(*child, missing, seen);
}

class PictureNames : public LuckyTest {
 protected:
  std::string Missing() {
    std::string missing;
    std::set<std::string> seen;
    for (auto& root : world().roots()) Collect(*root, missing, seen);
    return missing;
  }
};

TEST_F(PictureNames, EveryPictureTheGameNamesIsRegistered) {
  LaunchWith(3);
  EXPECT_EQ(Missing(), "") << "at home";
  // The wheel's prizes: coins, dinosaurs and skins on its eight segments.
  Tap(Find("WheelButton"));
  world().RunSeconds(0.5);
  ASSERT_TRUE(Wheel()->isUsing);
  EXPECT_EQ(Missing(), "") << "with the wheel open";
  // The lucky boxes, the best reward and the eggs opened.
  Wheel()->closeButton->onClick.Raise();
  world().RunSeconds(0.5);
  OpenScreen();
  for (int i = 0; i < 3 && i < EggCount(); ++i) OpenEgg(i);
  EXPECT_EQ(Missing(), "") << "with the eggs opened";
}

}  // namespace
