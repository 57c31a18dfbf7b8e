#include "app/desktop/DesktopShell.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "sdk/ads/AdInspectorView.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }
float Milliseconds(Clock::duration d) { return std::chrono::duration<float, std::milli>(d).count(); }
// CPU time of the calling thread: a frame's own work, which a busy machine's other processes
// do not lengthen as they do its wall-clock time.
double ThreadCpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Spread {
  float median = 0, p99 = 0, max = 0;
};
// The figures of frames [from, end).
Spread SpreadOf(const std::vector<float>& all, size_t from) {
  if (from >= all.size()) return {};
  std::vector<float> t(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
  std::sort(t.begin(), t.end());
  auto at = [&](double p) { return t[std::min(t.size() - 1, static_cast<size_t>(p * t.size()))]; };
  return {at(0.5), at(0.99), t.back()};
}

constexpr double kFrameSeconds = 1.0 / 60.0;
// An idle wake-up costs an engine step and a signature (about a millisecond): five a second keep
// an idle game under half a percent of a core, and a timed action (a dialog opening two seconds
// after a loss) starts at most 0.2 s late.
constexpr Uint32 kIdleWakeMs = 200;
constexpr double kKeepAwakeSeconds = 0.5;  // after the picture last changed

// A GPU shows up as a render node; without one Mesa would rasterise GL in software.
bool HasRenderNode() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

// The GL renderer's driver is a software rasteriser (asked of the context SDL made current).
bool GlIsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string(info.name).rfind("opengl", 0) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  const std::string driver(reinterpret_cast<const char*>(name));
  return driver.find("llvmpipe") != std::string::npos || driver.find("softpipe") != std::string::npos ||
         driver.find("Software Rasterizer") != std::string::npos;
}

// The window's icon in the title bar and the task switcher, rendered from the game's SVG.
void SetWindowIcon(SDL_Window* window, const std::string& assetRoot) {
  const std::string file = assetRoot + "/Icon/tessarine.svg";
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  SDL_Surface* icon = rw ? IMG_LoadSizedSVG_RW(rw, 64, 64) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!icon) {
    engine::Log::Warning("desktop: no window icon (" + file + ": " + IMG_GetError() + ")");
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// A field of /proc/self/status in kB: "VmRSS" now, "VmHWM" the peak.
long StatusKilobytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return -1;
}

}  // namespace

DesktopShell::DesktopShell(ShellOptions options) : options_(options) {}

DesktopShell::~DesktopShell() {
  // The engine outlives the shell: its renderer lets go of the window's textures first.
  if (drawer_) drawer_->SetBackend(nullptr);
  DestroyWindowAndRenderer();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool DesktopShell::Open(engine::Engine& engine, double startSeconds) {
  startSeconds_ = startSeconds;
  const RendererChoice choice = options_.renderer;
  bool software = choice == RendererChoice::Software || (choice == RendererChoice::Auto && !HasRenderNode());
  if (software) {
    // Before the window: otherwise SDL backs the window with a GL texture and loads Mesa anyway.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine::Log::Error(std::string("desktop: no video: ") + SDL_GetError());
    return false;
  }
  if (!CreateWindowAndRenderer(software)) return false;
  if (choice == RendererChoice::Auto && !software && GlIsSoftware(renderer_)) {
    DestroyWindowAndRenderer();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    software = true;
    if (!CreateWindowAndRenderer(true)) return false;
  }
  SetWindowIcon(window_, engine.GetResources().Root());
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer_, &info);
  engine::Log::Info(std::string("desktop: renderer ") + (info.name ? info.name : "?"));
  auto window = std::make_unique<engine::SdlRenderBackend>(engine.GetResources().Root());
  window->AttachTarget(renderer_);
  drawer_ = &engine.Get<engine::Renderer>();
  drawer_->SetBackend(std::move(window));
  // The render step draws only when the picture changed, so an idle screen costs a signature.
  drawer_->SetDrawPolicy(engine::Renderer::DrawPolicy::WhenChanged);
  SyncScreen(engine);
  return true;
}

bool DesktopShell::CreateWindowAndRenderer(bool software) {
  window_ = SDL_CreateWindow("Tessarine", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                             options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    engine::Log::Error(std::string("desktop: no window: ") + SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 270, 480);
  if (!software) {
    const Uint32 flags = SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
  }
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    engine::Log::Error(std::string("desktop: no renderer: ") + SDL_GetError());
    return false;
  }
  return true;
}

