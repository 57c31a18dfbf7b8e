#include "engine/render/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/resources/Sprite.h"

namespace engine {
namespace {
constexpr int64_t kKeepFrames = 600;  // ten seconds at 60 frames per second
constexpr int64_t kKeepPreparedFrames = 20 * kKeepFrames;
constexpr int kMaxTexture = 2048;

constexpr float kWholePixel = 0.01f;
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::string assetRoot, uint32_t pixelFormat)
    : renderer_(renderer), assetRoot_(std::move(assetRoot)), pixelFormat_(pixelFormat) {}

// A texture of the surface's pixels in the cache's format; takes the surface. `inFormat`: its
// bytes are in that order already (the rasteriser swapped red and blue in place).
SDL_Texture* TextureCache::Upload(SDL_Surface* s, bool inFormat) const {
  if (!s) return nullptr;
  if (!inFormat && s->format->format != pixelFormat_) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, pixelFormat_, 0);
    SDL_FreeSurface(s);
    s = converted;
    if (!s) return nullptr;
  }
  SDL_Texture* t = SDL_CreateTexture(renderer_, pixelFormat_, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
  if (t && SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch) != 0) {
    SDL_DestroyTexture(t);
    t = nullptr;
  }
  SDL_FreeSurface(s);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  return t;
}

TextureCache::~TextureCache() {
  for (auto* map : {&sprites_, &pictures_, &texts_})
    for (auto& [_, e] : *map) SDL_DestroyTexture(e.texture);
  for (auto& [_, f] : fonts_) TTF_CloseFont(f);
}

int TextureCache::Bucket(float pixels) {
  // Steps of a quarter: a drawn size is never more than 25% under its texture, and a scale
  // punch of a few percent keeps the same texture.
  int b = 32;
  while (b < pixels && b < kMaxTexture) b = std::min(kMaxTexture, b + std::max(8, b / 4));
  return b;
}

TextureCache::Entry* TextureCache::Touch(std::unordered_map<std::string, Entry>& map, const std::string& key) {
  auto it = map.find(key);
  if (it == map.end()) return nullptr;
  it->second.lastUsed = frame_;
  if (it->second.prepared) {
    it->second.prepared = false;
    ++preparedTaken_;
  }
  Used(it->second.texture);
  return &it->second;
}

void TextureCache::Add(std::unordered_map<std::string, Entry>& map, const std::string& key, Entry entry) {
  Entry& stored = map[key] = entry;
  byTexture_[entry.texture] = &stored;
  Used(entry.texture);
}

SDL_Texture* TextureCache::Used(SDL_Texture* texture) {
  if (logging_ && texture) useLog_.push_back(texture);
  return texture;
}

void TextureCache::BeginUseLog() {
  useLog_.clear();
  logging_ = true;
}

std::vector<SDL_Texture*> TextureCache::EndUseLog() {
  logging_ = false;
  std::sort(useLog_.begin(), useLog_.end());
  useLog_.erase(std::unique(useLog_.begin(), useLog_.end()), useLog_.end());
  return std::move(useLog_);
}

bool TextureCache::KeepAlive(const std::vector<SDL_Texture*>& textures) {
  for (SDL_Texture* t : textures) {
    auto it = byTexture_.find(t);
    if (it == byTexture_.end()) return false;
    it->second->lastUsed = frame_;
  }
  return true;
}

