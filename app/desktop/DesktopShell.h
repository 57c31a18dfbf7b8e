#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {
class Engine;
class Renderer;
}  // namespace engine

namespace app {

// Which SDL renderer draws the window. Auto takes the GPU's when there is one; without a GPU the
// GL renderer is a software rasteriser (Mesa's llvmpipe) that costs more time and about 90 MB
// more than SDL's own software renderer, so auto takes that one instead.
enum class RendererChoice { Auto, Gl, Software };

struct ShellOptions {
  int width = 540, height = 960;  // window size in points
  bool vsync = true;
  int maxFrames = 0;              // 0: until the window closes
  bool printStats = false;        // frame times, start-up time and memory at exit
  RendererChoice renderer = RendererChoice::Auto;
  std::string shotFile;           // a PNG of the last frame, at the window's pixel size, at exit
  // The game screen is up (the loading screen gone): --stats tells when its first frame was drawn.
  std::function<bool()> gameScreenShown;
};

// The desktop shell: a portrait SDL2 window, the mouse as the first touch (real touches too),
// Escape as the back key, and the frame loop. It hands the engine's Renderer an SDL backend on the
// window whose render step draws only when the picture changes and, when nothing moves, runs the
// game's clock at a low rate and sleeps in between, so an idle game costs almost nothing.
class DesktopShell {
 public:
  explicit DesktopShell(ShellOptions options);
  ~DesktopShell();

  bool Open(engine::Engine& engine, double startSeconds);
  // Runs until the window closes; closing sends the app-pause notice first.
  void Run(engine::Engine& engine);

 private:
  bool CreateWindowAndRenderer(bool software);
  void DestroyWindowAndRenderer();
  void PumpEvents(engine::Engine& engine, bool& quit);
  void SyncScreen(engine::Engine& engine);
  // The first press: the frame figures count from here.
  void NotePlayStarted();
  void PrintStats() const;
  void SaveShot(engine::Engine& engine) const;

  ShellOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  engine::Renderer* drawer_ = nullptr;
  float pixelRatio_ = 1;
  double startSeconds_ = 0;
  double firstFrameMs_ = -1;
  double firstFrameUnixMs_ = -1;
  double gameFrameMs_ = -1, gameFrameUnixMs_ = -1;  // the game screen's first frame
  bool playStarted_ = false;
  size_t firstPlayFrame_ = 0;  // the first drawn frame from the first press on
  // Per drawn frame: the whole frame (the main thread's CPU time, and wall-clock time), the
  // engine's step, the signature, the draw and its present (wall-clock).
  std::vector<float> frameCpuMs_, frameWallMs_, updateMs_, signatureMs_, drawMs_, presentMs_;
  // Per drawn frame: the items drawn after the first visible one, and how many came from the
  // renderer's kept layer.
  std::vector<float> drawnItems_, keptItems_;
};

}  // namespace app
