#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

enum class HttpMethod { Get, Post };

// One GET or POST. Aggregate with defaults: HttpRequest{.url = u, .totalTimeoutSeconds = 5}. Every
// member has a default initialiser so that designated initialisers may skip any of them
// without -Wmissing-field-initializers.
struct HttpRequest {
  std::string url{};  // http, https or file (a regular file only); anything else is refused without touching the network
  // Zero, negative, NaN or infinite mean these defaults (never "no limit"); at most an hour.
  double connectTimeoutSeconds = 10;
  double totalTimeoutSeconds = 30;
  std::size_t maxBytes = 20u * 1024u * 1024u;  // a longer body fails the request
  // The platform request's 100-continue switch. It only changes requests that send a body (a
  // POST): off, the body goes at once instead of after the server's go-ahead.
  bool useHttpContinue = true;
  HttpMethod method = HttpMethod::Get;  // Http::Get and Http::Post set it
  std::string body{};                   // what a POST sends
  std::string contentType{};            // its Content-Type; empty: none named
};

struct HttpResponse {
  std::string url{};
  long statusCode = 0;  // the HTTP status; 0 for file URLs and when no answer came
  std::string body{};   // the body's bytes as received (after content decoding)
  bool ok = false;            // a body arrived and the status (if any) is 2xx
  bool networkError = false;  // no usable answer: refused scheme, connection, timeout, size cap
  bool httpError = false;     // the server answered with a status outside 2xx (a redirect it did not lead anywhere)
  std::string error{};        // why it failed; empty when ok
};

}  // namespace engine
