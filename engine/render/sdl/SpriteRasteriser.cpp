#include "engine/render/sdl/SpriteRasteriser.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

namespace engine {
namespace {

constexpr int kOpaqueCheckMinSide = 256;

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

// A hole is noted only when it saves at least this share of the sprite's pixels.
constexpr long kHoleMinShareDivisor = 4;

// The transparent rectangle round the centre of a frame-like sprite: the widest cross of
// transparent pixels through the centre, shrunk evenly until nothing inside it shows (a summed
// table of the pixels that show answers each try at once). A sprite drawn over the kept front
// then needs only the pixels round its hole restored (a breathing frame round the board would
// otherwise restore the whole board under it every frame).
SpriteRasteriser::Result::Hole TransparentMiddle(SDL_Surface* s) {
  SpriteRasteriser::Result::Hole none;
  if (!s || s->w < kOpaqueCheckMinSide || s->h < kOpaqueCheckMinSide || !s->format->Amask ||
      s->format->BytesPerPixel != 4)
    return none;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return none;
  const Uint32 amask = s->format->Amask;
  const int w = s->w, h = s->h;
  auto shows = [&](int x, int y) {
    return (reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] & amask) != 0;
  };
  const int cx = w / 2, cy = h / 2;
  SpriteRasteriser::Result::Hole cross{cx, cy, cx, cy};
  if (!shows(cx, cy)) {
    while (cross.x0 > 0 && !shows(cross.x0 - 1, cy)) --cross.x0;
    while (cross.x1 < w && !shows(cross.x1, cy)) ++cross.x1;
    while (cross.y0 > 0 && !shows(cx, cross.y0 - 1)) --cross.y0;
    while (cross.y1 < h && !shows(cx, cross.y1)) ++cross.y1;
  }
  const long minArea = static_cast<long>(w) * h / kHoleMinShareDivisor;
  if (static_cast<long>(cross.x1 - cross.x0) * (cross.y1 - cross.y0) < minArea) {
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return none;
  }
  std::vector<int> table(static_cast<size_t>(w + 1) * (h + 1), 0);
  auto at = [&](int x, int y) -> int& { return table[static_cast<size_t>(y) * (w + 1) + x]; };
  for (int y = 0; y < h; ++y)
    for (int x = 0, row = 0; x < w; ++x) {
      row += shows(x, y) ? 1 : 0;
      at(x + 1, y + 1) = at(x + 1, y) + row;
    }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  for (SpriteRasteriser::Result::Hole r = cross;; ++r.x0, ++r.y0, --r.x1, --r.y1) {
    if (static_cast<long>(r.x1 - r.x0) * (r.y1 - r.y0) < minArea) return none;
    if (at(r.x1, r.y1) - at(r.x0, r.y1) - at(r.x1, r.y0) + at(r.x0, r.y0) == 0) return r;
  }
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

SpriteRasteriser::Result SpriteRasteriser::Rasterise(const Job& job) {
  Result r;
  if (job.svg) {
    if (SDL_RWops* rw = SDL_RWFromFile(job.path.c_str(), "rb")) {
      r.surface = IMG_LoadSizedSVG_RW(rw, job.width, job.height);
      SDL_RWclose(rw);
    }
  } else {
    r.surface = IMG_Load(job.path.c_str());
  }
  if (!r.surface) {
    r.error = IMG_GetError();
    return r;
  }
  r.opaque = FullyOpaque(r.surface);
  if (!r.opaque) r.hole = TransparentMiddle(r.surface);
  r.inFormat = r.surface->format->format == job.format || SwapRedAndBlue(r.surface, job.format);
  return r;
}

SpriteRasteriser::~SpriteRasteriser() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
  for (auto& [_, e] : entries_)
    if (e.result.surface) SDL_FreeSurface(e.result.surface);
}

void SpriteRasteriser::Start(const std::string& key, Job job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (entries_.count(key)) return;
    entries_[key].job = std::move(job);
    queue_.push_back(key);
    if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
  }
  changed_.notify_all();
}

bool SpriteRasteriser::Has(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return entries_.count(key) != 0;
}

std::optional<SpriteRasteriser::Result> SpriteRasteriser::Take(const std::string& key) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  changed_.wait(lock, [&] { return it->second.done; });
  Result r = std::move(it->second.result);
  entries_.erase(it);
  return r;
}

std::optional<std::pair<std::string, SpriteRasteriser::Result>> SpriteRasteriser::TakeReady() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->second.done) {
      std::pair<std::string, Result> taken{it->first, std::move(it->second.result)};
      entries_.erase(it);
      return taken;
    }
  return std::nullopt;
}

int SpriteRasteriser::Untaken() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(entries_.size());
}

void SpriteRasteriser::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    const std::string key = queue_.front();
    queue_.pop_front();
    const Job job = entries_[key].job;
    lock.unlock();
    Result r = Rasterise(job);
    lock.lock();
    Entry& e = entries_[key];
    e.result = std::move(r);
    e.done = true;
    changed_.notify_all();
  }
}

}  // namespace engine
