/*
 * Gives each request an id, checks its scheme, bounds its timeouts and routes it to a refusal, the
 * responder or the network backend. Whichever answers, the response goes through one mutex-guarded
 * queue, which OnDeliver empties on the main thread to run the callbacks. The callback map is
 * touched only on the main thread and needs no lock; an id stays in it until its response is
 * delivered or the request is cancelled.
 */
#include "engine/http/Http.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/UrlScheme.h"

namespace engine {
namespace {

HttpResponse Refusal(const HttpRequest& request) {
  HttpResponse response;
  response.url = request.url;
  response.networkError = true;
  const std::string scheme = UrlScheme(request.url);
  response.error = scheme.empty() ? fmt::format("not an absolute URL: \"{}\"", request.url)
                                  : fmt::format("the scheme \"{}\" is not allowed", scheme);
  return response;
}

// A timeout the network client would read as "no limit" (zero, negative, NaN, infinite) would let
// one silent server hold the only worker thread, and the engine's shutdown with it, forever: such
// a timeout takes the default. A finite one is kept, up to an hour.
double BoundedTimeout(double seconds, double fallback, const char* which, std::string_view url) {
  constexpr double kLongest = 3600;
  // So 0.5 stays 0.5 and 7200 becomes 3600; NaN and infinity fail the finite test and fall through
  // to the warning.
  if (std::isfinite(seconds) && seconds > 0) return std::min(seconds, kLongest);
  Log::Warning(fmt::format("Http: a {} timeout of {} is no limit; {} s is used for {}", which, seconds, fallback,
                           url.substr(0, 200)));
  return fallback;
}

void BoundTimeouts(HttpRequest& request) {
  // A default-constructed request supplies the fallbacks, so the default values live only in the
  // struct.
  const HttpRequest defaults;
  request.connectTimeoutSeconds =
      BoundedTimeout(request.connectTimeoutSeconds, defaults.connectTimeoutSeconds, "connect", request.url);
  request.totalTimeoutSeconds =
      BoundedTimeout(request.totalTimeoutSeconds, defaults.totalTimeoutSeconds, "total", request.url);
}

}  // namespace

Http::Http(Engine& engine) : Http(engine, MakeHttpBackend()) {}

Http::Http(Engine&, std::unique_ptr<HttpBackend> backend) { SetBackend(std::move(backend)); }

// The backend goes first, while the queue and mutex its `finished` callback uses still exist.
Http::~Http() { backend_.reset(); }

void Http::SetBackend(std::unique_ptr<HttpBackend> backend) {
  if (backend_) {
    backend_.reset();  // aborts its transfers; it posts nothing after this
    FailUnfinished("the network client was replaced");
  }
  backend_ = std::move(backend);
  if (backend_) backend_->Bind([this](RequestId id, HttpResponse r) { Finish(id, std::move(r)); });
}

// Requests that finished but await delivery are still in `callbacks_`, so the queue is searched to
// avoid a second response for one id. If 4 and 5 are pending and 4 is already queued, only 5 gets
// the error. Entries are added directly because Finish would lock the same non-recursive mutex
// again.
void Http::FailUnfinished(const std::string& error) {
  std::lock_guard lock(finishedMutex_);
  for (const auto& entry : callbacks_) {
    const RequestId id = entry.first;
    const bool finished = std::any_of(finished_.begin(), finished_.end(), [id](const auto& f) { return f.first == id; });
    if (!finished) finished_.emplace_back(id, HttpResponse{.networkError = true, .error = error});
  }
}

bool Http::AllowedScheme(std::string_view url) {
  const std::string scheme = UrlScheme(url);
  return scheme == "http" || scheme == "https" || scheme == "file";
}

bool Http::AllowedPostScheme(std::string_view url) {
  const std::string scheme = UrlScheme(url);
  return scheme == "http" || scheme == "https";
}

Http::RequestId Http::Get(HttpRequest request, Completion done) {
  request.method = HttpMethod::Get;
  // Checked before the call below, since `request` is moved from there and argument evaluation
  // order is not fixed.
  const bool allowed = AllowedScheme(request.url);
  return Start(std::move(request), std::move(done), allowed);
}

Http::RequestId Http::Post(HttpRequest request, Completion done) {
  request.method = HttpMethod::Post;
  const bool allowed = AllowedPostScheme(request.url);
  return Start(std::move(request), std::move(done), allowed);
}

Http::RequestId Http::Start(HttpRequest request, Completion done, bool allowed) {
  const RequestId id = nextId_++;
  // Registered even when `done` is empty, so Busy and Pending count the request until its
  // delivery.
  callbacks_.emplace(id, std::move(done));
  BoundTimeouts(request);
  if (!allowed) {
    HttpResponse refusal = Refusal(request);
    Log::Warning(fmt::format("Http: {}", refusal.error));
    Finish(id, std::move(refusal));
  } else if (responder_) {
    // The responder runs right here, but its answer is queued like any other and `done` still
    // waits for OnDeliver.
    Finish(id, responder_(request));
  } else if (backend_) {
    backend_->Submit(id, std::move(request));
  } else {
    Log::Warning(fmt::format("Http: no network client in this build; {} fails", request.url));
    Finish(id, HttpResponse{.url = request.url, .networkError = true, .error = "no network client"});
  }
  return id;
}

// Only the callback is dropped; a response that arrives later finds no entry in OnDeliver and is
// discarded. An unknown id does nothing.
void Http::Cancel(RequestId id) { callbacks_.erase(id); }

void Http::SetResponder(Responder responder) { responder_ = std::move(responder); }

bool Http::Busy() const { return !callbacks_.empty(); }

void Http::Finish(RequestId id, HttpResponse response) {
  std::lock_guard lock(finishedMutex_);
  finished_.emplace_back(id, std::move(response));
}

void Http::OnDeliver() {
  std::deque<std::pair<RequestId, HttpResponse>> ready;
  {
    std::lock_guard lock(finishedMutex_);
    // Swapping keeps the lock short and leaves it free while callbacks run, as a callback that
    // starts a request may reach Finish and take it.
    ready.swap(finished_);
  }
  // Callbacks may start new requests; those finish into the fresh queue and wait a frame.
  for (auto& [id, response] : ready) {
    // Looked up one at a time, so a callback can still cancel a request later in the same batch.
    auto it = callbacks_.find(id);
    if (it == callbacks_.end()) continue;  // cancelled
    // Moved out and erased before the call, because the callback may change `callbacks_` and
    // invalidate `it`.
    Completion done = std::move(it->second);
    callbacks_.erase(it);
    if (!done) continue;
    try {
      done(response);
    } catch (const std::exception& e) {
      // Logging the exception here lets the remaining responses of the batch still be delivered.
      Log::Error(fmt::format("Http: the completion of {} threw: {}", response.url, e.what()));
    }
  }
}

}  // namespace engine
