// Tools manager: delays by game time and by frames, the weighted draw, the
// cameras (arena pose, world to canvas positions, captures).
#include <gtest/gtest.h>

#include <utility>

#include "engine/Engine.h"
#include "engine/ui/UI.h"
#include "foundation/ToolsManager.h"

using namespace eng;

namespace {

class ToolsManagerTest : public ::testing::Test {
 protected:
  World world{World::Options::InMemory()};
  ToolsManager* tools = world.CreateNode("Tools")->AddComponent<ToolsManager>();
  std::vector<std::string> ran;
  std::function<void()> Note(std::string what) {
    return [this, what] { ran.push_back(what); };
  }
};

// Asks for a delay from its own Update, then hides itself.
struct Panel : Component {
  float seconds = 0.0f;
  std::function<void()> action;
  bool asked = false;
  void Update() override {
    if (asked) return;
    asked = true;
    ToolsManager::Instance()->DelayBySecond(seconds, action);
  }
};

TEST_F(ToolsManagerTest, DelayOfZeroSecondsRunsInALaterFrameNeverInsideTheCall) {
  Panel* panel = world.CreateNode("panel")->AddComponent<Panel>();
  panel->action = Note("done");
  world.Step();  // its first Update asks; the timer phase of the same frame follows
  EXPECT_TRUE(ran.empty());
  world.Step();
  EXPECT_EQ(ran, std::vector<std::string>{"done"});

  tools->DelayBySecond(-1.0f, Note("negative"));
  EXPECT_EQ(ran.size(), 1u);
  world.Step();
  EXPECT_EQ(ran.back(), "negative");
}

TEST_F(ToolsManagerTest, DelayWaitsGameTimeAndStandsStillAtTimeScaleZero) {
  tools->DelayBySecond(0.5f, Note("half"));
  world.time().timeScale = 0.0f;
  world.RunSeconds(2.0);
  EXPECT_TRUE(ran.empty());
  world.time().timeScale = 1.0f;
  world.RunFrames(29);
  EXPECT_TRUE(ran.empty());
  world.RunFrames(2);
  EXPECT_EQ(ran, std::vector<std::string>{"half"});
}

TEST_F(ToolsManagerTest, DelayOutlivesTheHiddenOrDestroyedCallerButNotTheToolsObject) {
  Panel* asking = world.CreateNode("panel")->AddComponent<Panel>();
  asking->seconds = 0.1f;
  asking->action = Note("hidden");
  world.Step();  // the panel asks from its Update
  ASSERT_TRUE(asking->asked);
  Node* panel = asking->node();
  panel->SetActive(false);
  world.Destroy(panel);
  world.RunSeconds(0.2);
  EXPECT_EQ(ran, std::vector<std::string>{"hidden"});

  tools->DelayBySecond(0.1f, Note("orphan"));
  tools->DelayByFrame(3, Note("orphan frames"));
  world.Destroy(tools->node());
  world.RunSeconds(0.5);
  EXPECT_EQ(ran.size(), 1u);
}

TEST_F(ToolsManagerTest, DelaysEndingInOneStalledFrameRunInTheOrderTheyEnd) {
  tools->DelayBySecond(0.2f, Note("long"));
  tools->DelayBySecond(0.05f, Note("short"));
  tools->DelayBySecond(0.05f, Note("short, asked later"));
  world.Step(0.3);
  EXPECT_EQ(ran, (std::vector<std::string>{"short", "short, asked later", "long"}));
}

TEST_F(ToolsManagerTest, WaitSomeTimeStartedOnTheToolsObjectIsTheSameDelay) {
  world.scheduler().StartRoutine(tools->node()->life(), tools->WaitSomeTime(0.0f, Note("routine")));
  EXPECT_TRUE(ran.empty());
  world.Step();
  EXPECT_EQ(ran.size(), 1u);
}

// Runs a function once, in its first Update.
struct Asker : Component {
  std::function<void()> ask;
  void Update() override {
    if (ask) std::exchange(ask, nullptr)();
  }
};

TEST_F(ToolsManagerTest, DelayByFrameCountsFrameEnds) {
  struct Case {
    float frames;
    int64_t frameOffset;  // frame whose end runs it, from the asking frame; -1: inside the call
  } cases[] = {{0.0f, -1}, {-2.0f, -1}, {1.0f, 0}, {1.5f, 1}, {3.0f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    int64_t askedIn = -1, ranIn = -1;
    bool insideTheCall = false;
    world.CreateNode("asker")->AddComponent<Asker>()->ask = [&] {
      askedIn = world.time().frameCount;
      tools->DelayByFrame(c.frames, [&] { ranIn = world.time().frameCount; });
      insideTheCall = ranIn >= 0;
    };
    world.RunFrames(5);
    ASSERT_GE(ranIn, 0);
    if (c.frameOffset < 0) {
      EXPECT_TRUE(insideTheCall);
    } else {
      EXPECT_FALSE(insideTheCall);
      EXPECT_EQ(ranIn - askedIn, c.frameOffset);
    }
  }
}

TEST(ToolsManagerRoll, FreeWheelTableBoundaries) {
  const std::vector<int> free{34, 30, 20, 10, 2, 2, 1, 1};
  for (int r = 1; r <= 33; ++r) EXPECT_EQ(ToolsManager::IndexOfRoll(free, r), 0) << r;
  for (int r = 34; r <= 63; ++r) EXPECT_EQ(ToolsManager::IndexOfRoll(free, r), 1) << r;
  EXPECT_EQ(ToolsManager::IndexOfRoll(free, 64), 2);
  EXPECT_EQ(ToolsManager::IndexOfRoll(free, 99), 7);
  EXPECT_EQ(ToolsManager::IndexOfRoll(free, 100), 0) << "the top roll wraps to index 0";
  EXPECT_EQ(ToolsManager::IndexOfRoll({10, 10}, 50), 0) << "a surplus total goes to index 0";
  EXPECT_EQ(ToolsManager::IndexOfRoll({}, 1), 0);
}

TEST(ToolsManagerRoll, DrawStaysInRangeAndFollowsTheWeights) {
  World world(World::Options::InMemory());
  ToolsManager* tools = world.CreateNode("Tools")->AddComponent<ToolsManager>();
  const std::vector<int> video{20, 20, 20, 10, 10, 10, 5, 5};
  std::vector<int> hits(video.size());
  for (int i = 0; i < 20000; ++i) ++hits.at(tools->RandomButUnfair(video, 100));
  EXPECT_NEAR(hits[0] / 20000.0, 0.20, 0.02);
  EXPECT_NEAR(hits[7] / 20000.0, 0.05, 0.01);
  EXPECT_EQ(tools->RandomButUnfair({5}, 0), 0) << "a total below 1 still draws safely";
}

TEST(ToolsManagerPose, ArenaPoseIsTakenFromTheCameraPointAtStart) {
  World world(World::Options::InMemory());
  Node* point = world.CreateNode("pvpCam");
  ToolsManager* tools = world.CreateNode("Tools")->AddComponent<ToolsManager>();
  tools->pvpCamTrans = point;
  point->SetPosition(Vec3(0.0f, 9.0f, -4.0f));  // moved during start-up, before the tools start
  world.Step();
  EXPECT_EQ(tools->pvpCamStartPos, Vec3(0.0f, 9.0f, -4.0f));
}

// A game scene's cameras: a main camera looking down +Z, a UI camera, the
// arena camera point and the tools manager, started.
struct CameraScene : ::testing::Test {
  World world{World::Options::InMemory()};
  Camera* main = nullptr;
  Camera* ui = nullptr;
  Node* pvpPoint = nullptr;
  ToolsManager* tools = nullptr;

  CameraScene() {
    world.SetScreenSize(540, 960);
    Node* cam = world.CreateNode("Main Camera");
    cam->SetTag("MainCamera");
    main = cam->AddComponent<Camera>();
    ui = world.CreateNode("UICamera")->AddComponent<Camera>();
    pvpPoint = world.CreateNode("pvpCam");
    pvpPoint->SetPosition(Vec3(0.0f, 12.0f, -6.0f));
    pvpPoint->SetEulerAngles(Vec3(40.0f, 0.0f, 0.0f));
    tools = world.CreateNode("Tools")->AddComponent<ToolsManager>();
    tools->UICam = ui;
    tools->pvpCamTrans = pvpPoint;
    world.Step();
  }
};

TEST_F(CameraScene, StartTakesTheMainCameraForScreenConversions) {
  EXPECT_EQ(tools->mainCam.get(), main);
  EXPECT_EQ(tools->currentCam.get(), main);
}

TEST_F(CameraScene, WorldToUguiMeasuresFromTheCanvasCentre) {
  RectTransform* canvas = world.CreateNode("Canvas")->AddComponent<RectTransform>();
  struct Case {
    Vec2 screen;     // where the world point shows, pixels
    Vec2 canvas;     // the canvas's size delta
    Vec2 expected;   // canvas position
  } cases[] = {
      {{270.0f, 480.0f}, {1080.0f, 1920.0f}, {0.0f, 0.0f}},
      {{270.0f, 480.0f}, {750.0f, 1334.0f}, {0.0f, 0.0f}},
      {{540.0f, 480.0f}, {1080.0f, 1920.0f}, {540.0f, 0.0f}},
      {{540.0f, 480.0f}, {750.0f, 1334.0f}, {375.0f, 0.0f}},
      {{0.0f, 960.0f}, {1080.0f, 1920.0f}, {-540.0f, 960.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y << " on " << c.canvas.x);
    canvas->SetSizeDelta(c.canvas);
    const Vec3 p = main->ScreenToWorldPoint(Vec3(c.screen, 10.0f));
    const Vec2 got = tools->WorldToUgui(p, canvas, nullptr);
    EXPECT_NEAR(got.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(got.y, c.expected.y, 1e-3f);
  }
  // Another camera's view is used when one is given.
  ui->node()->SetPosition(Vec3(5.0f, 0.0f, 0.0f));
  canvas->SetSizeDelta({1080.0f, 1920.0f});
  EXPECT_NEAR(tools->WorldToUgui(Vec3(5.0f, 0.0f, 10.0f), canvas, ui).x, 0.0f, 1e-3f);
  EXPECT_GT(tools->WorldToUgui(Vec3(5.0f, 0.0f, 10.0f), canvas, nullptr).x, 0.0f);
}

TEST_F(CameraScene, WorldToUguiWithoutACameraOrAScreenGivesTheCentre) {
  RectTransform* canvas = world.CreateNode("Canvas")->AddComponent<RectTransform>();
  canvas->SetSizeDelta({1080.0f, 1920.0f});
  world.SetScreenSize(0, 0);  // a minimised window
  EXPECT_EQ(tools->WorldToUgui(Vec3(3.0f, 2.0f, 10.0f), canvas, nullptr), Vec2(0.0f));
  world.SetScreenSize(540, 960);
  tools->mainCam = nullptr;
  EXPECT_EQ(tools->WorldToUgui(Vec3(3.0f, 2.0f, 10.0f), canvas, nullptr), Vec2(0.0f));
  EXPECT_EQ(tools->WorldToUgui(Vec3(3.0f, 2.0f, 10.0f), nullptr, main), Vec2(0.0f));
}

TEST_F(CameraScene, ArenaCameraTakesThePoseAndViewOfTheArenaPoint) {
  main->fieldOfView = 60.0f;
  main->node()->SetPosition(Vec3(1.0f, 2.0f, 3.0f));
  tools->ChangeCam(false);
  EXPECT_EQ(main->fieldOfView, 70.0f);
  EXPECT_EQ(main->node()->position(), tools->pvpCamStartPos);
  EXPECT_EQ(main->node()->position(), Vec3(0.0f, 12.0f, -6.0f));
  EXPECT_NEAR(main->node()->eulerAngles().x, 40.0f, 1e-3f);

  // The pose is the one taken at start, not where the point is now.
  pvpPoint->SetPosition(Vec3(0.0f, 99.0f, 0.0f));
  tools->ChangeCam(false);
  EXPECT_EQ(main->node()->position(), Vec3(0.0f, 12.0f, -6.0f));

  // Without a main camera nothing moves and nothing breaks.
  tools->mainCam = nullptr;
  tools->ChangeCam(false);
}

TEST_F(CameraScene, CaptureIsScreenSizedWithTheWorldDrawnFirst) {
  main->backgroundColor = {1.0f, 0.0f, 0.0f, 1.0f};
  ui->backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
  std::unique_ptr<Picture> pic = tools->CameraCapture(main);
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->width, 540);
  EXPECT_EQ(pic->height, 960);
  EXPECT_EQ(pic->pixels.size(), 540u * 960u * 4u);
  EXPECT_EQ(pic->At(0, 0)[0], 255) << "the world camera clears the picture, the interface draws on top";

  world.SetScreenSize(320, 200);
  pic = tools->CameraCapture(main);
  EXPECT_EQ(pic->width, 320);
  EXPECT_EQ(pic->height, 200);

  world.SetScreenSize(0, 0);
  EXPECT_TRUE(tools->CameraCapture(nullptr)->pixels.empty());
}

}  // namespace