// The texture a draw of about pixelWidth x pixelHeight takes. A sprite drawn at a whole number
// of pixels each way (a steady layout: a scale punch or a pulse passes through fractions, and a
// tweened size is never steady) gets a texture of exactly that size: the software renderer then
// copies it unscaled, where a scaled blended copy goes through a temporary surface and costs
// several times more. Other draws take a size bucket's texture. The choice rests on this draw
// and the scene's state, so every renderer makes the same one.
TextureCache::Raster TextureCache::Plan(const engine::Sprite& sprite, float pixelWidth, float pixelHeight,
                                        bool steady) const {
  Raster plan;
  plan.job.path = sprite.path;
  plan.job.format = pixelFormat_;
  plan.job.svg = sprite.path.ends_with(".svg");
  if (!plan.job.svg) {
    plan.key = sprite.path + "@0";
    return plan;
  }
  const int w = static_cast<int>(std::lround(pixelWidth)), h = static_cast<int>(std::lround(pixelHeight));
  if (steady && std::abs(pixelWidth - w) <= kWholePixel && std::abs(pixelHeight - h) <= kWholePixel && w >= 1 &&
      h >= 1 && w <= kMaxTexture && h <= kMaxTexture) {
    plan.key = sprite.path + "=" + std::to_string(w) + "x" + std::to_string(h);
    plan.job.width = w;
    plan.job.height = h;
    plan.exact = true;
    return plan;
  }
  const float aspect = sprite.size.y > 0 ? sprite.size.x / sprite.size.y : 1;
  // The bucket is chosen on the longer side of the sprite as drawn.
  const float longest = std::max(pixelWidth, pixelHeight * aspect) * (aspect >= 1 ? 1 : 1 / aspect);
  const int bucket = Bucket(std::max(1.f, longest));
  plan.key = sprite.path + "@" + std::to_string(bucket);
  plan.job.width = aspect >= 1 ? bucket : std::max(1, static_cast<int>(std::lround(bucket * aspect)));
  plan.job.height = aspect >= 1 ? std::max(1, static_cast<int>(std::lround(bucket / aspect))) : bucket;
  return plan;
}

SDL_Texture* TextureCache::Sprite(const engine::Sprite& sprite, float pixelWidth, float pixelHeight, bool steady) {
  Raster plan = Plan(sprite, pixelWidth, pixelHeight, steady);
  if (Entry* e = Touch(sprites_, plan.key)) return e->texture;
  if (failed_.count(sprite.path)) return nullptr;
  std::string error;
  if (SDL_Texture* t = Make(plan, error)) return t;
  if (plan.exact) {  // the bucketed texture stands in
    plan = Plan(sprite, pixelWidth, pixelHeight, false);
    if (Entry* e = Touch(sprites_, plan.key)) return e->texture;
    if (SDL_Texture* t = Make(plan, error)) return t;
  }
  Log::Error("render: cannot load sprite " + sprite.path + ": " + error);
  failed_[sprite.path] = true;
  return nullptr;
}

void TextureCache::Prepare(const engine::Sprite& sprite, float pixelWidth, float pixelHeight, bool steady) {
  const Raster plan = Plan(sprite, pixelWidth, pixelHeight, steady);
  if (sprites_.count(plan.key) || failed_.count(sprite.path)) return;
  rasteriser_.Start(plan.key, plan.job);
}

// The plan's texture from the rasteriser's result when it was prepared, else rasterised now.
SDL_Texture* TextureCache::Make(const Raster& plan, std::string& error) {
  std::optional<SpriteRasteriser::Result> prepared = rasteriser_.Take(plan.key);
  if (prepared) ++preparedTaken_;
  return Adopt(plan.key, prepared ? std::move(*prepared) : SpriteRasteriser::Rasterise(plan.job), error, false);
}

SDL_Texture* TextureCache::Adopt(const std::string& key, SpriteRasteriser::Result r, std::string& error, bool prepared) {
  if (!r.surface) {
    error = r.error;
    return nullptr;
  }
  const int w = r.surface->w, h = r.surface->h;
  SDL_Texture* t = Upload(r.surface, r.inFormat);
  if (!t) {
    error = SDL_GetError();
    return nullptr;
  }
  if (r.opaque) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    opaque_[t] = true;
  }
  if (!r.hole.Empty()) holes_[t] = r.hole;
  Add(sprites_, key, {t, w, h, frame_, prepared});
  return t;
}

