#include "engine/render/sdl/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawHash.h"
#include "engine/render/sdl/TextureCache.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGraphics.h"

namespace engine {
namespace {

// Float noise in a position or size computed from transforms: 99.99997 px is 100 px.
constexpr float kPixelNoise = 0.01f;
// The largest copy stretched through the scratch picture; larger ones are left to SDL.
constexpr int kScratchMaxSide = 2048;
constexpr int kScratchMaxPixels = 1024 * 1024;

int WholePixels(float v) { return static_cast<int>(std::floor(v + kPixelNoise)); }

// The target's own channel order, with alpha: what textures are made in.
Uint32 TextureFormatFor(Uint32 targetFormat) {
  int bpp = 0;
  Uint32 r = 0, g = 0, b = 0, a = 0;
  if (SDL_PixelFormatEnumToMasks(targetFormat, &bpp, &r, &g, &b, &a) && bpp == 32 && r == 0x000000FF)
    return SDL_PIXELFORMAT_ABGR8888;
  return SDL_PIXELFORMAT_ARGB8888;
}

SDL_Color ToSdl(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// World units per local unit along the object's x and y axes.
Vec2 AxisScale(const Affine2& m) {
  return {std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d)};
}

// Pixels an item covers: every rectangle it drew into, as a box (empty: it drew nothing).
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1)
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  long Area() const { return Empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
  void Add(float ax, float ay, float bx, float by) {
    // A pixel of margin: SDL's rounding of a fractional edge may touch the next pixel.
    const int nx0 = static_cast<int>(std::floor(std::min(ax, bx))) - 1, ny0 = static_cast<int>(std::floor(std::min(ay, by))) - 1;
    const int nx1 = static_cast<int>(std::ceil(std::max(ax, bx))) + 1, ny1 = static_cast<int>(std::ceil(std::max(ay, by))) + 1;
    if (Empty()) {
      *this = {nx0, ny0, nx1, ny1};
      return;
    }
    x0 = std::min(x0, nx0), y0 = std::min(y0, ny0), x1 = std::max(x1, nx1), y1 = std::max(y1, ny1);
  }
  PixelBox Union(const PixelBox& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  PixelBox Intersect(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  bool Overlaps(const PixelBox& o) const { return !Intersect(o).Empty(); }
  SDL_Rect ToSdl() const { return {x0, y0, x1 - x0, y1 - y0}; }
};

// The front of the last picture kept in a target texture: the first `hashes.size()` draw items
// (counted from the first visible one) over the camera's background, as they were when drawn,
// with the pixels each covered.
struct CachedLayer {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  uint64_t base = 0;  // screen size, background colour, scale and first visible item
  std::vector<uint64_t> hashes;
  std::vector<PixelBox> boxes;
  std::vector<SDL_Texture*> used;  // what it was drawn from; the layer is stale once one is gone
  int rebuilds = 0;
  int repairs = 0;

  ~CachedLayer() { Release(); }
  void Release() {
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
    Forget();
  }
  void Forget() {
    hashes.clear();
    boxes.clear();
    used.clear();
  }
  void AddUsed(std::vector<SDL_Texture*> more) {
    used.insert(used.end(), more.begin(), more.end());
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
  }
};

// Changed items of the kept layer are repaired in place while the rectangles they cover, before
// and after, stay under this share of the screen; past it the layer is drawn again.
constexpr long kRepairMaxShareDivisor = 3;
constexpr size_t kRepairMaxItems = 32;

size_t CommonPrefix(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
  size_t n = 0;
  while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
  return n;
}

}  // namespace

struct SdlRenderBackend::Impl {
  std::string assetRoot;
  SDL_Renderer* target = nullptr;
  SDL_Renderer* ownedRenderer = nullptr;
  SDL_Surface* surface = nullptr;
  bool software = false;  // SDL's software renderer: every copy is a blit on the CPU
  std::unique_ptr<TextureCache> cache;
  // Where a scaled copy is stretched before it is blended (software renderer only).
  SDL_Texture* scratch = nullptr;
  int scratchWidth = 0, scratchHeight = 0;
  GraphicKinds kinds;
  Camera* camera = nullptr;
  const std::vector<const SceneObject*>* scaling = nullptr;  // the scene's, sorted
  float pixelsPerWorld = 1;
  int height = 0;
  bool layerCache = true;
  CachedLayer layer;
  // While an item is drawn into the layer, the pixels it covers are noted here; while `measuring`
  // nothing is drawn at all. Every draw is kept inside `region` when one is set.
  PixelBox* noting = nullptr;
  bool measuring = false;
  std::optional<PixelBox> region;
  uint64_t lastBase = 0;
  std::vector<uint64_t> lastHashes;  // the last draw's items, from the first visible one
  // On a software target the picture itself keeps the front between draws (no layer texture of
  // the screen's size, no copy of it a frame): the target shows the layer's items everywhere
  // except under what the last draw put over them (`overBoxes`), which the next draw restores
  // first, with the rectangles of front items that changed.
  bool frontOnTarget = false;
  std::vector<PixelBox> overBoxes;
  // Of a sprite drawn over the front with a see-through middle (a frame breathing round the
  // board), the bands round its middle, in place of its box: restored as they are, not joined
  // with each other into the box again.
  std::vector<PixelBox> overBands;
  // While an item is drawn over the front: how many copies it made, and the screen pixels a
  // copy left untouched (its sprite's transparent middle).
  PixelBox* notingHole = nullptr;
  int notes = 0;
  size_t lastCachedItems = 0;
  float lastPresentMs = 0;
  bool layerUnavailable = false;  // logged once

  explicit Impl(std::string root) : assetRoot(std::move(root)) {}
  ~Impl() {
    ReleaseTextures();
    if (ownedRenderer) SDL_DestroyRenderer(ownedRenderer);
    if (surface) SDL_FreeSurface(surface);
  }

  // Before the renderer they belong to goes.
  void ReleaseTextures() {
    layer.Release();
    ForgetFrontOnTarget();
    if (scratch) SDL_DestroyTexture(scratch);
    scratch = nullptr;
    scratchWidth = scratchHeight = 0;
    cache.reset();
  }

  void UseTarget(SDL_Renderer* r) {
    ReleaseTextures();
    lastHashes.clear();
    target = r;
    if (!r) return;
    SDL_RendererInfo info{};
    software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (surface) format = surface->format->format;
    else if (SDL_Window* window = SDL_RenderGetWindow(r)) format = SDL_GetWindowPixelFormat(window);
    cache = std::make_unique<TextureCache>(r, assetRoot, TextureFormatFor(format));
  }

  SDL_FPoint ToScreen(Vec3 world) const {
    const Vec3 p = camera->WorldToScreenPoint(world);
    return {p.x, static_cast<float>(height) - p.y};
  }

  // A convex polygon (local units of `m`) drawn as a triangle fan; uv per point.
  void DrawPolygon(SDL_Texture* tex, const Affine2& m, const std::vector<Vec2>& local,
                   const std::vector<Vec2>& uv, Color color) {
    if (local.size() < 3 || color.a <= 0.001f) return;
    std::vector<SDL_Vertex> v(local.size());
    const SDL_Color c = ToSdl(color);
    for (size_t i = 0; i < local.size(); ++i) {
      v[i].position = ToScreen(m.Apply({local[i].x, local[i].y, 0}));
      v[i].color = c;
      v[i].tex_coord = {uv[i].x, uv[i].y};
      Note(v[i].position.x, v[i].position.y, v[i].position.x, v[i].position.y);
    }
    if (measuring) return;
    std::vector<int> idx;
    for (size_t i = 1; i + 1 < local.size(); ++i) idx.insert(idx.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    SDL_RenderGeometry(target, tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
  }

  // A rectangle of local units of `m` with the part `uvRect` of the texture (fractions, y up).
  // Unsheared rectangles, which is nearly everything, go through the renderer's copy: the
  // software renderer's textured triangles lose precision on large textures (a full-screen
  // background showed smeared wedges) and cost more per pixel.
  void DrawRect(SDL_Texture* tex, const Affine2& m, Rect r, Color color, Rect uvRect = {0, 0, 1, 1}) {
    if (color.a <= 0.001f) return;
    const Vec2 ax{m.a, m.b}, ay{m.c, m.d};
    const float sx = std::sqrt(ax.x * ax.x + ax.y * ax.y), sy = std::sqrt(ay.x * ay.x + ay.y * ay.y);
    const bool sheared = std::abs(ax.x * ay.x + ax.y * ay.y) > 1e-4f * sx * sy;
    if (sheared || sx == 0 || sy == 0 || r.width <= 0 || r.height <= 0) {
      const auto pts = RectPoints(r);
      DrawPolygon(tex, m, pts, UvFor(pts, r, uvRect), color);
      return;
    }
    const SDL_FPoint c = ToScreen(m.Apply({r.center().x, r.center().y, 0}));
    const float w = r.width * sx * pixelsPerWorld, h = r.height * sy * pixelsPerWorld;
    const SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};
    const SDL_Color sc = ToSdl(color);
    if (!tex) {
      if (std::abs(ax.y) > 1e-4f * sx) {
        const auto pts = RectPoints(r);
        DrawPolygon(nullptr, m, pts, UvFor(pts, r), color);
        return;
      }
      Note(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
      if (measuring) return;
      SDL_SetRenderDrawColor(target, sc.r, sc.g, sc.b, sc.a);
      SDL_SetRenderDrawBlendMode(target, sc.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_RenderFillRectF(target, &dst);
      SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
      return;
    }
    SDL_SetTextureColorMod(tex, sc.r, sc.g, sc.b);
    SDL_SetTextureAlphaMod(tex, sc.a);
    if (cache->IsOpaque(tex)) SDL_SetTextureBlendMode(tex, sc.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const bool whole = uvRect == Rect{0, 0, 1, 1};
    const SDL_Rect src{static_cast<int>(std::lround(uvRect.x * tw)),
                       static_cast<int>(std::lround((1 - uvRect.y - uvRect.height) * th)),
                       static_cast<int>(std::lround(uvRect.width * tw)), static_cast<int>(std::lround(uvRect.height * th))};
    // Screen y points down, so a turn counter-clockwise in the world is a negative angle here.
    const double degrees = -std::atan2(ax.y, ax.x) / kDeg2Rad;
    const bool mirrored = m.a * m.d - m.b * m.c < 0;
    if (std::abs(degrees) < 0.01 && !mirrored) {
      CopyUnturned(tex, whole ? nullptr : &src, whole ? tw : src.w, whole ? th : src.h, dst);
    } else {
      // Turned about its centre, the copy stays within the circle through its corners.
      const float reach = std::sqrt(dst.w * dst.w + dst.h * dst.h) / 2;
      Note(c.x - reach, c.y - reach, c.x + reach, c.y + reach);
      if (measuring) return;
      SDL_RenderCopyExF(target, tex, whole ? nullptr : &src, &dst, degrees, nullptr,
                        mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    }
  }

  // An unturned copy, on whole pixels as the software renderer draws it. A copy of its source's
  // size within float noise is made at exactly that size, so it is a plain blit (the software
  // renderer truncates a 99.99997 px wide copy to 99 and scales it). On the software renderer a
  // scaled copy that blends or tints is stretched into a kept scratch picture and blended from
  // there: SDL would make and zero a fresh surface the size of the copy for each one.
  void CopyUnturned(SDL_Texture* tex, const SDL_Rect* src, int srcWidth, int srcHeight, SDL_FRect dst) {
    SDL_Rect to{WholePixels(dst.x), WholePixels(dst.y), std::max(1, WholePixels(dst.w)), std::max(1, WholePixels(dst.h))};
    if (std::abs(dst.w - static_cast<float>(srcWidth)) <= kPixelNoise) to.w = srcWidth;
    if (std::abs(dst.h - static_cast<float>(srcHeight)) <= kPixelNoise) to.h = srcHeight;
    Note(static_cast<float>(to.x), static_cast<float>(to.y), static_cast<float>(to.x + to.w), static_cast<float>(to.y + to.h));
    if (notingHole && !src) NoteHole(tex, srcWidth, srcHeight, to);
    if (measuring) return;
    const bool scaled = to.w != srcWidth || to.h != srcHeight;
    if (scaled && software && StretchThroughScratch(tex, src, to)) return;
    SDL_RenderCopy(target, tex, src, &to);
  }

  // The texture stretched unblended into the scratch picture, then copied from there with the
  // texture's blending and tint: the same two steps SDL takes, without a new surface each time.
  bool StretchThroughScratch(SDL_Texture* tex, const SDL_Rect* src, SDL_Rect to) {
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(tex, &blend);
    SDL_GetTextureColorMod(tex, &r, &g, &b);
    SDL_GetTextureAlphaMod(tex, &a);
    // A plain copy is stretched straight onto the picture.
    if (blend == SDL_BLENDMODE_NONE && r == 255 && g == 255 && b == 255 && a == 255) return false;
    if (!EnsureScratch(to.w, to.h)) return false;
    SDL_Texture* picture = SDL_GetRenderTarget(target);
    const bool clipped = SDL_RenderIsClipEnabled(target);
    SDL_Rect clip{};
    SDL_RenderGetClipRect(target, &clip);
    const SDL_Rect at{0, 0, to.w, to.h};
    SDL_SetRenderTarget(target, scratch);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderCopy(target, tex, src, &at);
    SDL_SetTextureBlendMode(tex, blend);
    SDL_SetTextureColorMod(tex, r, g, b);
    SDL_SetTextureAlphaMod(tex, a);
    SDL_SetRenderTarget(target, picture);
    SDL_RenderSetClipRect(target, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(scratch, blend);
    SDL_SetTextureColorMod(scratch, r, g, b);
    SDL_SetTextureAlphaMod(scratch, a);
    SDL_RenderCopy(target, scratch, &at, &to);
    return true;
  }

  bool EnsureScratch(int width, int height) {
    if (width > kScratchMaxSide || height > kScratchMaxSide || width * height > kScratchMaxPixels) return false;
    if (scratch && width <= scratchWidth && height <= scratchHeight) return true;
    const int w = std::max(width, scratchWidth), h = std::max(height, scratchHeight);
    if (w * h > kScratchMaxPixels) return false;
    SDL_Texture* t = SDL_CreateTexture(target, cache->PixelFormat(), SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return false;
    if (scratch) SDL_DestroyTexture(scratch);
    scratch = t;
    scratchWidth = w;
    scratchHeight = h;
    return true;
  }

  void Note(float ax, float ay, float bx, float by) {
    if (!noting) return;
    noting->Add(ax, ay, bx, by);
    ++notes;
  }

  // The screen pixels a whole-texture copy to `to` leaves as they were: its sprite's transparent
  // middle, less a margin for where a scaled copy's sampling (nearest or linear) may reach.
  void NoteHole(SDL_Texture* tex, int srcWidth, int srcHeight, SDL_Rect to) {
    const SpriteRasteriser::Result::Hole* h = cache->HoleOf(tex);
    if (!h || srcWidth <= 0 || srcHeight <= 0) return;
    const float fx = static_cast<float>(to.w) / static_cast<float>(srcWidth);
    const float fy = static_cast<float>(to.h) / static_cast<float>(srcHeight);
    const int mx = 2 + static_cast<int>(std::ceil(fx)), my = 2 + static_cast<int>(std::ceil(fy));
    *notingHole = {to.x + static_cast<int>(std::ceil(static_cast<float>(h->x0) * fx)) + mx,
                   to.y + static_cast<int>(std::ceil(static_cast<float>(h->y0) * fy)) + my,
                   to.x + static_cast<int>(std::floor(static_cast<float>(h->x1) * fx)) - mx,
                   to.y + static_cast<int>(std::floor(static_cast<float>(h->y1) * fy)) - my};
  }

  // Draws an item over the kept front and notes what it drew over (overBoxes): its box, or, for
  // one copy of a sprite with a transparent middle, the four bands round the middle (overBands).
  void DrawOver(const UIDrawItem& item) {
    PixelBox hole;
    notingHole = &hole;
    notes = 0;
    const PixelBox box = DrawNoting(item);
    notingHole = nullptr;
    if (notes != 1 || !box.Overlaps(hole)) {
      overBoxes.push_back(box);
      return;
    }
    const PixelBox h = hole.Intersect(box);
    for (const PixelBox& band : {PixelBox{box.x0, box.y0, box.x1, h.y0}, PixelBox{box.x0, h.y1, box.x1, box.y1},
                                 PixelBox{box.x0, h.y0, h.x0, h.y1}, PixelBox{h.x1, h.y0, box.x1, h.y1}})
      if (!band.Empty()) overBands.push_back(band);
  }

  static std::vector<Vec2> RectPoints(Rect r) {
    return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
  }

  static std::vector<Vec2> UvFor(const std::vector<Vec2>& pts, Rect r, Rect uvRect = {0, 0, 1, 1}) {
    std::vector<Vec2> uv;
    uv.reserve(pts.size());
    for (Vec2 p : pts) {
      const float u = r.width != 0 ? (p.x - r.x) / r.width : 0;
      const float w = r.height != 0 ? (p.y - r.y) / r.height : 0;
      uv.push_back({uvRect.x + u * uvRect.width, 1 - (uvRect.y + w * uvRect.height)});
    }
    return uv;
  }

  // No tween is scaling the object or any object above it.
  bool SizeSteady(const SceneObject* object) const {
    if (!scaling || scaling->empty()) return true;
    for (const SceneObject* o = object; o; o = o->Parent())
      if (std::binary_search(scaling->begin(), scaling->end(), o)) return false;
    return true;
  }

  // The sprite's size in pixels as the image draws it.
  Vec2 SpritePixels(const Affine2& m, const Rect& r) const {
    const Vec2 s = AxisScale(m);
    return {std::abs(r.width * s.x) * pixelsPerWorld, std::abs(r.height * s.y) * pixelsPerWorld};
  }

  void DrawImage(const Image& img) {
    const Affine2 m = img.GetSceneObject()->LocalToWorld();
    const Rect r = img.DrawRect();
    SDL_Texture* tex = nullptr;
    if (img.sprite) {
      const Vec2 px = SpritePixels(m, r);
      tex = cache->Sprite(*img.sprite, px.x, px.y, SizeSteady(img.GetSceneObject()));
      if (!tex) return;  // a sprite that will not load draws nothing rather than a white box
    }
    if (img.type != Image::Type::Filled || img.FillAmount() >= 1) {
      DrawRect(tex, m, r, img.DrawColor());
      return;
    }
    const std::vector<Vec2> pts = img.FillShape();
    DrawPolygon(tex, m, pts, UvFor(pts, r), img.DrawColor());
  }

  void DrawRawImage(const RawImage& img) {
    if (!img.HasTexture() || img.texturePath.empty()) return;
    SDL_Texture* tex = cache->Picture(img.texturePath);
    if (!tex) return;
    const Affine2 m = img.GetSceneObject()->LocalToWorld();
    DrawRect(tex, m, img.GetSceneObject()->LocalRect(), img.DrawColor(), img.uvRect);
  }

  void DrawText(const Text& text) {
    if (text.text.empty()) return;
    const Affine2 m = text.GetSceneObject()->LocalToWorld();
    const Vec2 s = AxisScale(m);
    const float pxPerLocal = s.y * pixelsPerWorld;
    if (pxPerLocal <= 0) return;
    const Rect r = text.GetSceneObject()->LocalRect();
    const int wrapPx = std::max(1, static_cast<int>(r.width * s.x * pixelsPerWorld));
    const int boxPx = static_cast<int>(r.height * pxPerLocal);
    const int align = static_cast<int>(text.alignment) % 3;  // 0 left, 1 centre, 2 right
    int sizePx = std::max(1, static_cast<int>(std::lround(text.fontSize * pxPerLocal)));
    TextureCache::TextTexture t = cache->TextLine(text.fontName, sizePx, text.text, wrapPx, align);
    // Best fit shrinks the font until the text fits its box.
    for (int i = 0; i < 12 && text.resizeTextForBestFit && t.texture && (t.height > boxPx || t.width > wrapPx) && sizePx > 6; ++i) {
      sizePx = std::max(6, sizePx * 85 / 100);
      t = cache->TextLine(text.fontName, sizePx, text.text, wrapPx, align);
    }
    if (!t.texture) return;
    const float w = t.width / (s.x * pixelsPerWorld), h = t.height / pxPerLocal;
    const int row = static_cast<int>(text.alignment) / 3;  // 0 upper, 1 middle, 2 lower
    const float x = align == 0 ? r.xMin() : align == 1 ? r.center().x - w / 2 : r.xMax() - w;
    const float y = row == 0 ? r.yMax() - h : row == 1 ? r.center().y - h / 2 : r.yMin();
    DrawRect(t.texture, m, Rect{x, y, w, h}, text.DrawColor());
  }

  void DrawParticles(const ParticleSystem& ps) {
    if (ps.particleCount() == 0) return;
    const auto& sheet = ps.textureSheetAnimation;
    SDL_Texture* tex = nullptr;
    const bool tiled = sheet.enabled && sheet.mode == ParticleSheetMode::Grid;
    for (const Particle& p : ps.GetParticles()) {
      const Vec3 c = ps.WorldPosition(p);
      const float size = ps.WorldSize(p);
      if (!tex && ps.renderer.texture) {
        const float tilePx = size * pixelsPerWorld;
        // A particle's size changes over its life: no exact-size texture for each size it passes.
        tex = cache->Sprite(*ps.renderer.texture, tilePx * (tiled ? sheet.numTilesX : 1),
                            tilePx * (tiled ? sheet.numTilesY : 1), false);
      }
      const float half = size / 2;
      const Affine2 m = Affine2::TRS(c, p.rotation, Vec3::One());
      DrawRect(tex, m, Rect{-half, -half, size, size}, p.color, ps.TileRect(p));
    }
  }

  // An image that paints every pixel of the screen: what was drawn before it cannot show.
  bool CoversScreen(const UIDrawItem& item, int width, int screenHeight) {
    if (kinds.Of(*item.graphic) != GraphicKinds::Kind::Image) return false;
    const auto* img = static_cast<const Image*>(item.graphic);
    if (item.clip || img->DrawColor().a < 1) return false;
    if (img->type == Image::Type::Filled && img->FillAmount() < 1) return false;
    const Affine2 m = img->GetSceneObject()->LocalToWorld();
    if (std::abs(m.b) > 1e-6f || std::abs(m.c) > 1e-6f) return false;
    const Rect r = img->DrawRect();
    const SDL_FPoint a = ToScreen(m.Apply({r.xMin(), r.yMax(), 0}));
    const SDL_FPoint b = ToScreen(m.Apply({r.xMax(), r.yMin(), 0}));
    if (std::min(a.x, b.x) > 0.5f || std::min(a.y, b.y) > 0.5f || std::max(a.x, b.x) < width - 0.5f ||
        std::max(a.y, b.y) < screenHeight - 0.5f)
      return false;
    if (!img->sprite) return true;
    const Vec2 px = SpritePixels(m, r);
    SDL_Texture* tex = cache->Sprite(*img->sprite, px.x, px.y, SizeSteady(img->GetSceneObject()));
    return tex && cache->IsOpaque(tex);
  }

  // The first item worth drawing: the last one that covers the screen, or the first of all.
  size_t FirstVisible(const std::vector<UIDrawItem>& items, int width, int screenHeight) {
    for (size_t i = items.size(); i-- > 0;)
      if (CoversScreen(items[i], width, screenHeight)) return i;
    return 0;
  }

  void Clear(Color bg) {
    const SDL_Color c = ToSdl(bg);
    SDL_RenderSetClipRect(target, nullptr);
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(target, c.r, c.g, c.b, 255);
    SDL_RenderClear(target);
  }

  void DrawItem(const UIDrawItem& item) {
    SetClip(item.clip);
    switch (kinds.Of(*item.graphic)) {
      case GraphicKinds::Kind::Image:
        DrawImage(*static_cast<const Image*>(item.graphic));
        break;
      case GraphicKinds::Kind::RawImage:
        DrawRawImage(*static_cast<const RawImage*>(item.graphic));
        break;
      case GraphicKinds::Kind::Text:
        DrawText(*static_cast<const Text*>(item.graphic));
        break;
      case GraphicKinds::Kind::Other:
        break;
    }
  }

  void ForgetFrontOnTarget() {
    frontOnTarget = false;
    overBoxes.clear();
    overBands.clear();
  }

  // Boxes that overlap or touch joined into one, so a region drawn over by several items (a
  // dragged piece's squares) is restored once.
  static std::vector<PixelBox> Merged(std::vector<PixelBox> boxes) {
    for (bool joined = true; joined;) {
      joined = false;
      for (size_t i = 0; i < boxes.size() && !joined; ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
          const PixelBox& a = boxes[i];
          const PixelBox& b = boxes[j];
          if (a.x0 > b.x1 || b.x0 > a.x1 || a.y0 > b.y1 || b.y0 > a.y1) continue;
          boxes[i] = a.Union(b);
          boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
          joined = true;
          break;
        }
    }
    return boxes;
  }

  // Inside each dirty rectangle: the background, then every front item (with its box in
  // `boxes`) reaching into it, in order.
  void RestoreFront(const std::vector<PixelBox>& dirty, const std::vector<UIDrawItem>& items, size_t first,
                    const std::vector<PixelBox>& boxes, Color bg) {
    const SDL_Color c = ToSdl(bg);
    for (const PixelBox& d : dirty) {
      region = d;
      const SDL_Rect r = d.ToSdl();
      SDL_RenderSetClipRect(target, &r);
      SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(target, c.r, c.g, c.b, 255);
      SDL_RenderFillRect(target, &r);
      SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
      for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].Overlaps(d)) DrawItem(items[first + i]);
    }
    region.reset();
    SDL_RenderSetClipRect(target, nullptr);
  }

  struct FrontHashes {
    uint64_t base = 0;            // the frame's size, background and scale
    std::vector<uint64_t> items;  // one per item from `first`
    size_t stable = 0;            // how many lead as at the last draw (none when the base changed)
  };
  // Hashes this draw's frame and items and remembers them for the next draw.
  FrontHashes HashFront(const std::vector<UIDrawItem>& items, size_t first, int width, int screenHeight, Color bg) {
    DrawHash baseHash;
    baseHash.Mix(width);
    baseHash.Mix(screenHeight);
    baseHash.Mix(bg);
    baseHash.Mix(pixelsPerWorld);
    FrontHashes front;
    front.base = baseHash.value;
    front.items.reserve(items.size() - first);
    for (size_t i = first; i < items.size(); ++i) front.items.push_back(ItemHash(items[i], kinds));
    front.stable = front.base == lastBase ? CommonPrefix(front.items, lastHashes) : 0;
    lastBase = front.base;
    lastHashes = front.items;
    return front;
  }

  // The front on a software target (see frontOnTarget). While it is kept and what changed, with
  // what the last draw put over it, stays under a third of the screen, those rectangles are
  // restored and a front that grew is drawn on; else the whole picture is cleared and its stable
  // front drawn. Returns how many items (from `first`) are now on the picture; the caller draws
  // the rest and notes where (overBoxes).
  size_t DrawFrontOnTarget(const std::vector<UIDrawItem>& items, size_t first, int width, int screenHeight, Color bg) {
    const FrontHashes front = HashFront(items, first, width, screenHeight, bg);
    const uint64_t base = front.base;
    const std::vector<uint64_t>& hashes = front.items;
    const size_t stable = front.stable;
    const bool kept = layerCache && frontOnTarget && layer.base == base && layer.width == width &&
                      layer.height == screenHeight && layer.hashes.size() <= hashes.size() && cache->KeepAlive(layer.used);
    if (kept && RestoreChanged(items, first, hashes, bg)) {
      if (stable > layer.hashes.size()) {
        cache->BeginUseLog();
        for (size_t i = first + layer.hashes.size(); i < first + stable; ++i) layer.boxes.push_back(DrawNoting(items[i]));
        layer.AddUsed(cache->EndUseLog());
        layer.hashes.assign(hashes.begin(), hashes.begin() + static_cast<std::ptrdiff_t>(stable));
        ++layer.rebuilds;
      }
      lastCachedItems = layer.hashes.size();
      return layer.hashes.size();
    }
    Clear(bg);
    layer.Forget();
    frontOnTarget = false;
    if (!layerCache) return 0;
    cache->BeginUseLog();
    for (size_t i = first; i < first + stable; ++i) layer.boxes.push_back(DrawNoting(items[i]));
    layer.used = cache->EndUseLog();
    SDL_RenderSetClipRect(target, nullptr);
    layer.base = base;
    layer.width = width;
    layer.height = screenHeight;
    layer.hashes.assign(hashes.begin(), hashes.begin() + static_cast<std::ptrdiff_t>(stable));
    frontOnTarget = true;
    ++layer.rebuilds;
    return stable;
  }

  // Restores what the last draw put over the front and redraws front items that changed where
  // they lay and lie; false when that would cover too much of the screen to pay.
  bool RestoreChanged(const std::vector<UIDrawItem>& items, size_t first, const std::vector<uint64_t>& hashes, Color bg) {
    std::vector<size_t> changed;
    for (size_t i = 0; i < layer.hashes.size(); ++i)
      if (layer.hashes[i] != hashes[i]) changed.push_back(i);
    if (changed.size() > kRepairMaxItems) return false;
    const PixelBox screen{0, 0, layer.width, layer.height};
    std::vector<PixelBox> boxes = layer.boxes;
    std::vector<PixelBox> dirty;
    for (const PixelBox& b : overBoxes)
      if (const PixelBox d = b.Intersect(screen); !d.Empty()) dirty.push_back(d);
    for (size_t i : changed) {
      boxes[i] = Measure(items[first + i]);
      if (const PixelBox d = layer.boxes[i].Union(boxes[i]).Intersect(screen); !d.Empty()) dirty.push_back(d);
    }
    dirty = Merged(std::move(dirty));
    const size_t joined = dirty.size();
    for (const PixelBox& b : overBands) {
      const PixelBox d = b.Intersect(screen);
      const bool inside = std::any_of(dirty.begin(), dirty.begin() + static_cast<std::ptrdiff_t>(joined),
                                      [&](const PixelBox& o) { return o.Intersect(d).Area() == d.Area(); });
      if (!d.Empty() && !inside) dirty.push_back(d);
    }
    long area = 0;
    for (const PixelBox& d : dirty) area += d.Area();
    if (area > screen.Area() / kRepairMaxShareDivisor) return false;
    cache->BeginUseLog();
    RestoreFront(dirty, items, first, boxes, bg);
    layer.AddUsed(cache->EndUseLog());
    layer.boxes = std::move(boxes);
    for (size_t i : changed) layer.hashes[i] = hashes[i];
    if (!changed.empty()) ++layer.repairs;
    return true;
  }

  // Clears the picture and draws its front: from the kept layer when that is still what the
  // items show, else directly. Returns how many items (from `first`) are now on the picture.
  //
  // The layer holds the items that did not change between the last two draws. A draw whose
  // items still begin with the layer's copies it and draws the rest. Items of the layer that
  // changed in place (a dropped piece recolours cells, a score counts up) are repaired in the
  // layer: only the rectangles they cover before and after are drawn again, with whatever lies
  // there. A larger change draws everything directly and the layer is redrawn at the next draw,
  // by which time the stable front is known again. A front that grew (the tray settled) is drawn
  // onto the layer from where it ended.
  size_t DrawFront(const std::vector<UIDrawItem>& items, size_t first, int width, int screenHeight, Color bg) {
    const FrontHashes front = HashFront(items, first, width, screenHeight, bg);
    const uint64_t base = front.base;
    const std::vector<uint64_t>& hashes = front.items;
    const size_t stable = front.stable;

    const bool wasKept = !layer.hashes.empty();
    const bool sameFrame = wasKept && layer.base == base && layer.width == width && layer.height == screenHeight &&
                           layer.hashes.size() <= hashes.size() && cache->KeepAlive(layer.used);
    bool stillValid = sameFrame && CommonPrefix(layer.hashes, hashes) == layer.hashes.size();
    if (sameFrame && !stillValid && layerCache) stillValid = Repair(items, first, hashes, bg);
    // A stale layer's picture goes at once: it is redrawn only at the next draw, and until then
    // its 8 MB (at 1080 x 1920) would sit beside whatever this draw rasterises (the first frame
    // of a new screen, where the peak of memory is).
    if (!stillValid) layer.Release();
    const bool grow = layerCache && (stillValid || !wasKept) && stable > layer.hashes.size();
    if (grow && stillValid) {
      Grow(items, first, stable, hashes);
    } else if (grow && Rebuild(items, first, stable, width, screenHeight, bg, base, hashes)) {
      // drawn into the layer
    } else if (!stillValid) {
      Clear(bg);
      return 0;
    }
    if (layer.hashes.empty()) {
      Clear(bg);
      return 0;
    }
    SDL_RenderSetClipRect(target, nullptr);
    SDL_RenderCopy(target, layer.texture, nullptr, nullptr);
    lastCachedItems = layer.hashes.size();
    return layer.hashes.size();
  }

  bool Rebuild(const std::vector<UIDrawItem>& items, size_t first, size_t count, int width, int screenHeight,
               Color bg, uint64_t base, const std::vector<uint64_t>& hashes) {
    if (!EnsureLayerTexture(width, screenHeight)) return false;
    SDL_SetRenderTarget(target, layer.texture);
    Clear(bg);
    cache->BeginUseLog();
    layer.boxes.clear();
    for (size_t i = first; i < first + count; ++i) layer.boxes.push_back(DrawNoting(items[i]));
    layer.used = cache->EndUseLog();
    SDL_RenderSetClipRect(target, nullptr);
    SDL_SetRenderTarget(target, nullptr);
    layer.base = base;
    layer.hashes.assign(hashes.begin(), hashes.begin() + static_cast<std::ptrdiff_t>(count));
    ++layer.rebuilds;
    return true;
  }

  // Draws items [layer's end, count) onto the layer: what lies under them is already there.
  void Grow(const std::vector<UIDrawItem>& items, size_t first, size_t count, const std::vector<uint64_t>& hashes) {
    SDL_SetRenderTarget(target, layer.texture);
    cache->BeginUseLog();
    for (size_t i = first + layer.hashes.size(); i < first + count; ++i) layer.boxes.push_back(DrawNoting(items[i]));
    layer.AddUsed(cache->EndUseLog());
    SDL_RenderSetClipRect(target, nullptr);
    SDL_SetRenderTarget(target, nullptr);
    layer.hashes.assign(hashes.begin(), hashes.begin() + static_cast<std::ptrdiff_t>(count));
    ++layer.rebuilds;
  }

  // Redraws, inside the rectangles that changed items of the layer cover before and after, the
  // background and every layer item reaching into them, in order. False when the change is too
  // large for that to pay (the layer is then drawn again).
  bool Repair(const std::vector<UIDrawItem>& items, size_t first, const std::vector<uint64_t>& hashes, Color bg) {
    std::vector<size_t> changed;
    for (size_t i = 0; i < layer.hashes.size(); ++i)
      if (layer.hashes[i] != hashes[i]) changed.push_back(i);
    if (changed.empty() || changed.size() > kRepairMaxItems) return false;
    std::vector<PixelBox> boxes = layer.boxes;
    std::vector<PixelBox> dirty;
    long area = 0;
    const PixelBox screen{0, 0, layer.width, layer.height};
    for (size_t i : changed) {
      boxes[i] = Measure(items[first + i]);
      const PixelBox d = layer.boxes[i].Union(boxes[i]).Intersect(screen);
      if (d.Empty()) continue;
      dirty.push_back(d);
      area += d.Area();
    }
    if (area > screen.Area() / kRepairMaxShareDivisor) return false;
    SDL_SetRenderTarget(target, layer.texture);
    cache->BeginUseLog();
    const SDL_Color c = ToSdl(bg);
    for (const PixelBox& d : dirty) {
      region = d;
      const SDL_Rect r = d.ToSdl();
      SDL_RenderSetClipRect(target, &r);
      SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(target, c.r, c.g, c.b, 255);
      SDL_RenderFillRect(target, &r);
      SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
      for (size_t i = 0; i < layer.hashes.size(); ++i)
        if (boxes[i].Overlaps(d)) DrawItem(items[first + i]);
    }
    region.reset();
    layer.AddUsed(cache->EndUseLog());
    SDL_RenderSetClipRect(target, nullptr);
    SDL_SetRenderTarget(target, nullptr);
    layer.boxes = std::move(boxes);
    for (size_t i : changed) layer.hashes[i] = hashes[i];
    ++layer.repairs;
    return true;
  }

  // A target texture the size of the screen, in the picture's own pixel format so the copy is
  // a plain one.
  bool EnsureLayerTexture(int width, int screenHeight) {
    if (layer.texture && layer.width == width && layer.height == screenHeight) return true;
    layer.Release();
    if (layerUnavailable) return false;
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (surface) format = surface->format->format;
    else if (SDL_Window* window = SDL_RenderGetWindow(target)) format = SDL_GetWindowPixelFormat(window);
    SDL_Texture* t = SDL_RenderTargetSupported(target)
                         ? SDL_CreateTexture(target, format, SDL_TEXTUREACCESS_TARGET, width, screenHeight)
                         : nullptr;
    if (!t && format != SDL_PIXELFORMAT_ARGB8888 && SDL_RenderTargetSupported(target))
      t = SDL_CreateTexture(target, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, screenHeight);
    if (!t) {
      Log::Warning(std::string("render: no cached layer, every frame is drawn whole: ") + SDL_GetError());
      layerUnavailable = true;
      return false;
    }
    // The layer is opaque: it replaces the cleared picture pixel for pixel.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    layer.texture = t;
    layer.width = width;
    layer.height = screenHeight;
    return true;
  }

  void SetClip(const std::optional<Rect>& clip) {
    if (!clip) {
      if (region) {
        const SDL_Rect r = region->ToSdl();
        SDL_RenderSetClipRect(target, &r);
      } else {
        SDL_RenderSetClipRect(target, nullptr);
      }
      return;
    }
    SDL_Rect rect = ClipRect(*clip);
    if (region) rect = region->Intersect({rect.x, rect.y, rect.x + rect.w, rect.y + rect.h}).ToSdl();
    SDL_RenderSetClipRect(target, &rect);
  }

  SDL_Rect ClipRect(const Rect& clip) const {
    const SDL_FPoint a = ToScreen({clip.xMin(), clip.yMax(), 0});
    const SDL_FPoint b = ToScreen({clip.xMax(), clip.yMin(), 0});
    return {static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
            static_cast<int>(std::ceil(b.x - a.x)), static_cast<int>(std::ceil(b.y - a.y))};
  }

  // Draws an item and answers the pixels it covered (inside its clip).
  PixelBox DrawNoting(const UIDrawItem& item) {
    PixelBox box;
    noting = &box;
    DrawItem(item);
    noting = nullptr;
    if (item.clip) {
      const SDL_Rect c = ClipRect(*item.clip);
      box = box.Intersect({c.x, c.y, c.x + c.w, c.y + c.h});
    }
    return box;
  }

  PixelBox Measure(const UIDrawItem& item) {
    measuring = true;
    const PixelBox box = DrawNoting(item);
    measuring = false;
    return box;
  }
};

SdlRenderBackend::SdlRenderBackend(std::string assetRoot) : impl_(std::make_unique<Impl>(std::move(assetRoot))) {
  if (!TTF_WasInit() && TTF_Init() != 0) Log::Error(std::string("render: fonts unavailable: ") + TTF_GetError());
  IMG_Init(IMG_INIT_PNG);
}

SdlRenderBackend::~SdlRenderBackend() { impl_.reset(); }

void SdlRenderBackend::AttachTarget(SDL_Renderer* target) { impl_->UseTarget(target); }

bool SdlRenderBackend::HasTarget() const { return impl_->target != nullptr; }

bool SdlRenderBackend::CreateOffscreen(int width, int height) {
  // In a desktop window's channel order, so screenshots and pixel tests take the window's paths.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    Log::Error(std::string("render: no off-screen surface: ") + SDL_GetError());
    return false;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  if (!r) {
    Log::Error(std::string("render: no software renderer: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return false;
  }
  impl_->ReleaseTextures();  // they belong to the renderer about to go
  if (impl_->ownedRenderer) SDL_DestroyRenderer(impl_->ownedRenderer);
  if (impl_->surface) SDL_FreeSurface(impl_->surface);
  impl_->surface = surface;
  impl_->ownedRenderer = r;
  impl_->UseTarget(r);
  return true;
}

void SdlRenderBackend::SetLayerCache(bool on) {
  impl_->layerCache = on;
  if (!on) {
    impl_->layer.Release();
    impl_->ForgetFrontOnTarget();
  }
}

void SdlRenderBackend::Invalidate() { impl_->ForgetFrontOnTarget(); }

DrawStats SdlRenderBackend::LastDrawStats() const {
  return {.drawnItems = impl_->lastHashes.size(), .cachedItems = impl_->lastCachedItems,
          .layerRebuilds = impl_->layer.rebuilds, .layerRepairs = impl_->layer.repairs, .presentMilliseconds = impl_->lastPresentMs,
          .preparedSprites = impl_->cache ? impl_->cache->PreparedTaken() : 0};
}

void SdlRenderBackend::Prepare(const RenderScene& scene) {
  Impl& d = *impl_;
  if (!d.target || !scene.camera) return;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(d.target, &w, &h);
  d.height = h;
  d.camera = scene.camera;
  d.pixelsPerWorld = 1.f / d.camera->WorldUnitsPerPixel();
  d.scaling = &scene.scaling;
  for (const UIDrawItem& item : scene.items) {
    if (d.kinds.Of(*item.graphic) != GraphicKinds::Kind::Image) continue;
    const auto* img = static_cast<const Image*>(item.graphic);
    if (!img->sprite) continue;
    const Vec2 px = d.SpritePixels(img->GetSceneObject()->LocalToWorld(), img->DrawRect());
    d.cache->Prepare(*img->sprite, px.x, px.y, d.SizeSteady(img->GetSceneObject()));
  }
  d.scaling = nullptr;
}

void SdlRenderBackend::Draw(const RenderScene& scene) {
  Impl& d = *impl_;
  if (!d.target) return;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(d.target, &w, &h);
  d.height = h;
  d.camera = scene.camera;
  d.scaling = &scene.scaling;
  d.lastCachedItems = 0;
  if (d.camera) {
    d.pixelsPerWorld = 1.f / d.camera->WorldUnitsPerPixel();
    const size_t first = d.FirstVisible(scene.items, w, h);
    if (d.software) {
      const size_t front = d.DrawFrontOnTarget(scene.items, first, w, h, scene.background);
      d.overBoxes.clear();
      d.overBands.clear();
      for (size_t i = first + front; i < scene.items.size(); ++i) d.DrawOver(scene.items[i]);
      d.SetClip(std::nullopt);
      for (const ParticleSystem* ps : scene.particles) {
        PixelBox box;
        d.noting = &box;
        d.DrawParticles(*ps);
        d.noting = nullptr;
        d.overBoxes.push_back(box);
      }
    } else {
      const size_t cached = d.DrawFront(scene.items, first, w, h, scene.background);
      for (size_t i = first + cached; i < scene.items.size(); ++i) d.DrawItem(scene.items[i]);
      d.SetClip(std::nullopt);
      for (const ParticleSystem* ps : scene.particles) d.DrawParticles(*ps);
    }
  } else {
    d.Clear(scene.background);
    d.layer.Forget();
    d.ForgetFrontOnTarget();
  }
  const auto presentStart = std::chrono::steady_clock::now();
  if (!d.surface) SDL_RenderPresent(d.target);
  d.lastPresentMs =
      std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - presentStart).count();
  d.cache->EndFrame();
  d.scaling = nullptr;
}

bool SdlRenderBackend::ReadPixel(int x, int y, Color* out) const {
  SDL_Surface* s = impl_->surface;
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return false;
  const Uint32 pixel = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4);
  Uint8 r, g, b, a;
  SDL_GetRGBA(pixel, s->format, &r, &g, &b, &a);
  *out = Color::FromBytes(r, g, b, a);
  return true;
}

bool SdlRenderBackend::SavePng(const std::string& path) const {
  SDL_Surface* s = impl_->surface;
  SDL_Surface* shot = s;
  if (!s && impl_->target) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->target, &w, &h);
    shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot || SDL_RenderReadPixels(impl_->target, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0) {
      if (shot) SDL_FreeSurface(shot);
      return false;
    }
  }
  if (!shot) return false;
  std::error_code ec;
  const auto dir = std::filesystem::path(path).parent_path();
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  const bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) Log::Error("render: cannot write " + path + ": " + IMG_GetError());
  if (shot != s) SDL_FreeSurface(shot);
  return ok;
}

std::unique_ptr<RenderBackend> MakeRenderBackend(Engine& engine) {
  return std::make_unique<SdlRenderBackend>(engine.GetResources().Root());
}

}  // namespace engine
