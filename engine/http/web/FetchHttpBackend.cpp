/*
 * Answers web requests with asynchronous emscripten fetches and file URLs with a direct read.
 * Submit stores a Transfer in running_ and passes its address as userData; OnDone uses it to find
 * the backend, builds the response, releases the fetch and the Transfer, and then calls finished_.
 * A file read calls finished_ before Submit returns, so the caller must be ready for an answer
 * that early.
 */
#include "engine/http/web/FetchHttpBackend.h"

#include <emscripten/fetch.h>
#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

struct FetchHttpBackend::Transfer {
  FetchHttpBackend* owner = nullptr;
  std::uint64_t id = 0;
  HttpRequest request;
  emscripten_fetch_t* fetch = nullptr;
  std::vector<const char*> headers;
};

FetchHttpBackend::~FetchHttpBackend() {
  // Closing a fetch that is still running aborts it; its callbacks are not called after.
  for (auto& [id, transfer] : running_)
    if (transfer->fetch) emscripten_fetch_close(transfer->fetch);
}

void FetchHttpBackend::Submit(std::uint64_t id, HttpRequest request) {
  if (request.url.rfind("file://", 0) == 0) {
    ReadFile(id, request);
    return;
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  const bool post = request.method == HttpMethod::Post;
  std::strcpy(attr.requestMethod, post ? "POST" : "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  // The browser has one timeout for the whole request; the connect timeout folds into it.
  if (request.totalTimeoutSeconds > 0)
    attr.timeoutMSecs = static_cast<unsigned long>(std::ceil(request.totalTimeoutSeconds * 1000.0));
  // Success and failure share one handler, which tells them apart by the status.
  attr.onsuccess = &FetchHttpBackend::OnDone;
  attr.onerror = &FetchHttpBackend::OnDone;
  auto transfer = std::make_unique<Transfer>();
  transfer->owner = this;
  transfer->id = id;
  transfer->request = std::move(request);
  attr.userData = transfer.get();
  // Moving the unique_ptr into running_ leaves the object where it is, so this pointer stays good
  // after the move.
  Transfer* started = transfer.get();
  if (post) {
    // The body and its header live in the transfer, which outlives the fetch.
    started->headers = {"Content-Type", started->request.contentType.c_str(), nullptr};
    if (!started->request.contentType.empty()) attr.requestHeaders = started->headers.data();
    attr.requestData = started->request.body.data();
    attr.requestDataSize = started->request.body.size();
  }
  running_[id] = std::move(transfer);
  started->fetch = emscripten_fetch(&attr, started->request.url.c_str());
}

void FetchHttpBackend::OnDone(emscripten_fetch_t* fetch) {
  auto* transfer = static_cast<Transfer*>(fetch->userData);
  FetchHttpBackend& self = *transfer->owner;
  HttpResponse response{.url = transfer->request.url, .statusCode = fetch->status};
  const std::size_t size = static_cast<std::size_t>(fetch->numBytes);
  if (fetch->status == 0) {
    response.networkError = true;
    response.error = fmt::format("no answer from {} (refused, blocked or timed out)", transfer->request.url);
  } else if (size > transfer->request.maxBytes) {
    response.networkError = true;
    response.error = fmt::format("the body is over the cap of {} bytes", transfer->request.maxBytes);
  } else if (fetch->status >= 400) {
    response.httpError = true;
    response.body.assign(fetch->data, size);
    response.error = fmt::format("HTTP status {}", fetch->status);
  } else {
    response.ok = true;
    response.body.assign(fetch->data, size);
  }
  // Copied out because the erase below destroys the Transfer. The fetch is closed first, while the
  // request data it points to still exists, and the callback comes last, when nothing here needs
  // the Transfer.
  const std::uint64_t id = transfer->id;
  emscripten_fetch_close(fetch);
  self.running_.erase(id);
  self.finished_(id, std::move(response));
}

void FetchHttpBackend::ReadFile(std::uint64_t id, const HttpRequest& request) {
  const std::string path = request.url.substr(std::strlen("file://"));
  std::ifstream in(path, std::ios::binary);
  HttpResponse response{.url = request.url};
  if (!in) {
    response.networkError = true;
    response.error = "cannot read " + path;
  } else {
    response.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (response.body.size() > request.maxBytes) {
      // A file of exactly maxBytes passes; a larger one is dropped whole, not cut short.
      response.body.clear();
      response.networkError = true;
      response.error = fmt::format("the file is over the cap of {} bytes", request.maxBytes);
    } else {
      response.ok = true;
    }
  }
  finished_(id, std::move(response));
}

std::unique_ptr<HttpBackend> MakeHttpBackend() { return std::make_unique<FetchHttpBackend>(); }

}  // namespace engine
