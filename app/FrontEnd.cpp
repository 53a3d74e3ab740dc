#include "app/FrontEnd.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "app/Png.h"
#include "engine/Log.h"

namespace app {

namespace {

std::string KeyName(SDL_Keycode k) {
  std::string n = SDL_GetKeyName(k);
  for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return n;
}

bool SaveScreenshot(const std::string& path, int w, int h) {
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL rows run bottom to top; PNG rows top to bottom.
  std::vector<uint8_t> flipped(pixels.size());
  const size_t stride = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::copy_n(pixels.begin() + static_cast<long>((h - 1 - y) * stride), stride,
                flipped.begin() + static_cast<long>(y * stride));
  return WritePng(path, w, h, flipped);
}

}  // namespace

int RunWindow(eng::World& world, const Options& options) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr,
                 "Cannot open a window (%s).\nIs there a display? On a machine without one, run with --headless.\n",
                 SDL_GetError());
    return 2;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow("dinoherd", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                        options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
  if (!window) {
    std::fprintf(stderr, "Cannot open a window (%s).\nOn a machine without a display, run with --headless.\n",
                 SDL_GetError());
    SDL_Quit();
    return 2;
  }
  SDL_GLContext gl = SDL_GL_CreateContext(window);
  if (!gl) {
    std::fprintf(stderr, "No OpenGL 3.3 context (%s). Try --headless.\n", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 2;
  }
  SDL_GL_SetSwapInterval(1);
  eng::Log::Info(eng::Str("OpenGL ", reinterpret_cast<const char*>(glGetString(GL_VERSION)), " on ",
                          reinterpret_cast<const char*>(glGetString(GL_RENDERER))));

  int w = options.width, h = options.height;
  SDL_GL_GetDrawableSize(window, &w, &h);
  world.SetScreenSize(w, h);

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  const auto start = last;
  bool shot = options.screenshot.empty();
  bool running = true;
  while (running && !world.app().quitRequested) {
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
    world.Step(dt);

    glViewport(0, 0, w, h);
    glClearColor(0.45f, 0.72f, 0.95f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    if (!shot && elapsed >= options.after) {
      shot = true;
      if (SaveScreenshot(options.screenshot, w, h))
        eng::Log::Info(eng::Str("screenshot written to ", options.screenshot));
      else
        eng::Log::Error(eng::Str("could not write the screenshot ", options.screenshot));
    }
    SDL_GL_SwapWindow(window);
    if (options.seconds > 0.0 && elapsed >= options.seconds) running = false;

    // Without vsync, keep to the target frame rate.
    const int fps = world.time().targetFrameRate > 0 ? world.time().targetFrameRate : 60;
    const auto frameEnd = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    if (Clock::now() < frameEnd) std::this_thread::sleep_until(frameEnd);
  }
  world.Quit();
  SDL_GL_DeleteContext(gl);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace app
