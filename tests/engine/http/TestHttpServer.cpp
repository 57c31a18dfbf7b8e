/*
 * Serves scripted answers over real loopback sockets, so client code can meet slow, broken or held
 * connections. One thread accepts, and each client gets a thread that reads the request head,
 * finds the route by exact path and lets it answer. Every poll also watches the stop pipe; its
 * byte is written once and never read, so the pipe stays readable and wakes all the pollers. The
 * mutex guards the route map and the thread list.
 */
#include "tests/engine/http/TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace engine::test {
namespace {

// The Content-Length of a request head; 0 without one.
size_t ContentLength(const std::string& head) {
  // Lowering the case keeps the length, so an offset in the copy also fits the original. The
  // search includes the line break, so a header that merely ends in this name does not match. The
  // 17 characters skipped are the break, the name and the colon.
  std::string lower = head;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  const size_t at = lower.find("\r\ncontent-length:");
  return at == std::string::npos ? 0 : std::strtoul(head.c_str() + at + 17, nullptr, 10);
}

}  // namespace

TestHttpServer::TestHttpServer() {
  pipe(stopPipe_);
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname reads back. Listening starts before
  // the thread does, so a client may connect as soon as the constructor returns.
  address.sin_port = 0;
  bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(listener_, 16);
  socklen_t length = sizeof address;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
  (void)!write(stopPipe_[1], "x", 1);
  // The acceptor ends first, so no connection can be added after the list is taken. The joins run
  // unlocked because Serve needs the mutex to find its route.
  acceptor_.join();
  std::vector<std::thread> connections;
  {
    std::lock_guard lock(mutex_);
    connections.swap(connections_);
  }
  for (auto& t : connections) t.join();
  close(listener_);
  close(stopPipe_[0]);
  close(stopPipe_[1]);
}

void TestHttpServer::Route(const std::string& path, Handler handler) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(handler);
}

std::string TestHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string TestHttpServer::Answer(int status, const std::string& reason, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

void TestHttpServer::AcceptLoop() {
  for (;;) {
    pollfd fds[2] = {{listener_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents) return;
    const int client = accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    std::lock_guard lock(mutex_);
    connections_.emplace_back([this, client] { Serve(client); });
  }
}

void TestHttpServer::Serve(int client) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos) {
    pollfd fds[2] = {{client, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0 || fds[1].revents) break;
    const ssize_t n = read(client, buffer, sizeof buffer);
    if (n <= 0) break;
    request.append(buffer, static_cast<size_t>(n));
  }
  ++hits_;
  // For "GET /a HTTP/1.1" start is 4 and the next blank is at 6, giving "/a".
  const auto start = request.find(' ') + 1;
  const std::string path = request.substr(start, request.find(' ', start) - start);

  Connection connection;
  const size_t headEnd = request.find("\r\n\r\n");
  connection.method = request.substr(0, request.find(' '));
  connection.head = request.substr(0, headEnd == std::string::npos ? request.size() : headEnd);
  // What came with the head already belongs to the body.
  auto pending = std::make_shared<std::string>(headEnd == std::string::npos ? "" : request.substr(headEnd + 4));
  auto left = std::make_shared<size_t>(ContentLength(connection.head));
  // The state is shared so that body, which holds a copy of this function, continues where
  // readBody stopped. With a length of 10 and 4 bytes already here, readBody(6) takes those 4 and
  // 2 more from the socket, leaving 4.
  connection.readBody = [this, client, pending, left](size_t most) {
    std::string out;
    while (out.size() < most && *left > 0) {
      if (pending->empty()) {
        pollfd fds[2] = {{client, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        char chunk[4096];
        if (poll(fds, 2, -1) < 0 || fds[1].revents) break;
        const ssize_t n = read(client, chunk, sizeof chunk);
        if (n <= 0) break;
        pending->append(chunk, static_cast<size_t>(n));
      }
      const size_t take = std::min({most - out.size(), *left, pending->size()});
      out += pending->substr(0, take);
      pending->erase(0, take);
      *left -= take;
    }
    return out;
  };
  connection.body = [read = connection.readBody] { return read(SIZE_MAX); };
  connection.send = [client](const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      // The socket may take only part of the bytes. MSG_NOSIGNAL turns a departed client into a
      // false result instead of a signal that ends the process.
      const ssize_t n = ::send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  };
  connection.hold = [this, client] {
    pollfd fds[2] = {{client, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    char ignored[256];
    while (poll(fds, 2, -1) >= 0 && !fds[1].revents && read(client, ignored, sizeof ignored) > 0) {
    }
  };
  // The handler is copied and runs unlocked, as a route that holds its connection would otherwise
  // stall the acceptor.
  Handler route;
  {
    std::lock_guard lock(mutex_);
    if (auto it = routes_.find(path); it != routes_.end()) route = it->second;
  }
  if (route) {
    route(connection);
  } else {
    connection.send(Answer(404, "Not Found", "no route " + path));
  }
  close(client);
}

int TestHttpServer::ClosedPort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);  // nobody listens on this port now
  return ntohs(address.sin_port);
}

}  // namespace engine::test
