#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/engine/http/TestHttpServer.h"

namespace engine::test {

// A collector that speaks the upload protocol (docs/analytics.md) and misbehaves on request:
// each POST takes the next behaviour of its script, then `Accept` for ever. It keeps what it
// stored in order and drops events it already holds, as the protocol asks of a collector.
class TestCollector {
 public:
  enum class Behaviour {
    Accept,          // store, answer {"ack": last}
    Answer500,       // read the batch, answer 500
    Refuse503,       // answer 503 without reading
    Stall,           // never answer (the client times out)
    DropMidBody,     // read a little of the batch and close
    StoreThenDrop,   // store the batch and close without answering: the ack is lost
    AckNothing,      // answer 200 without an ack
  };

  struct Stored {
    std::int64_t seq;
    std::string backend, call, params;
  };

  TestCollector() {
    server.Route("/collect", [this](TestHttpServer::Connection& c) { Handle(c); });
  }

  void Script(std::vector<Behaviour> behaviours) {
    std::lock_guard lock(mutex_);
    script_.assign(behaviours.begin(), behaviours.end());
  }
  std::string Url() const { return server.Url("/collect"); }
  std::vector<Stored> Events() const {
    std::lock_guard lock(mutex_);
    return stored_;
  }
  int Posts() const { return posts_; }
  int Repeats() const { return repeats_; }
  std::string LastLog() const {
    std::lock_guard lock(mutex_);
    return lastLog_;
  }

  TestHttpServer server;

 private:
  Behaviour Next() {
    std::lock_guard lock(mutex_);
    if (script_.empty()) return Behaviour::Accept;
    const Behaviour b = script_.front();
    script_.pop_front();
    return b;
  }

  void Handle(TestHttpServer::Connection& c) {
    ++posts_;
    switch (Next()) {
      case Behaviour::Stall: c.hold(); return;
      case Behaviour::DropMidBody: c.readBody(64); return;
      case Behaviour::Refuse503: c.send(TestHttpServer::Answer(503, "Service Unavailable", "")); return;
      case Behaviour::Answer500:
        c.body();
        c.send(TestHttpServer::Answer(500, "Internal Server Error", "{}"));
        return;
      case Behaviour::AckNothing:
        c.body();
        c.send(TestHttpServer::Answer(200, "OK", "{}"));
        return;
      case Behaviour::StoreThenDrop: Store(c.body()); return;
      case Behaviour::Accept: {
        const std::int64_t ack = Store(c.body());
        c.send(TestHttpServer::Answer(200, "OK", "{\"ack\":" + std::to_string(ack) + "}"));
        return;
      }
    }
  }

  // Keeps the batch's events newer than the last held one; answers the last held seq.
  std::int64_t Store(const std::string& body) {
    const nlohmann::json batch = nlohmann::json::parse(body, nullptr, false);
    std::lock_guard lock(mutex_);
    if (!batch.is_object()) return 0;
    // Each log numbers its events itself: a fresh log starts from 1 again.
    lastLog_ = batch.value("log", "");
    std::int64_t& last = last_[lastLog_];
    for (const auto& event : batch["events"]) {
      const std::int64_t seq = event["seq"];
      if (seq <= last) {
        ++repeats_;
        continue;
      }
      stored_.push_back({seq, event["backend"], event["call"], event["params"].dump()});
      last = seq;
    }
    return last;
  }

  mutable std::mutex mutex_;
  std::deque<Behaviour> script_;
  std::vector<Stored> stored_;
  std::map<std::string, std::int64_t> last_;
  std::string lastLog_;
  std::atomic<int> posts_{0};
  std::atomic<int> repeats_{0};
};

}  // namespace engine::test
