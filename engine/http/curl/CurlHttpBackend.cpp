/*
 * Runs web and file requests through one libcurl multi handle that a worker thread drives. Submit
 * queues a request under mutex_ and wakes the worker, which swaps the queue out, gives each
 * request an easy handle and a Transfer in running_, and reports the outcome through finished_.
 * That callback runs on the worker thread, except when libcurl could not start, where it runs
 * inside Submit. Bind has to come before the first Submit, because finished_ is read without a
 * lock.
 */
#include "engine/http/curl/CurlHttpBackend.h"

#include <fmt/format.h>

#include <sys/stat.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

long Milliseconds(double seconds) {
  if (!(seconds > 0)) return 0;  // curl reads 0 as "no limit"; NaN and negatives land here too
  // Rounds up so that a tiny positive limit cannot turn into 0 and lift the limit: 0.0004 s
  // becomes 1 ms.
  return static_cast<long>(std::ceil(seconds * 1000.0));
}

// Why a file URL cannot be read, or nothing when it names a regular file. Anything else would be
// opened by the one worker thread: a FIFO blocks it until some writer comes, forever if none does.
std::optional<std::string> NotARegularFile(const std::string& url) {
  CURLU* parts = curl_url();
  char* path = nullptr;
  std::optional<std::string> why;
  if (!parts || curl_url_set(parts, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
      curl_url_get(parts, CURLUPART_PATH, &path, CURLU_URLDECODE) != CURLUE_OK) {
    why = "not a file URL this client can read";
  } else {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file passes.
    if (stat(path, &info) != 0) why = "no such file";
    else if (!S_ISREG(info.st_mode)) why = "not a regular file";
  }
  // Both cleanup calls accept null, so the paths that failed early can share them.
  curl_free(path);
  curl_url_cleanup(parts);
  return why;
}

bool IsFileUrl(const std::string& url) {
  return url.size() >= 5 && curl_strnequal(url.c_str(), "file:", 5);
}

void InitialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Holds the memory that curl keeps raw pointers into: the post body, the header list and the error
// buffer. It must outlive its easy handle, and it sits behind a unique_ptr so that its address
// survives moves and rehashing of running_.
struct CurlHttpBackend::Transfer {
  std::uint64_t id = 0;
  HttpRequest request;
  HttpResponse response;
  bool overCap = false;
  curl_slist* headers = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() { curl_slist_free_all(headers); }
};

bool CurlHttpBackend::StartThread() {
  if (started_) return multi_ != nullptr;
  // Set before the attempt, so a failed start is remembered and later calls return false without
  // trying again.
  started_ = true;
  InitialiseCurlOnce();
  multi_ = curl_multi_init();
  if (!multi_) {
    Log::Error("Http: cannot start libcurl; every request will fail");
    return false;
  }
  thread_ = std::thread([this] { Run(); });
  return true;
}

CurlHttpBackend::~CurlHttpBackend() {
  if (!multi_) return;
  // The flag goes up before the wakeup, so the worker sees it when its poll returns. Requests
  // still queued or running get no finished_ call.
  stopping_ = true;
  curl_multi_wakeup(multi_);
  thread_.join();
  // Touching running_ is allowed here only because the worker has been joined. Each easy handle
  // goes before the Transfer it points into.
  for (auto& [easy, transfer] : running_) {
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);
  }
  running_.clear();
  curl_multi_cleanup(multi_);
}

void CurlHttpBackend::Submit(std::uint64_t id, HttpRequest request) {
  if (!StartThread()) {
    finished_(id, HttpResponse{.url = request.url, .networkError = true, .error = "libcurl is not available"});
    return;
  }
  {
    std::lock_guard lock(mutex_);
    submitted_.emplace_back(id, std::move(request));
  }
  // A wakeup sent while the worker is not polling makes its next poll return at once, so a request
  // queued just before the sleep is not left waiting.
  curl_multi_wakeup(multi_);
}

void CurlHttpBackend::Run() {
  while (!stopping_) {
    StartSubmitted();
    int stillRunning = 0;
    curl_multi_perform(multi_, &stillRunning);
    CollectFinished();
    // Sleeps until a socket is ready, a curl timer is due, or Submit / the destructor wakes it.
    curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
  }
}

void CurlHttpBackend::StartSubmitted() {
  std::vector<std::pair<std::uint64_t, HttpRequest>> batch;
  {
    std::lock_guard lock(mutex_);
    // Swapping keeps the lock short. Start may call finished_, and a callback that submits again
    // would deadlock if mutex_ were still held.
    batch.swap(submitted_);
  }
  for (auto& [id, request] : batch) Start(id, std::move(request));
}

