#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/sdl/SpriteRasteriser.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

struct Sprite;

// Textures of one SDL renderer: sprites rasterised at a size bucket near the drawn size,
// pictures loaded from files, and rendered texts. Entries unused for a few seconds of frames are
// released, so a long session does not grow.
//
// Every texture is made in `pixelFormat` (an SDL_PixelFormatEnum), which the renderer passes as
// its target's own channel order with alpha: the software renderer then blends a copy with its
// vectorised blitter instead of swapping red and blue pixel by pixel.
class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, std::string assetRoot, uint32_t pixelFormat);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The sprite rasterised for a draw of about pixelWidth x pixelHeight; none when it cannot load.
  // A draw at a whole number of pixels gets a texture of exactly that size unless `steady` is
  // false (a size that changes from frame to frame takes a size bucket's texture).
  SDL_Texture* Sprite(const engine::Sprite& sprite, float pixelWidth, float pixelHeight, bool steady = true);
  // Starts rasterising, on the rasteriser's thread, the texture Sprite would make for that draw
  // (a screen about to open); Sprite takes it from there.
  void Prepare(const engine::Sprite& sprite, float pixelWidth, float pixelHeight, bool steady = true);
  // How many sprites were drawn from prepared pixels; how many prepared ones wait.
  int PreparedTaken() const { return preparedTaken_; }
  int PreparedWaiting() const { return rasteriser_.Untaken(); }
  // A picture file (PNG, JPEG, SVG) at its natural size.
  SDL_Texture* Picture(const std::string& path);

  struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  // `align`: 0 left, 1 centre, 2 right (for wrapped lines).
  TextTexture TextLine(const std::string& fontName, int sizePx, const std::string& text, int wrapPx, int align);

  uint32_t PixelFormat() const { return pixelFormat_; }

  // A texture with no pixel short of full alpha (known for large sprites only, which are the
  // ones that can hide what lies under them).
  bool IsOpaque(SDL_Texture* texture) const { return opaque_.count(texture) != 0; }
  // The fully transparent rectangle round a large sprite's centre, in its texture's pixels
  // (see SpriteRasteriser::Result::hole); null when it has none.
  const SpriteRasteriser::Result::Hole* HoleOf(SDL_Texture* texture) const {
    const auto it = holes_.find(texture);
    return it == holes_.end() ? nullptr : &it->second;
  }

  // While a log is open, every texture handed out is noted, so a picture made from them (the
  // renderer's cached layer) can keep them alive and learn when one is gone.
  void BeginUseLog();
  std::vector<SDL_Texture*> EndUseLog();
  // Marks the textures used this frame; false when one of them has been released.
  bool KeepAlive(const std::vector<SDL_Texture*>& textures);

  void EndFrame();

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int64_t lastUsed = 0;
    bool prepared = false;  // made ahead of its first draw, not drawn yet
  };
  // What a sprite's draw rasterises, and the key of its texture.
  struct Raster {
    std::string key;
    SpriteRasteriser::Job job;
    bool exact = false;  // at the drawn size, not a bucket's
  };
  static int Bucket(float pixels);
  Raster Plan(const engine::Sprite& sprite, float pixelWidth, float pixelHeight, bool steady) const;
  SDL_Texture* Make(const Raster& plan, std::string& error);
  SDL_Texture* Adopt(const std::string& key, SpriteRasteriser::Result r, std::string& error, bool prepared);
  void AdoptOnePrepared();
  TTF_Font* Font(const std::string& fontName, int sizePx);
  std::string FontPath(const std::string& fontName) const;
  Entry* Touch(std::unordered_map<std::string, Entry>& map, const std::string& key);
  void Add(std::unordered_map<std::string, Entry>& map, const std::string& key, Entry entry);
  SDL_Texture* Used(SDL_Texture* texture);

  SDL_Texture* Upload(SDL_Surface* surface, bool inFormat) const;

  SDL_Renderer* renderer_;
  std::string assetRoot_;
  uint32_t pixelFormat_;
  std::unordered_map<std::string, Entry> sprites_, pictures_, texts_;
  std::unordered_map<std::string, TTF_Font*> fonts_;
  std::unordered_map<std::string, bool> failed_;  // logged once
  std::unordered_map<SDL_Texture*, bool> opaque_;
  std::unordered_map<SDL_Texture*, SpriteRasteriser::Result::Hole> holes_;
  std::unordered_map<SDL_Texture*, Entry*> byTexture_;
  bool logging_ = false;
  std::vector<SDL_Texture*> useLog_;
  int64_t frame_ = 0;
  int preparedTaken_ = 0;
  SpriteRasteriser rasteriser_;
};

}  // namespace engine
