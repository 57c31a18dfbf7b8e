#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/UIGraphics.h"

namespace engine {

class Camera;
class Engine;
class ParticleSystem;
class SceneObject;

// What one draw shows, gathered by the Renderer from the active scene: the UI graphics of every
// root canvas in drawing order (canvases already refreshed), then the enabled particle systems in
// their sorting order, seen through the main camera over its background.
struct RenderScene {
  Camera* camera = nullptr;  // none: the picture is the background alone
  Color background = Color::Black();
  std::vector<UIDrawItem> items;
  std::vector<const ParticleSystem*> particles;
  // Objects whose scale is being tweened, sorted: what lies under them changes size every frame.
  std::vector<const SceneObject*> scaling;
};

// How the last draw went, for the desktop shell's figures and the tests.
struct DrawStats {
  std::size_t drawnItems = 0;   // items from the first visible one on
  std::size_t cachedItems = 0;  // of them, taken from the kept layer
  int layerRebuilds = 0;        // how often the kept layer has been redrawn (or grown)
  int layerRepairs = 0;         // how often changed items were redrawn in it where they lie
  float presentMilliseconds = 0;
  int preparedSprites = 0;      // sprites drawn from pixels rasterised ahead (Prepare)
};

// What the Renderer needs from a graphics API: SDL2's 2D renderer on the desktop
// (engine/render/sdl), WebGL on the web. The Renderer decides what and when to draw; a backend
// turns a RenderScene into pixels on its target (a window, or an off-screen picture that
// screenshots and pixel tests read).
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // There is somewhere to draw.
  virtual bool HasTarget() const = 0;
  // Makes an off-screen picture of that size and draws there from now on.
  virtual bool CreateOffscreen(int width, int height) = 0;
  // Keep the unchanged front of the picture between draws (see Renderer::SetLayerCache).
  virtual void SetLayerCache(bool on) = 0;
  // What the target shows may have been lost (the window was resized or exposed): the next draw
  // draws the whole picture.
  virtual void Invalidate() {}

  // Draws the scene over the whole target and shows it.
  virtual void Draw(const RenderScene& scene) = 0;
  // Starts making, off the main thread where it can, what drawing these items would make (a
  // screen about to open), so its first draw only takes it. Drawing them is the same either way.
  virtual void Prepare(const RenderScene& scene) { (void)scene; }
  virtual DrawStats LastDrawStats() const = 0;

  // The pixel at (x, y) of the off-screen picture, top-left origin; false outside or without one.
  virtual bool ReadPixel(int x, int y, Color* out) const = 0;
  // The current picture (off-screen, or read back from the window) as a PNG file.
  virtual bool SavePng(const std::string& path) const = 0;
};

// The drawing backend of this build: defined by the one backend library the build selects
// (TESS_RENDER_BACKEND names the sub-folder, engine/render/sdl on the desktop), which
// engine_render links. It starts without a target. The Renderer makes one with this unless it is
// given another (the desktop shell hands over one on its window).
std::unique_ptr<RenderBackend> MakeRenderBackend(Engine& engine);

}  // namespace engine
