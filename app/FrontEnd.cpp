#include "app/FrontEnd.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "app/AudioOut.h"
#include "app/Draw2D.h"
#include "app/FrameTimes.h"
#include "app/Png.h"
#include "app/SceneDraw.h"
#include "app/UiDraw.h"
#include "engine/scene/Camera.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "foundation/SaveNotice.h"

namespace app {

namespace {

// tolower is undefined for negative values, which bytes of non-ASCII key names can be as plain
// char, hence the unsigned cast.
std::string KeyName(SDL_Keycode k) {
  std::string n = SDL_GetKeyName(k);
  for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return n;
}

// Reads the back buffer, so it must run after drawing and before the swap, which leaves that
// buffer's contents undefined.
bool SaveScreenshot(const std::string& path, int w, int h, std::string* why) {
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL rows run bottom to top; PNG rows top to bottom.
  std::vector<uint8_t> flipped(pixels.size());
  // For h = 3, output rows 0, 1, 2 come from read rows 2, 1, 0.
  const size_t stride = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::copy_n(pixels.begin() + static_cast<long>((h - 1 - y) * stride), stride,
                flipped.begin() + static_cast<long>(y * stride));
  return WritePng(path, w, h, flipped, why);
}

// Frame times of the scene now showing, for --stats.
struct FrameStats {
  std::string scene;
  double since = 0.0;  // seconds since start when the scene's frames began counting
  int skipped = 0;     // warm-up frames after a scene load, not counted
  std::vector<double> busy, game, frontEnd, draw, present;  // ms per frame

  void Print(double now) const {
    const double seconds = now - since;
    const Spread b = SpreadOf(busy);
    std::printf(
        "frame stats, scene \"%s\": %zu frames in %.2f s = %.1f fps; median ms per frame: busy %.2f "
        "(game %.2f, front end %.2f: drawing %.2f, present %.2f); busy-time bound %.0f fps; busy p90 %.2f, "
        "p99 %.2f, max %.2f ms\n",
        scene.c_str(), busy.size(), seconds, seconds > 0 ? static_cast<double>(busy.size()) / seconds : 0.0,
        b.median, SpreadOf(game).median, SpreadOf(frontEnd).median, SpreadOf(draw).median,
        SpreadOf(present).median, b.median > 0 ? 1000.0 / b.median : 0.0, b.p90, b.p99, b.max);
    std::fflush(stdout);
  }
};

}  // namespace

bool DisplayAvailable(std::string* why) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    *why = eng::Str("Cannot open a window (", SDL_GetError(),
                    ").\nIs there a display? On a machine without one, run with --headless.");
    return false;
  }
  // With no display SDL falls back to a driver that shows nothing; take it only
  // when the user asked for it.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
    *why = eng::Str("Cannot open a window (no display; SDL offered only its \"", driver,
                    "\" driver).\nIs there a display? On a machine without one, run with --headless.");
    SDL_Quit();
    return false;
  }
  return true;
}

namespace {

// SDL with the game's window and its OpenGL 3.3 context. What was opened is
// closed, newest first, when the owner goes out of scope: every way out of
// RunWindow tears down the same way.
class GlWindow {
 public:
  GlWindow() = default;
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;
  ~GlWindow() {
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdl_) SDL_Quit();
  }

  // Opens SDL, the window and the context; false, with the reason printed, when one of them can't be had.
  bool Open(const Options& options) {
    std::string why;
    if (!DisplayAvailable(&why)) {
      std::fprintf(stderr, "%s\n", why.c_str());
      return false;
    }
    sdl_ = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow("dinoherd", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!window_) {
      std::fprintf(stderr, "Cannot open a window (%s).\nOn a machine without a display, run with --headless.\n",
                   SDL_GetError());
      return false;
    }
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_) {
      std::fprintf(stderr, "No OpenGL 3.3 context (%s). Try --headless.\n", SDL_GetError());
      return false;
    }
    return true;
  }

  SDL_Window* window() const { return window_; }

 private:
  bool sdl_ = false;  // SDL_Init succeeded
  SDL_Window* window_ = nullptr;
  SDL_GLContext gl_ = nullptr;
};

}  // namespace

