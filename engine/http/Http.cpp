#include "engine/http/Http.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/http/HttpWorker.h"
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

}  // namespace

Http::Http(Engine&) {}

Http::~Http() { worker_.reset(); }

bool Http::AllowedScheme(std::string_view url) {
  const std::string scheme = UrlScheme(url);
  return scheme == "http" || scheme == "https" || scheme == "file";
}

Http::RequestId Http::Get(HttpRequest request, Completion done) {
  const RequestId id = nextId_++;
  callbacks_.emplace(id, std::move(done));
  if (!AllowedScheme(request.url)) {
    HttpResponse refusal = Refusal(request);
    Log::Warning(fmt::format("Http: {}", refusal.error));
    Finish(id, std::move(refusal));
  } else if (responder_) {
    Finish(id, responder_(request));
  } else {
    if (!worker_) worker_ = std::make_unique<HttpWorker>([this](RequestId done, HttpResponse r) { Finish(done, std::move(r)); });
    worker_->Submit(id, std::move(request));
  }
  return id;
}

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
    ready.swap(finished_);
  }
  // Callbacks may start new requests; those finish into the fresh queue and wait a frame.
  for (auto& [id, response] : ready) {
    auto it = callbacks_.find(id);
    if (it == callbacks_.end()) continue;  // cancelled
    Completion done = std::move(it->second);
    callbacks_.erase(it);
    if (!done) continue;
    try {
      done(response);
    } catch (const std::exception& e) {
      Log::Error(fmt::format("Http: the completion of {} threw: {}", response.url, e.what()));
    }
  }
}

}  // namespace engine
