#pragma once
#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

struct SDL_Renderer;

namespace engine {

// Draws with SDL2's 2D renderer: into a window's renderer that the desktop shell owns, or into an
// off-screen surface of its own (SDL's software renderer), which is how screenshots are taken with
// no display at all. Sprites are SVG files rasterised at the size they are drawn (in a few size
// buckets, so a scale punch does not rasterise every frame); texts are rendered with the app's
// fonts (SDL2_ttf).
//
// The unchanged front of the picture is kept between draws: most frames change only what is
// drawn last (a held piece, a score). On a GPU it is kept in a target texture that a draw copies
// before drawing the rest on top; in SDL's software renderer (and off-screen) the picture itself
// keeps it, and a draw restores only the rectangles drawn over or changed since.
class SdlRenderBackend : public RenderBackend {
 public:
  explicit SdlRenderBackend(std::string assetRoot);
  ~SdlRenderBackend() override;
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

  // Draws into a renderer the caller owns (the window's); its output size is the picture's.
  // Null lets go of that renderer's textures before the caller destroys it.
  void AttachTarget(SDL_Renderer* target);

  bool HasTarget() const override;
  bool CreateOffscreen(int width, int height) override;
  void SetLayerCache(bool on) override;
  void Invalidate() override;
  void Draw(const RenderScene& scene) override;
  // Sprites only: texts and pictures are quick to make.
  void Prepare(const RenderScene& scene) override;
  DrawStats LastDrawStats() const override;
  bool ReadPixel(int x, int y, Color* out) const override;
  bool SavePng(const std::string& path) const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
