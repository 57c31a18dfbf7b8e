#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>

struct SDL_Surface;

namespace engine {

// Turns sprite files into pixels: at once on the calling thread, or ahead of time on a thread of
// its own for a screen about to open (rasterising a full-screen SVG takes tens of milliseconds,
// which the screen's first frame would otherwise spend). A result waits, keyed as the texture it
// becomes, until the main thread takes it when it first draws that sprite, waiting for it if it
// is not ready yet, so what is drawn never depends on the worker's timing.
class SpriteRasteriser {
 public:
  struct Job {
    std::string path;
    int width = 0, height = 0;  // an SVG's size in pixels; other pictures load at their own
    bool svg = false;
    uint32_t format = 0;  // the channel order wanted (SDL_PixelFormatEnum); the other one is swapped
  };
  struct Result {
    SDL_Surface* surface = nullptr;  // the caller's to free
    bool opaque = false;             // large and without a pixel short of full alpha
    // Large with a see-through middle (a frame, a ring): a rectangle of fully transparent
    // pixels round its centre, [x0, x1) x [y0, y1); empty when there is none worth knowing.
    struct Hole {
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      bool Empty() const { return x1 <= x0 || y1 <= y0; }
    } hole;
    bool inFormat = false;           // its bytes are in the job's channel order (perhaps swapped)
    std::string error;               // why there is no surface
  };

  // On any thread.
  static Result Rasterise(const Job& job);

  SpriteRasteriser() = default;
  // Waits for the job under way; frees every result nobody took.
  ~SpriteRasteriser();
  SpriteRasteriser(const SpriteRasteriser&) = delete;
  SpriteRasteriser& operator=(const SpriteRasteriser&) = delete;

  // Queues the job unless one of that key is queued or waiting already.
  void Start(const std::string& key, Job job);
  bool Has(const std::string& key) const;
  // The result of that key's job, waiting for it; none when no job of that key was started.
  std::optional<Result> Take(const std::string& key);
  // A finished job's key and result, if there is one, without waiting.
  std::optional<std::pair<std::string, Result>> TakeReady();
  int Untaken() const;

 private:
  struct Entry {
    Job job;
    bool done = false;
    Result result;
  };
  void Work();

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::unordered_map<std::string, Entry> entries_;
  std::deque<std::string> queue_;
  bool stopping_ = false;
  std::thread thread_;  // started with the first job
};

}  // namespace engine