void DesktopShell::DestroyWindowAndRenderer() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
}

void DesktopShell::SyncScreen(engine::Engine& engine) {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  pixelRatio_ = ww > 0 ? static_cast<float>(pw) / ww : 1.f;
  engine::ScreenInfo& s = engine.Screen();
  s.width = pw;
  s.height = ph;
  s.safeArea = {0, 0, static_cast<float>(pw), static_cast<float>(ph)};
}

void DesktopShell::PumpEvents(engine::Engine& engine, bool& quit) {
  engine::Input& input = engine.GetInput();
  const float h = static_cast<float>(engine.Screen().height);
  auto toScreen = [&](int x, int y) { return engine::Vec2{x * pixelRatio_, h - y * pixelRatio_}; };
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
        quit = true;
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SyncScreen(engine);
        if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) engine.ApplicationPause(true);
        if (ev.window.event == SDL_WINDOWEVENT_RESTORED) engine.ApplicationPause(false);
        drawer_->Invalidate();  // exposed or resized: the next render step draws whatever it shows
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT) {
          input.PointerDown(toScreen(ev.button.x, ev.button.y));
          NotePlayStarted();
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
          input.PointerUp(toScreen(ev.button.x, ev.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
        if (ev.motion.state & SDL_BUTTON_LMASK) input.PointerMove(toScreen(ev.motion.x, ev.motion.y));
        else input.InjectMouseMove(toScreen(ev.motion.x, ev.motion.y));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        NotePlayStarted();
        const engine::TouchPhase phase = ev.type == SDL_FINGERDOWN   ? engine::TouchPhase::Began
                                         : ev.type == SDL_FINGERUP ? engine::TouchPhase::Ended
                                                                   : engine::TouchPhase::Moved;
        const engine::Vec2 p{ev.tfinger.x * engine.Screen().width, h - ev.tfinger.y * h};
        input.InjectTouch(static_cast<int>(ev.tfinger.fingerId & 0x7fffffff), phase, p);
        break;
      }
      case SDL_KEYDOWN:
        if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) input.InjectBackKey();
        // The ad inspector, for whoever integrates or operates the SDK.
        if (ev.key.keysym.sym == SDLK_F2 && ev.key.repeat == 0)
          if (auto* inspector = KV::AdInspectorView::Find(engine)) inspector->Toggle();
        break;
      default:
        break;
    }
  }
}

void DesktopShell::Run(engine::Engine& engine) {
  bool quit = false;
  auto last = Clock::now();
  double awakeUntil = 0;
  int frames = 0;
  while (!quit) {
    PumpEvents(engine, quit);
    if (quit) break;
    const auto begin = Clock::now();
    const double cpuBegin = ThreadCpuMilliseconds();
    const double dt = std::chrono::duration<double>(begin - last).count();
    last = begin;

    engine.Frame(dt);  // its render step draws when the picture changed
    const auto end = Clock::now();
    const double cpuEnd = ThreadCpuMilliseconds();
    const bool changed = drawer_->DrewLastFrame();
    if (changed) {
      const float frameMs = Milliseconds(end - begin);
      const float signatureMs = drawer_->LastSignatureMilliseconds(), drawMs = drawer_->LastDrawMilliseconds();
      frameCpuMs_.push_back(static_cast<float>(cpuEnd - cpuBegin));
      frameWallMs_.push_back(frameMs);
      updateMs_.push_back(std::max(0.f, frameMs - signatureMs - drawMs));
      signatureMs_.push_back(signatureMs);
      drawMs_.push_back(drawMs);
      presentMs_.push_back(drawer_->LastPresentMilliseconds());
      drawnItems_.push_back(static_cast<float>(drawer_->LastDrawnItems()));
      keptItems_.push_back(static_cast<float>(drawer_->LastCachedItems()));
      awakeUntil = Seconds(end) + kKeepAwakeSeconds;
      // Wall-clock time, so a caller that noted when it started the program can count from exec.
      const double unixMs =
          std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
      if (firstFrameMs_ < 0) {
        firstFrameMs_ = (Seconds(end) - startSeconds_) * 1000.0;
        firstFrameUnixMs_ = unixMs;
      }
      if (gameFrameMs_ < 0 && options_.gameScreenShown && options_.gameScreenShown()) {
        gameFrameMs_ = (Seconds(end) - startSeconds_) * 1000.0;
        gameFrameUnixMs_ = unixMs;
      }
    }

    ++frames;
    if (options_.maxFrames > 0 && frames >= options_.maxFrames) break;
    const bool busy = engine.AnyServiceBusy() || engine.GetInput().AnyActivity() || Seconds(end) < awakeUntil;
    if (busy) {
      if (!options_.vsync) continue;
      // Vsync paces presented frames; a frame that drew nothing is paced here.
      const double spent = std::chrono::duration<double>(Clock::now() - begin).count();
      if (!changed && spent < kFrameSeconds) SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000));
    } else {
      SDL_WaitEventTimeout(nullptr, kIdleWakeMs);
    }
  }
  if (!options_.shotFile.empty()) SaveShot(engine);
  // The state is already stored; the notice lets the game put a held piece back.
  engine.ApplicationPause(true);
  engine::Log::Info("desktop: closed after " + std::to_string(frames) + " frames");
  if (options_.printStats) PrintStats();
}

