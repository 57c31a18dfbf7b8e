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
constexpr int kMaxTexture = 2048;

constexpr int kOpaqueCheckMinSide = 256;
constexpr float kWholePixel = 0.01f;

// Every pixel at full alpha. Such a texture is drawn without blending (much cheaper on the
// software renderer), and a screen-filling one hides everything drawn before it.
bool FullyOpaque(SDL_Surface* s) {
  if (!s || s->w < kOpaqueCheckMinSide || s->h < kOpaqueCheckMinSide || !s->format->Amask) return false;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  bool opaque = s->format->BytesPerPixel == 4;
  const Uint32 amask = s->format->Amask;
  for (int y = 0; opaque && y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & amask) != amask) {
        opaque = false;
        break;
      }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return opaque;
}

// Red and blue swapped in place: ABGR8888 and ARGB8888 differ in nothing else. A full-screen
// sprite is 8 MB; a converted copy beside it would raise the peak of memory by as much.
bool SwapRedAndBlue(SDL_Surface* s, Uint32 to) {
  const Uint32 from = s->format->format;
  const bool swap = (from == SDL_PIXELFORMAT_ABGR8888 && to == SDL_PIXELFORMAT_ARGB8888) ||
                    (from == SDL_PIXELFORMAT_ARGB8888 && to == SDL_PIXELFORMAT_ABGR8888);
  if (!swap || SDL_MUSTLOCK(s)) return false;
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const Uint32 p = row[x];
      row[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
    }
  }
  return true;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::string assetRoot, uint32_t pixelFormat)
    : renderer_(renderer), assetRoot_(std::move(assetRoot)), pixelFormat_(pixelFormat) {}

// A texture of the surface's pixels in the cache's format; takes the surface.
SDL_Texture* TextureCache::Upload(SDL_Surface* s) const {
  if (!s) return nullptr;
  if (s->format->format != pixelFormat_ && !SwapRedAndBlue(s, pixelFormat_)) {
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

SDL_Texture* TextureCache::Sprite(const engine::Sprite& sprite, float pixelWidth, float pixelHeight) {
  const bool svg = sprite.path.ends_with(".svg");
  const float aspect = sprite.size.y > 0 ? sprite.size.x / sprite.size.y : 1;
  // The bucket is chosen on the longer side of the sprite as drawn.
  const float longest = std::max(pixelWidth, pixelHeight * aspect) * (aspect >= 1 ? 1 : 1 / aspect);
  const int bucket = svg ? Bucket(std::max(1.f, longest)) : 0;
  if (svg) {
    if (SDL_Texture* exact = SteadySprite(sprite, pixelWidth, pixelHeight)) return exact;
  }
  const std::string key = sprite.path + "@" + std::to_string(bucket);
  if (Entry* e = Touch(sprites_, key)) return e->texture;
  if (failed_.count(sprite.path)) return nullptr;

  SDL_Surface* surface = nullptr;
  if (svg) {
    int w = aspect >= 1 ? bucket : std::max(1, static_cast<int>(std::lround(bucket * aspect)));
    int h = aspect >= 1 ? std::max(1, static_cast<int>(std::lround(bucket / aspect))) : bucket;
    if (SDL_RWops* rw = SDL_RWFromFile(sprite.path.c_str(), "rb")) {
      surface = IMG_LoadSizedSVG_RW(rw, w, h);
      SDL_RWclose(rw);
    }
  } else {
    surface = IMG_Load(sprite.path.c_str());
  }
  const bool opaque = FullyOpaque(surface);
  SDL_Texture* t = Upload(surface);
  if (t && opaque) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    opaque_[t] = true;
  }
  if (!t) {
    Log::Error("render: cannot load sprite " + sprite.path + ": " + IMG_GetError());
    failed_[sprite.path] = true;
    return nullptr;
  }
  int w = 0, h = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  Add(sprites_, key, {t, w, h, frame_});
  return t;
}

// A sprite drawn at a whole number of pixels each way (a steady layout: a scale punch or a pulse
// passes through fractions) gets a texture of exactly that size: the software renderer then
// copies it unscaled, where a scaled blended copy goes through a temporary surface and costs
// several times more. The choice rests on this draw alone, so every renderer makes the same one.
SDL_Texture* TextureCache::SteadySprite(const engine::Sprite& sprite, float pixelWidth, float pixelHeight) {
  const int w = static_cast<int>(std::lround(pixelWidth)), h = static_cast<int>(std::lround(pixelHeight));
  if (std::abs(pixelWidth - w) > kWholePixel || std::abs(pixelHeight - h) > kWholePixel) return nullptr;
  if (w < 1 || h < 1 || w > kMaxTexture || h > kMaxTexture) return nullptr;
  const std::string key = sprite.path + "=" + std::to_string(w) + "x" + std::to_string(h);
  if (Entry* e = Touch(sprites_, key)) return e->texture;
  if (failed_.count(sprite.path)) return nullptr;
  SDL_Surface* surface = nullptr;
  if (SDL_RWops* rw = SDL_RWFromFile(sprite.path.c_str(), "rb")) {
    surface = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
  }
  if (!surface) return nullptr;  // the bucketed texture stands in
  const bool opaque = FullyOpaque(surface);
  const int sw = surface->w, sh = surface->h;
  SDL_Texture* t = Upload(surface);
  if (!t) return nullptr;
  if (opaque) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    opaque_[t] = true;
  }
  Add(sprites_, key, {t, sw, sh, frame_});
  return t;
}

SDL_Texture* TextureCache::Picture(const std::string& path) {
  if (Entry* e = Touch(pictures_, path)) return e->texture;
  if (failed_.count(path)) return nullptr;
  SDL_Texture* t = Upload(IMG_Load(path.c_str()));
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
  SDL_Texture* t = Upload(s);
  if (!t) return {};
  Add(texts_, key, {t, w, h, frame_});
  return {t, w, h};
}

void TextureCache::EndFrame() {
  ++frame_;
  if (frame_ % 120 != 0) return;
  for (auto* map : {&sprites_, &texts_}) {
    for (auto it = map->begin(); it != map->end();) {
      if (frame_ - it->second.lastUsed > kKeepFrames) {
        opaque_.erase(it->second.texture);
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
