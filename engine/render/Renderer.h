#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/runtime/EngineService.h"

struct SDL_Renderer;

namespace engine {

class Engine;

// Draws the active scene: every root canvas's graphics in drawing order (images with sprite,
// colour, alpha, fill, rotation and scale; raw images; texts), then the particle systems. It
// draws either into the desktop shell's window renderer or into an off-screen surface it owns,
// which is how screenshots are taken with no display at all.
//
// Sprites are SVG files rasterised at the size they are drawn (in a few size buckets, so a
// scale punch does not rasterise every frame); texts are rendered with the app's fonts.
class Renderer : public EngineService {
 public:
  explicit Renderer(Engine& engine);
  ~Renderer() override;

  // Draws into a renderer the caller owns (the window's). Size follows engine.Screen(). Null lets
  // go of that renderer's textures before the caller destroys it.
  void AttachTarget(SDL_Renderer* target);
  // Makes an off-screen surface of that size and draws there; also sets engine.Screen().
  bool CreateOffscreen(int width, int height);
  // Draw in every frame's render phase (on by default once a target exists).
  void SetDrawEachFrame(bool on) { drawEachFrame_ = on; }
  // Keep the unchanged front of the picture in a texture between draws (on by default). Most
  // frames change only what is drawn last (a held piece, a score), so a draw copies the kept
  // layer and draws the rest on top.
  void SetLayerCache(bool on);
  // How many draw items the last draw took from the kept layer, and how often it was redrawn.
  size_t LastCachedItems() const;
  size_t LastDrawnItems() const;
  int LayerRebuilds() const;

  // Draws one frame now.
  void Draw();
  // Off-screen only: the pixel at (x, y), top-left origin; false outside or without a surface.
  bool ReadPixel(int x, int y, Color* out) const;
  bool SavePng(const std::string& path) const;

  float LastDrawMilliseconds() const { return lastDrawMs_; }
  // The part of the last draw spent handing the picture to the window (a software rasteriser
  // does its work there).
  float LastPresentMilliseconds() const { return lastPresentMs_; }
  // A hash of everything a draw would show (what, where, which colour, fill, sprite, text). The
  // desktop shell draws only when it changes, so an idle screen costs almost nothing.
  uint64_t Signature();

  void OnRender() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  Engine& engine_;
  bool drawEachFrame_ = true;
  float lastDrawMs_ = 0;
  float lastPresentMs_ = 0;
};

}  // namespace engine
