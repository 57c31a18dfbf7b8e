#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/http/HttpBackend.h"

struct emscripten_fetch_t;

namespace engine {

// The browser's network client: every request is a fetch the page runs while the game's frames
// go on; its answer arrives in a later turn of the page's event loop, on the main thread. A page
// may only read answers from its own origin unless the server allows others (CORS), which the
// browser enforces. file URLs read the page's own file system (the assets packed with the game).
class FetchHttpBackend final : public HttpBackend {
 public:
  FetchHttpBackend() = default;
  ~FetchHttpBackend() override;
  FetchHttpBackend(const FetchHttpBackend&) = delete;
  FetchHttpBackend& operator=(const FetchHttpBackend&) = delete;

  void Bind(Finished finished) override { finished_ = std::move(finished); }
  void Submit(std::uint64_t id, HttpRequest request) override;

 private:
  struct Transfer;

  void ReadFile(std::uint64_t id, const HttpRequest& request);
  static void OnDone(emscripten_fetch_t* fetch);

  Finished finished_;
  std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> running_;
};

}  // namespace engine
