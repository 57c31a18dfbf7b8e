#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/eventlog/EventLogBackend.h"
#include "engine/eventlog/EventUploader.h"
#include "engine/http/HttpBackend.h"
#include "tests/engine/http/TestHttpServer.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::test::TestHttpServer;

// One upload batch of 1,000 events to a collector on 127.0.0.1, through the real path: the
// worker reads the oldest 1,000 from the SQLite log, posts them as JSON with the desktop's
// network client, reads the ack and deletes what it covers. Timed from the wake-up that a
// frame's commit gives the worker to the moment the batch is deleted. The collector answers
// with the batch's last seq without parsing the rest, so its own cost stays out of the figure.
void BM_UploadBatchOf1000(benchmark::State& state) {
  constexpr int kBatch = 1000;
  TestHttpServer collector;
  collector.Route("/collect", [](TestHttpServer::Connection& c) {
    const std::string body = c.body();
    const size_t at = body.rfind("\"seq\":");
    const std::string ack = at == std::string::npos ? "0" : body.substr(at + 6, body.find(',', at) - at - 6);
    c.send(TestHttpServer::Answer(200, "OK", "{\"ack\":" + ack + "}"));
  });
  test_support::TempFolder data("tess-upload-bench");
  auto owner = engine::MakeEventLogBackend(data.Path());
  owner->Open(engine::EventLogBackend::Mode::Owner);
  engine::EventUploader uploader(owner->Another(), engine::MakeHttpBackend(),
                                 {.collectorUrl = collector.Url("/collect"), .batchSize = kBatch, .appId = "bench"});
  std::int64_t done = 0;
  int i = 0;
  for (auto _ : state) {
    std::vector<engine::EventRecord> events;
    events.reserve(kBatch);
    for (int k = 0; k < kBatch; ++k, ++i)
      events.push_back({0, k % 2 ? "Firebase" : "GA", k % 2 ? "logEvent" : "addDesignEvent",
                        R"({"eventId":"ADStatistics_ClickWatchAD:True","n":)" + std::to_string(i) + "}",
                        1766664000000 + i});
    owner->Append(events);
    const auto start = std::chrono::steady_clock::now();
    uploader.Wake();
    done += kBatch;
    while (uploader.Uploaded() < done) std::this_thread::yield();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (uploader.FailedAttempts() > 0) state.SkipWithError("an upload failed");
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_UploadBatchOf1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
