#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/http/HttpRequest.h"

namespace engine {

// What Http needs from a network client: libcurl on a worker thread on the desktop, the
// browser's fetch on the web. Http owns the ids, the scheme check, the responder and the
// delivery on the main thread; a backend only moves bytes.
class HttpBackend {
 public:
  // Takes a finished transfer's response. May be called from any thread.
  using Finished = std::function<void(std::uint64_t id, HttpResponse response)>;

  virtual ~HttpBackend() = default;

  // Called once by Http, before the first Submit.
  virtual void Bind(Finished finished) = 0;
  // Starts the transfer; its response goes to `finished` exactly once, possibly before Submit
  // returns. The scheme has been checked already.
  virtual void Submit(std::uint64_t id, HttpRequest request) = 0;
  // Destroying a backend aborts what is still running; `finished` is never called after.
};

// The network client of this build: defined by the one backend library the build selects
// (TESS_HTTP_BACKEND names the sub-folder, engine/http/curl on the desktop), which engine_http
// links. Http makes one with this unless the app gives it another.
std::unique_ptr<HttpBackend> MakeHttpBackend();

}  // namespace engine
