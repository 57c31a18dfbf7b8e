#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/render/DrawHash.h"
#include "engine/runtime/EngineService.h"

namespace engine {

class Engine;
class RenderBackend;
class SceneObject;

// Draws the active scene in the frame's render phase: every root canvas's graphics in drawing
// order (images with sprite, colour, alpha, fill, rotation and scale; raw images; texts), then the
// particle systems. The Renderer gathers what to draw and decides when; a RenderBackend (the
// build's own, SDL2 on the desktop, unless the app hands over another) puts it on its target: a
// window, or an off-screen picture it owns, which is how screenshots are taken with no display.
class Renderer : public EngineService {
 public:
  // On the build's backend (MakeRenderBackend), with no target yet.
  explicit Renderer(Engine& engine);
  Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend);
  ~Renderer() override;

  // Replaces the backend (the desktop shell hands over one drawing into its window). Null lets
  // go of the old one and draws nothing.
  void SetBackend(std::unique_ptr<RenderBackend> backend);
  // Makes an off-screen picture of that size and draws there; also sets engine.Screen().
  bool CreateOffscreen(int width, int height);

  // When the render phase draws. EachFrame (the default) draws every frame once there is a
  // target. WhenChanged draws only when the Signature moved since the last draw or Invalidate was
  // called, so an idle screen costs a signature a frame. Manual never draws there: the caller
  // calls Draw.
  enum class DrawPolicy { EachFrame, WhenChanged, Manual };
  void SetDrawPolicy(DrawPolicy policy) { policy_ = policy; }
  void SetDrawEachFrame(bool on) { policy_ = on ? DrawPolicy::EachFrame : DrawPolicy::Manual; }
  // The next render phase draws whatever the signature says (the window was resized or exposed).
  void Invalidate();
  // The last render phase drew.
  bool DrewLastFrame() const { return drewLastFrame_; }

  // Keep the unchanged front of the picture between draws (on by default). Most frames change
  // only what is drawn last (a held piece, a score), so a draw copies the kept layer and draws
  // the rest on top.
  void SetLayerCache(bool on);
  // How many draw items the last draw took from the kept layer, and how often it was redrawn.
  size_t LastCachedItems() const;
  size_t LastDrawnItems() const;
  int LayerRebuilds() const;
  // How often items that changed inside the kept layer were redrawn there, where they lie.
  int LayerRepairs() const;

  // Draws one frame now.
  void Draw();
  // Rasterises ahead, on a worker thread, the sprites of the images under `root` that would show
  // once it is active (objects switched off below it are left out), at the sizes the screen as
  // laid out now draws them: the first frame of a screen that opens behind a loading screen then
  // only uploads them. Without a target it does nothing.
  void Prepare(const SceneObject& root);
  // How many sprites were drawn from pixels prepared so.
  int PreparedSprites() const;
  // Off-screen only: the pixel at (x, y), top-left origin; false outside or without a picture.
  bool ReadPixel(int x, int y, Color* out) const;
  bool SavePng(const std::string& path) const;

  float LastDrawMilliseconds() const { return lastDrawMs_; }
  // The part of the last draw spent handing the picture to the window (a software rasteriser
  // does its work there).
  float LastPresentMilliseconds() const;
  // The time the last WhenChanged render phase spent on the signature.
  float LastSignatureMilliseconds() const { return lastSignatureMs_; }
  // A hash of everything a draw would show (what, where, which colour, fill, sprite, text).
  uint64_t Signature();

  void OnRender() override;

 private:
  bool HasTarget() const;

  Engine& engine_;
  std::unique_ptr<RenderBackend> backend_;
  DrawPolicy policy_ = DrawPolicy::EachFrame;
  bool layerCache_ = true;
  bool invalidated_ = true;
  bool drewLastFrame_ = false;
  GraphicKinds kinds_;
  uint64_t lastSignature_ = 0;
  float lastDrawMs_ = 0;
  float lastSignatureMs_ = 0;
};

}  // namespace engine
