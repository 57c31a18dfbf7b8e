#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "engine/base/Callback.h"
#include "engine/http/HttpBackend.h"
#include "engine/http/HttpRequest.h"
#include "engine/runtime/EngineService.h"

namespace engine {

class Engine;

// HTTP GET and POST for the engine: requests go to a network client (an HttpBackend: the build's own,
// engine/http/curl on the desktop, unless the app sets another), and every completion is handed
// to its callback on the main thread in the frame's delivery phase, in the order the requests
// finished, exactly once. Destroying the service (the engine) aborts what is in flight;
// callbacks of unfinished requests are then never called. Without a backend (nullptr) every
// request fails as a network error.
//
// Reached as engine.Get<Http>().
class Http : public EngineService {
 public:
  using RequestId = std::uint64_t;
  using Completion = Callback<const HttpResponse&>;
  // Answers requests in place of the network (tests, offline tools); see SetResponder.
  using Responder = std::function<HttpResponse(const HttpRequest&)>;

  // On the build's network client (MakeHttpBackend).
  explicit Http(Engine& engine);
  Http(Engine& engine, std::unique_ptr<HttpBackend> backend);
  ~Http() override;
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  // Starts a GET; `done` runs on the main thread during a later frame's delivery, never
  // inside this call.
  RequestId Get(HttpRequest request, Completion done);
  // Starts a POST of `request.body` to an http or https URL (a file URL is refused like an unknown
  // scheme), with the same timeouts and answer cap as a GET; `done` runs as for Get.
  RequestId Post(HttpRequest request, Completion done);
  // The completion of `id` will not be delivered (the transfer may still finish unseen).
  void Cancel(RequestId id);

  // While set, every request is answered by `responder` at the next delivery and nothing
  // goes to the network; refused schemes are still refused first. Pass nullptr to restore.
  void SetResponder(Responder responder);

  // Replaces the network client. Requests the old one still had fail as network errors at the
  // next delivery.
  void SetBackend(std::unique_ptr<HttpBackend> backend);

  void OnDeliver() override;
  // True from Get until the completion has been delivered (or cancelled).
  bool Busy() const override;
  std::size_t Pending() const { return callbacks_.size(); }

  // Whether `url` names one of the schemes this client may fetch (http, https, file).
  static bool AllowedScheme(std::string_view url);
  // Whether `url` may be posted to (http, https).
  static bool AllowedPostScheme(std::string_view url);

 private:
  RequestId Start(HttpRequest request, Completion done, bool allowed);
  void Finish(RequestId id, HttpResponse response);
  void FailUnfinished(const std::string& error);

  std::unordered_map<RequestId, Completion> callbacks_;  // main thread only
  RequestId nextId_ = 1;
  Responder responder_;

  std::mutex finishedMutex_;  // the worker posts here
  std::deque<std::pair<RequestId, HttpResponse>> finished_;

  std::unique_ptr<HttpBackend> backend_;  // last, so it stops before the rest goes
};

}  // namespace engine
