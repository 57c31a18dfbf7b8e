#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Image;
class RawImage;
class Text;
struct Sprite;

// The browser's drawing backend: WebGL 2 on the page's canvas. Sprites are the SVG files of the
// assets decoded by the browser's own image decoder and rasterised at the drawn size; texts are
// laid out and filled by the page's 2D canvas into textures; every draw is batches of tinted,
// textured triangles in screen pixels, one batch per texture and clip.
class WebGlRenderBackend final : public RenderBackend {
 public:
  explicit WebGlRenderBackend(std::string canvasSelector = "#canvas");
  ~WebGlRenderBackend() override;

  bool HasTarget() const override { return context_ != 0; }
  // The page's canvas resized to width x height device pixels.
  bool CreateOffscreen(int width, int height) override;
  // The browser composites the canvas itself; every draw is a whole one.
  void SetLayerCache(bool) override {}

  void Draw(const RenderScene& scene) override;
  DrawStats LastDrawStats() const override { return stats_; }

  bool ReadPixel(int x, int y, Color* out) const override;
  bool SavePng(const std::string&) const override { return false; }

 private:
  struct Texture {
    int id = 0;
    int width = 0, height = 0;
    int64_t lastUsed = 0;
  };
  struct Vertex {
    float x, y, u, v;
    float r, g, b, a;
  };

  bool Attach();
  Texture* SpriteTexture(const Sprite& sprite, float pixelWidth, float pixelHeight);
  Texture* PictureTexture(const std::string& path);
  Texture* TextTexture(const Text& text, int sizePx, int wrapPx, int align);
  Texture* Keep(const std::string& key, int id, int width, int height);

  void DrawImage(const Image& image);
  void DrawRawImage(const RawImage& image);
  void DrawText(const Text& text);
  void DrawParticles(const ParticleSystem& particles);
  // A convex polygon in local units of `m`, uv per point (fractions of the texture, y down).
  void Polygon(const Texture* texture, const Affine2& m, const std::vector<Vec2>& local,
               const std::vector<Vec2>& uv, Color color);
  void Quad(const Texture* texture, const Affine2& m, Rect rect, Color color, Rect uvRect = {0, 0, 1, 1});
  void SetClip(const std::optional<Rect>& clip);
  void Flush();
  void ReleaseUnused();

  std::string canvasSelector_;
  int context_ = 0;
  int width_ = 0, height_ = 0;
  Camera* camera_ = nullptr;
  float pixelsPerWorld_ = 1;
  int64_t frame_ = 0;
  std::unordered_map<std::string, Texture> textures_;
  std::unordered_map<std::string, bool> failed_;
  std::vector<Vertex> batch_;
  int batchTexture_ = -1;
  std::optional<Rect> clip_;  // the scissor of the batch, in pixels (top-left origin)
  DrawStats stats_;
};

}  // namespace engine
