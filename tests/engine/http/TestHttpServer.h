#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::test {

// A tiny HTTP/1.1 server on 127.0.0.1 (an ephemeral port) for the client's tests. Each route
// writes its raw answer to the socket; a connection is served by its own thread. Stopping (or
// destroying) the server closes every connection, including those a route keeps open.
class TestHttpServer {
 public:
  // Writes the answer through `send`; `hold` blocks until the client goes or the server stops.
  // `method` and `head` (the request line and headers) are read before the route runs; the body
  // is read when the route asks: `body()` reads all of it (by Content-Length), `readBody(n)` at
  // most n bytes of it, so a route can drop a connection in the middle of an upload.
  struct Connection {
    std::function<bool(const std::string& bytes)> send;
    std::function<void()> hold;
    std::string method;
    std::string head;
    std::function<std::string()> body;
    std::function<std::string(std::size_t n)> readBody;
  };
  using Handler = std::function<void(Connection&)>;

  TestHttpServer();
  ~TestHttpServer();

  void Route(const std::string& path, Handler handler);
  int Port() const { return port_; }
  std::string Url(const std::string& path) const;
  int Hits() const { return hits_; }

  static std::string Answer(int status, const std::string& reason, const std::string& body);
  // A port on 127.0.0.1 that was free a moment ago: a connection to it is refused.
  static int ClosedPort();

 private:
  void AcceptLoop();
  void Serve(int client);

  int listener_ = -1;
  int port_ = 0;
  int stopPipe_[2] = {-1, -1};
  std::atomic<int> hits_{0};
  std::mutex mutex_;
  std::map<std::string, Handler> routes_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

}  // namespace engine::test