// A prepared sprite becomes its texture between frames, as soon as it is ready: its pixels then
// do not wait beside the texture the first draw would make of them (at 1080 x 1920 the
// background alone is 8 MB each).
void TextureCache::AdoptOnePrepared() {
  std::optional<std::pair<std::string, SpriteRasteriser::Result>> ready = rasteriser_.TakeReady();
  if (!ready) return;
  if (sprites_.count(ready->first)) {
    if (ready->second.surface) SDL_FreeSurface(ready->second.surface);
    return;
  }
  std::string error;
  Adopt(ready->first, std::move(ready->second), error, true);  // a failure is logged when it is drawn
}

SDL_Texture* TextureCache::Picture(const std::string& path) {
  if (Entry* e = Touch(pictures_, path)) return e->texture;
  if (failed_.count(path)) return nullptr;
  SDL_Texture* t = Upload(IMG_Load(path.c_str()), false);
  if (!t) {
    Log::Error("render: cannot load picture " + path + ": " + IMG_GetError());
    failed_[path] = true;
    return nullptr;
  }
  Add(pictures_, path, {t, 0, 0, frame_});
  return t;
}

std::string TextureCache::FontPath(const std::string& fontName) const {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(assetRoot_) / "Fonts";
  if (!fontName.empty()) return (dir / (fontName + ".ttf")).string();
  // The app's default font: the bold cut of the shipped family reads best at small sizes.
  std::error_code ec;
  std::string first;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with(".ttf")) continue;
    if (name.find("Bold") != std::string::npos) return entry.path().string();
    if (first.empty()) first = entry.path().string();
  }
  return first;
}

TTF_Font* TextureCache::Font(const std::string& fontName, int sizePx) {
  const std::string key = fontName + "#" + std::to_string(sizePx);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const std::string path = FontPath(fontName);
  TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), sizePx);
  if (!f && !failed_.count("font:" + fontName)) {
    Log::Error("render: cannot open font \"" + fontName + "\" (" + path + "): " + TTF_GetError());
    failed_["font:" + fontName] = true;
  }
  fonts_[key] = f;
  return f;
}

TextureCache::TextTexture TextureCache::TextLine(const std::string& fontName, int sizePx, const std::string& text,
                                                 int wrapPx, int align) {
  sizePx = std::clamp(sizePx, 1, 512);
  const std::string key = fontName + "#" + std::to_string(sizePx) + "#" + std::to_string(wrapPx) + "#" +
                          std::to_string(align) + "#" + text;
  if (Entry* e = Touch(texts_, key)) return {e->texture, e->width, e->height};
  TTF_Font* font = Font(fontName, sizePx);
  if (!font) return {};
  TTF_SetFontWrappedAlign(font, align == 0 ? TTF_WRAPPED_ALIGN_LEFT : align == 1 ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_RIGHT);
  int oneLine = 0;
  TTF_SizeUTF8(font, text.c_str(), &oneLine, nullptr);
  const bool wrap = oneLine > wrapPx || text.find('\n') != std::string::npos;
  SDL_Surface* s = wrap ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255}, static_cast<Uint32>(wrapPx))
                        : TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255});
  if (!s) return {};
  const int w = s->w, h = s->h;
  SDL_Texture* t = Upload(s, false);
  if (!t) return {};
  Add(texts_, key, {t, w, h, frame_});
  return {t, w, h};
}

void TextureCache::EndFrame() {
  ++frame_;
  AdoptOnePrepared();
  if (frame_ % 120 != 0) return;
  for (auto* map : {&sprites_, &texts_}) {
    for (auto it = map->begin(); it != map->end();) {
      // A prepared sprite waits longer for its screen: a loading screen may run for many frames.
      const int64_t keep = it->second.prepared ? kKeepPreparedFrames : kKeepFrames;
      if (frame_ - it->second.lastUsed > keep) {
        opaque_.erase(it->second.texture);
        holes_.erase(it->second.texture);
        byTexture_.erase(it->second.texture);
        SDL_DestroyTexture(it->second.texture);
        it = map->erase(it);
      } else {
        ++it;
      }
    }
  }
}

}  // namespace engine