// The scene as the window lays it out, drawn once more off-screen at the window's pixel size:
// what the player saw, without reading back a presented (and perhaps already swapped) buffer.
void DesktopShell::SaveShot(engine::Engine& engine) const {
  engine::Renderer shot(engine);
  shot.SetDrawEachFrame(false);
  const engine::ScreenInfo& screen = engine.Screen();
  if (shot.CreateOffscreen(screen.width, screen.height)) {
    shot.Draw();
    if (shot.SavePng(options_.shotFile)) {
      engine::Log::Info("desktop: saved the last frame to " + options_.shotFile);
      return;
    }
  }
  engine::Log::Error("desktop: could not save the last frame to " + options_.shotFile);
}

void DesktopShell::NotePlayStarted() {
  if (!playStarted_) firstPlayFrame_ = frameCpuMs_.size();
  playStarted_ = true;
}

// The frame figures are those of play: from the first press on (all frames if there was none).
// The start-up's frames before it (the loading screen, the game screen's first draw, which
// rasterises every sprite of it) are told apart.
void DesktopShell::PrintStats() const {
  const size_t from = firstPlayFrame_;
  const Spread frame = SpreadOf(frameCpuMs_, from), wall = SpreadOf(frameWallMs_, from),
               update = SpreadOf(updateMs_, from), signature = SpreadOf(signatureMs_, from),
               draw = SpreadOf(drawMs_, from), present = SpreadOf(presentMs_, from);
  std::printf("frames drawn: %zu, frame cpu median %.3f ms, p99 %.3f ms, max %.3f ms; first frame after %.1f ms "
              "(at unix ms %.1f); rss %ld kB, peak %ld kB\n",
              frameCpuMs_.size() - from, frame.median, frame.p99, frame.max, firstFrameMs_, firstFrameUnixMs_,
              StatusKilobytes("VmRSS"), StatusKilobytes("VmHWM"));
  if (gameFrameMs_ >= 0)
    std::printf("  game screen after %.1f ms (at unix ms %.1f); sprites drawn from pixels rasterised ahead: %d\n",
                gameFrameMs_, gameFrameUnixMs_, drawer_ ? drawer_->PreparedSprites() : 0);
  if (from > 0)
    std::printf("  before the first press: %zu frames drawn, the slowest %.3f ms of cpu\n", from,
                *std::max_element(frameCpuMs_.begin(), frameCpuMs_.begin() + static_cast<std::ptrdiff_t>(from)));
  std::printf("  frame wall-clock time median %.3f ms, p99 %.3f ms, max %.3f ms\n", wall.median, wall.p99, wall.max);
  std::printf("  of a drawn frame (median / p99 ms): engine step %.3f / %.3f, signature %.3f / %.3f, "
              "draw %.3f / %.3f, of it present %.3f / %.3f\n",
              update.median, update.p99, signature.median, signature.p99, draw.median, draw.p99, present.median,
              present.p99);
  std::printf("  items drawn (median): %.0f, of them from the kept layer %.0f; the layer was redrawn or grown %d "
              "times, repaired in place %d times\n",
              SpreadOf(drawnItems_, from).median, SpreadOf(keptItems_, from).median,
              drawer_ ? drawer_->LayerRebuilds() : 0, drawer_ ? drawer_->LayerRepairs() : 0);
}

}  // namespace app
