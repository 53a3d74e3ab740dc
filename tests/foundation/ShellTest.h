// A headless launch of the real game for the shell tests: the boot on a data
// folder kept across launches, the SDK stand-ins scripted before the boot,
// steps to the game scene, taps on UI objects, and the SDK log of one launch.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/Boot.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"
#include "sdk/SdkLogReader.h"
#include "sdk/SdkSettings.h"
#include "testkit/RosterSeed.h"
#include "testkit/Touch.h"

class ShellTest : public ::testing::Test {
 protected:
  // Runs on each new world before the boot: script the SDKs, seed the store.
  std::function<void(eng::World&)> beforeBoot;

  // Store entries a fixture's beforeBoot writes (WriteSeeds): texts, then numbers.
  std::vector<std::pair<std::string, std::string>> seedTexts;
  std::vector<std::pair<std::string, int>> seedInts;
  // Adds a roster in the stored form to the seeds (levels "0,2," with counts "3.1.").
  void SeedRoster(const std::string& groundLevels, const std::string& groundCounts, const std::string& flyLevels = "",
                  const std::string& flyCounts = "") {
    for (auto& entry : testkit::RosterTexts(groundLevels, groundCounts, flyLevels, flyCounts)) seedTexts.push_back(entry);
  }
  // Writes the seeds into a world's store.
  void WriteSeeds(eng::World& w) const {
    for (auto& [k, v] : seedTexts) w.prefs().SetString(k, v);
    for (auto& [k, v] : seedInts) w.prefs().SetInt(k, v);
  }

  eng::World& Launch() {
    harness_ = std::make_unique<eng::Harness>([this](eng::World& w) { Boot(w); });
    return world();
  }
  eng::World& Relaunch() {
    MarkLaunch();
    harness_->Relaunch();
    return world();
  }
  eng::World& RelaunchAfterCrash() {
    MarkLaunch();
    harness_->RelaunchAfterCrash();
    return world();
  }
  eng::World& world() { return harness_->world(); }

  // Steps until the game scene is running; false when it did not come within maxSeconds.
  bool RunToGame(double maxSeconds = 10.0) {
    if (!world().RunUntil([&] { return world().activeScene() == content::kGameSceneIndex; }, maxSeconds))
      return false;
    world().Step();  // the game scene's first frame
    return true;
  }
  // Launches and runs to the game scene.
  eng::World& LaunchToGame() {
    Launch();
    EXPECT_TRUE(RunToGame());
    return world();
  }

  // Presses and releases the pointer on the middle of a UI object.
  void Tap(const eng::Node* n) {
    ASSERT_NE(n, nullptr);
    auto* rt = n->GetComponent<eng::RectTransform>();
    ASSERT_NE(rt, nullptr);
    TapAt(rt->screenRect().center());
  }
  void TapAt(glm::vec2 p) {
    testkit::Touch finger = Finger();
    finger.Tap(p, 0);
    finger.Run();
  }
  // The player's finger on this launch's world: queue a gesture, then Run() or Step() it.
  testkit::Touch Finger() { return testkit::Touch(world()); }
  eng::Node* Find(const std::string& name) { return world().FindNode(name); }

  // The SDK log lines written by the current launch.
  std::vector<nlohmann::ordered_json> LaunchLines() {
    auto all = sdk::SdkLogReader::Of(world()).Lines();
    if (launchStart_ > all.size()) return all;
    return {all.begin() + static_cast<long>(launchStart_), all.end()};
  }
  // Names of the design events of the current launch, in order.
  std::vector<std::string> DesignEvents() {
    std::vector<std::string> out;
    for (auto& l : LaunchLines())
      if (l.value("sdk", "") == "game" && l.value("call", "") == "design_event" && !l.contains("dropped"))
        out.push_back(l.value("event_id", ""));
    return out;
  }
  // Lines of one analytics call ("track", "user_set", ...) of the current launch.
  std::vector<nlohmann::ordered_json> EventCalls(const std::string& call) {
    std::vector<nlohmann::ordered_json> out;
    for (auto& l : LaunchLines())
      if (l.value("sdk", "") == "events" && l.value("call", "") == call) out.push_back(l);
    return out;
  }
  // Kept events of that name in the current launch.
  std::vector<nlohmann::ordered_json> Events(const std::string& name) {
    std::vector<nlohmann::ordered_json> out;
    for (auto& l : LaunchLines()) {
      if (l.value("sdk", "") != "events" || l.value("event", "") != name) continue;
      const std::string call = l.value("call", "");
      if (call == "track" || (call == "track_first" && l.value("kept", false))) out.push_back(l);
    }
    return out;
  }

 private:
  void Boot(eng::World& w) {
    if (beforeBoot) beforeBoot(w);
    content::Boot(w);
  }
  void MarkLaunch() { launchStart_ = sdk::SdkLogReader::Of(world()).Lines().size(); }

  std::unique_ptr<eng::Harness> harness_;
  size_t launchStart_ = 0;
};