int RunWindow(eng::World& world, const Options& options, const WindowDriver* bench, const ShotCheck& checkShot) {
  GlWindow glWindow;
  if (!glWindow.Open(options)) return 2;
  SDL_Window* window = glWindow.window();
  SDL_GL_SetSwapInterval(bench ? 0 : 1);
  eng::Log::Info(eng::Str("OpenGL ", reinterpret_cast<const char*>(glGetString(GL_VERSION)), " on ",
                          reinterpret_cast<const char*>(glGetString(GL_RENDERER))));

  int w = options.width, h = options.height;
  SDL_GL_GetDrawableSize(window, &w, &h);
  world.SetScreenSize(w, h);

  Draw2D draw2d;
  SceneDraw scene;
  UiDraw ui;
  if (!draw2d.Init() || !scene.Init() || !ui.Init(draw2d)) {
    std::fprintf(stderr, "The drawing shaders did not build (see the log). Try --headless.\n");
    return 2;
  }
  AudioOut audio;
  audio.Init();

  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  // The frame is drawn in its drawing step, after the event system has laid
  // the UI out (its service, made first, runs its step first).
  world.GetService<eng::EventSystem>();
  world.GetService<SaveNotice>();
  double drawMs = 0.0;
  const int drawSystem = world.AddSystem(eng::World::Phase::Draw, [&] {
    const auto t0 = Clock::now();
    scene.DrawCameras(world, w, h);
    ui.Draw(world, w, h);
    drawMs += ms(Clock::now() - t0);
  });
  eng::Camera::captureHook = [&](eng::Picture& picture, const std::vector<const eng::Camera*>& cameras) {
    return scene.Capture(world, picture, cameras);
  };
  FrameStats stats;

  auto last = Clock::now();
  const auto start = last;
  auto deadline = start;  // when the next frame may begin
  bool shot = options.screenshot.empty();
  bool shotFailed = false;
  bool running = true;
  while (running && !world.app().quitRequested) {
    const auto frameStart = Clock::now();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      auto& in = world.input();
      // Window y runs down, the engine's pointer y runs up.
      auto toPointer = [&](float x, float y) { return glm::vec2(x, static_cast<float>(h) - y); };
      switch (e.type) {
        case SDL_QUIT: running = false; break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
            in.FeedPointerDown(toPointer(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
            in.FeedPointerUp(toPointer(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which != SDL_TOUCH_MOUSEID)
            in.FeedPointerMove(toPointer(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
          break;
        case SDL_FINGERDOWN:
          in.FeedPointerDown(toPointer(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)));
          break;
        case SDL_FINGERUP:
          in.FeedPointerUp(toPointer(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)));
          break;
        case SDL_FINGERMOTION:
          in.FeedPointerMove(toPointer(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)));
          break;
        case SDL_KEYDOWN:
          if (!e.key.repeat) in.FeedKeyDown(KeyName(e.key.keysym.sym));
          break;
        case SDL_KEYUP: in.FeedKeyUp(KeyName(e.key.keysym.sym)); break;
        case SDL_TEXTINPUT: in.FeedText(e.text.text); break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            world.SetFocused(false);
            world.SetPaused(true);
          } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            world.SetPaused(false);
            world.SetFocused(true);
          } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            SDL_GL_GetDrawableSize(window, &w, &h);
            world.SetScreenSize(w, h);
          }
          break;
        default: break;
      }
    }

    const auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    drawMs = 0.0;
    if (!bench)
      world.Step(dt);
    else if (!bench->step())
      running = false;
    const auto stepped = Clock::now();
    audio.Update(world);

    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    const bool shotDue = bench && bench->shootNow ? bench->shootNow() : elapsed >= options.after;
    if (!shot && shotDue) {
      shot = true;
      std::string why;
      if (SaveScreenshot(options.screenshot, w, h, &why)) {
        eng::Log::Info(eng::Str("screenshot written to ", options.screenshot));
      } else {
        eng::Log::Error(eng::Str("could not write the screenshot ", options.screenshot, ": ", why));
        shotFailed = true;
      }
      // The world has not stepped since the frame was drawn: the look is at the same frame.
      if (checkShot) {
        const std::string findings = checkShot();
        if (!findings.empty()) {
          // One finding a line, each marked, so a test's log can pick them out.
          size_t from = 0;
          while (from < findings.size()) {
            size_t end = findings.find('\n', from);
            if (end == std::string::npos) end = findings.size();
            std::fprintf(stderr, "screen check: %s\n", findings.substr(from, end - from).c_str());
            from = end + 1;
          }
          shotFailed = true;
        }
      }
    }
    const auto presentStart = Clock::now();
    SDL_GL_SwapWindow(window);
    const auto frameDone = Clock::now();
    if (options.seconds > 0.0 && elapsed >= options.seconds) running = false;

    const GpuCounts sent = TakeCounts();
    if (bench && bench->frameDone) {
      FrameTime t;
      t.gpu = sent;
      t.busy = ms(frameDone - frameStart);
      t.draw = drawMs;
      t.game = ms(stepped - now) - drawMs;
      t.present = ms(frameDone - presentStart);
      bench->frameDone(t);
    }
    if (bench) continue;  // as fast as it goes
    if (options.stats) {
      const double nowSeconds = std::chrono::duration<double>(frameDone - start).count();
      if (world.activeSceneName() != stats.scene) {
        stats = FrameStats();
        stats.scene = world.activeSceneName();
      }
      // The first frames of a scene make its text textures and meshes.
      if (stats.skipped < 30) {
        ++stats.skipped;
        stats.since = nowSeconds;
      } else {
        const double busy = ms(frameDone - frameStart), game = ms(stepped - now) - drawMs;
        stats.busy.push_back(busy);
        stats.game.push_back(game);
        stats.frontEnd.push_back(busy - game);
        stats.draw.push_back(drawMs);
        stats.present.push_back(ms(frameDone - presentStart));
      }
    }

    // Without vsync, keep to the target frame rate. Deadlines follow each
    // other, so a sleep that wakes late is made up by the next frame; after a
    // stall they start again from now rather than rushing to catch up.
    const int fps = world.time().targetFrameRate > 0 ? world.time().targetFrameRate : 60;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    deadline += period;
    const auto after = Clock::now();
    if (deadline < after - period) deadline = after;
    if (after < deadline) std::this_thread::sleep_until(deadline);
  }
  if (options.stats)
    stats.Print(std::chrono::duration<double>(Clock::now() - start).count());
  world.Quit();
  world.RemoveSystem(drawSystem);
  eng::Camera::captureHook = nullptr;
  audio.Shutdown();
  ui.Shutdown();
  scene.Shutdown();
  draw2d.Shutdown();
  return shotFailed ? 1 : 0;  // glWindow closes the context, the window and SDL
}

}  // namespace app