void CurlHttpBackend::Start(std::uint64_t id, HttpRequest request) {
  auto transfer = std::make_unique<Transfer>();
  transfer->id = id;
  transfer->request = std::move(request);
  transfer->response.url = transfer->request.url;
  // Refers into the heap object, so it stays valid until the Transfer itself is destroyed.
  const HttpRequest& r = transfer->request;
  if (IsFileUrl(r.url)) {
    if (auto why = NotARegularFile(r.url)) {
      transfer->response.networkError = true;
      transfer->response.error = *why;
      finished_(id, std::move(transfer->response));
      return;
    }
  }

  CURL* easy = curl_easy_init();
  if (!easy) {
    transfer->response.networkError = true;
    transfer->response.error = "cannot create a transfer";
    finished_(id, std::move(transfer->response));
    return;
  }
  curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
  const bool post = r.method == HttpMethod::Post;
  // Http refused a posted file URL already; curl refuses it again should one get here.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, post ? "http,https" : "http,https,file");
  if (post) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // curl does not copy these bytes; they stay in the Transfer. The explicit size below lets a
    // body contain zero bytes.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
  }
  // A server may redirect to another web address, never to a file on this device.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  // Keeps curl from using signals for timeouts, which is unsafe in a process with several threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(r.connectTimeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(r.totalTimeoutSeconds));
  // Stops early when the length is announced; OnBody enforces the cap for chunked bodies.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBytes));
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Tessarine/" TESS_VERSION);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlHttpBackend::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  // A header name with nothing after the colon removes the header, so curl does not wait for a
  // "100 Continue" before sending the body.
  if (!r.useHttpContinue) transfer->headers = curl_slist_append(transfer->headers, "Expect:");
  if (post && !r.contentType.empty())
    transfer->headers = curl_slist_append(transfer->headers, ("Content-Type: " + r.contentType).c_str());
  if (transfer->headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
  curl_multi_add_handle(multi_, easy);
  running_.emplace(easy, std::move(transfer));
}

void CurlHttpBackend::CollectFinished() {
  int queued = 0;
  // The message belongs to curl and dies when its handle is removed, so Finish gets the handle and
  // result by value.
  while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
    if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
  }
}

void CurlHttpBackend::Finish(CURL* easy, CURLcode result) {
  auto it = running_.find(easy);
  if (it == running_.end()) return;
  // Taking ownership out of the map keeps the error buffer and headers alive until the easy handle
  // is cleaned up below.
  std::unique_ptr<Transfer> transfer = std::move(it->second);
  running_.erase(it);
  curl_multi_remove_handle(multi_, easy);

  HttpResponse& response = transfer->response;
  // Must be read before the cleanup, which destroys the handle. The status stays 0 for file URLs,
  // and the checks below accept that as success.
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
  curl_easy_cleanup(easy);

  // Tested first because an abort from OnBody reaches here as a generic write error.
  if (transfer->overCap || result == CURLE_FILESIZE_EXCEEDED) {
    response.error = fmt::format("the body is larger than {} bytes", transfer->request.maxBytes);
  } else if (result != CURLE_OK) {
    response.error = transfer->errorText[0] ? transfer->errorText : curl_easy_strerror(result);
  } else if (response.statusCode != 0 && (response.statusCode < 200 || response.statusCode > 299)) {
    // Only 2xx is an answer: a redirect without a Location, or any odd status, is not a body.
    response.httpError = true;
    response.error = fmt::format("HTTP status {}", response.statusCode);
  }
  response.networkError = !response.error.empty() && !response.httpError;
  response.ok = response.error.empty();
  // A failed transfer may have left part of a body, which must not be handed on; an HTTP error
  // keeps its body.
  if (response.networkError) response.body.clear();
  finished_(transfer->id, std::move(response));
}

std::size_t CurlHttpBackend::OnBody(char* data, std::size_t size, std::size_t count, void* opaque) {
  auto* transfer = static_cast<Transfer*>(opaque);
  const std::size_t bytes = size * count;
  // Subtracting avoids overflow, and cannot wrap because the stored body never exceeds the cap.
  // With a cap of 100 and 90 bytes held, 10 more pass and 11 abort.
  if (bytes > transfer->request.maxBytes - transfer->response.body.size()) {
    transfer->overCap = true;
    return 0;  // anything short of `bytes` makes curl abort the transfer
  }
  transfer->response.body.append(data, bytes);
  return bytes;
}

std::unique_ptr<HttpBackend> MakeHttpBackend() { return std::make_unique<CurlHttpBackend>(); }

}  // namespace engine
