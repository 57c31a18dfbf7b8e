/*
 * Exercises the HTTP client through the engine's frame loop against a local server, canned
 * responders and a hand-driven backend. A request is started with Get or Post, its answer is
 * produced elsewhere, and the completion runs in a later frame, never inside the call that started
 * it. The tests therefore start a request, step frames and then look at what an Outcome or a list
 * recorded. They pin down how answers are classified, the limits on time and size, which schemes
 * are allowed, and what becomes of requests when they are cancelled, the backend is replaced or
 * the engine is destroyed.
 */
#include "engine/http/Http.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sys/stat.h>

#include <chrono>
#include <limits>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"
#include "tests/engine/http/TestHttpServer.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using test::TestHttpServer;

// Collects what a completion delivers and how often it ran. The callback from Record holds a
// pointer to this object, so the Outcome must stay in place until the request has been delivered
// or dropped.
struct Outcome {
  int calls = 0;
  HttpResponse response;
  Http::Completion Record() {
    return [this](const HttpResponse& r) {
      ++calls;
      response = r;
    };
  }
};

// Frames until the completion arrives, pausing between them for the worker thread; bounded so
// a lost completion fails the test instead of hanging it.
bool StepUntilDelivered(Engine& engine, const Outcome& outcome, int maxFrames = 2000) {
  // 2000 frames with 5 ms pauses give a limit of at least ten seconds. The pause is skipped once
  // the completion has arrived.
  for (int i = 0; i < maxFrames && outcome.calls == 0; ++i) {
    engine.Frame(1.0 / 60.0);
    if (outcome.calls == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return outcome.calls > 0;
}

// Builds a chunked answer, in which each piece is preceded by its length in hex and a zero length
// ends the body. A body of 600 in chunks of 250 goes out as fa, fa and 64 (250, 250 and 100
// bytes). No total length is announced, so a client can learn the size only by counting what
// arrives.
std::string Chunked(const std::string& body, size_t chunk) {
  std::string out = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
  for (size_t at = 0; at < body.size(); at += chunk) {
    const std::string piece = body.substr(at, chunk);
    char size[16];
    std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
    out += size + piece + "\r\n";
  }
  return out + "0\r\n\r\n";
}

// Gives each test a server with fixed routes and an engine whose client talks to it. Members are
// destroyed in reverse order, so the engine and its transfers go before the server does.
class HttpClient : public ::testing::Test {
 protected:
  HttpClient() {
    server.Route("/ok", [](auto& c) { c.send(TestHttpServer::Answer(200, "OK", "hello")); });
    server.Route("/missing", [](auto& c) { c.send(TestHttpServer::Answer(404, "Not Found", "no such file")); });
    server.Route("/fail", [](auto& c) { c.send(TestHttpServer::Answer(500, "Internal Server Error", "")); });
    server.Route("/slow", [](auto& c) { c.hold(); });
    server.Route("/moved-nowhere", [](auto& c) { c.send("HTTP/1.1 302 Found\r\nContent-Length: 4\r\n\r\ngone"); });
    server.Route("/odd", [](auto& c) { c.send(TestHttpServer::Answer(399, "Odd", "odd")); });
    server.Route("/length-over", [](auto& c) { c.send(TestHttpServer::Answer(200, "OK", std::string(2000, 'L'))); });
    server.Route("/length-at-cap", [](auto& c) { c.send(TestHttpServer::Answer(200, "OK", std::string(1000, 'A'))); });
    // With the cap of 1000 used below, the limit is crossed inside the fourth chunk: 900 bytes
    // after three, 1200 after four.
    server.Route("/chunked-over", [](auto& c) { c.send(Chunked(std::string(3000, 'C'), 300)); });
    server.Route("/chunked-under", [](auto& c) { c.send(Chunked(std::string(600, 'c'), 250)); });
  }

  // Runs one GET to its end. The three extra frames give a second delivery the chance to show up
  // in the count. The Busy check covers the whole client, so no other request may be outstanding
  // when this is called.
  HttpResponse Fetch(HttpRequest request) {
    Outcome outcome;
    http.Get(std::move(request), outcome.Record());
    EXPECT_TRUE(StepUntilDelivered(engine, outcome)) << "no completion";
    engine.StepFrames(3);
    EXPECT_EQ(outcome.calls, 1) << "delivered exactly once";
    EXPECT_FALSE(http.Busy());
    return outcome.response;
  }

  TestHttpServer server;
  Engine engine;
  // Taken from the engine, so it has to be declared after it.
  Http& http = engine.Get<Http>();
};

TEST_F(HttpClient, AnswersCarryStatusBodyAndFlags) {
  struct Case {
    const char* path;
    long status;
    bool ok, httpError;
    const char* body;
  };
  // The 302 names no Location, so there is nothing to follow and it comes back as an HTTP error
  // with its body. An HTTP error means the server did answer, which is why networkError stays
  // false throughout. The error text is empty exactly when the answer is ok.
  for (const Case& c : {Case{"/ok", 200, true, false, "hello"}, Case{"/missing", 404, false, true, "no such file"},
                        Case{"/fail", 500, false, true, ""},
                        // Once reported as successes with whatever body came.
                        Case{"/moved-nowhere", 302, false, true, "gone"}, Case{"/odd", 399, false, true, "odd"}}) {
    const HttpResponse r = Fetch({.url = server.Url(c.path)});
    EXPECT_EQ(r.statusCode, c.status) << c.path;
    EXPECT_EQ(r.ok, c.ok) << c.path;
    EXPECT_EQ(r.httpError, c.httpError) << c.path;
    EXPECT_FALSE(r.networkError) << c.path;
    EXPECT_EQ(r.body, c.body) << c.path;
    EXPECT_EQ(r.error.empty(), c.ok) << c.path << ": " << r.error;
    EXPECT_EQ(r.url, server.Url(c.path));
  }
}

TEST_F(HttpClient, RefusedConnectionIsANetworkError) {
  // No server answers here, so there is no status to report and it stays 0.
  const HttpResponse r = Fetch({.url = "http://127.0.0.1:" + std::to_string(TestHttpServer::ClosedPort()) + "/"});
  EXPECT_TRUE(r.networkError);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.statusCode, 0);
  EXPECT_FALSE(r.error.empty());
}

TEST_F(HttpClient, SlowServerRunsIntoTheTotalTimeout) {
  Outcome outcome;
  // The limit of 0.3 s lets the request fail well inside the ten seconds or so that
  // StepUntilDelivered waits; the default total of 30 s would not.
  http.Get({.url = server.Url("/slow"), .totalTimeoutSeconds = 0.3}, outcome.Record());
  engine.Frame(1.0 / 60.0);
  EXPECT_TRUE(http.Busy());
  ASSERT_TRUE(StepUntilDelivered(engine, outcome));
  EXPECT_TRUE(outcome.response.networkError);
  EXPECT_FALSE(outcome.response.ok);
  EXPECT_NE(outcome.response.error.find("timed out"), std::string::npos) << outcome.response.error;
  EXPECT_FALSE(http.Busy());
}

TEST_F(HttpClient, BodiesOverTheCapFailChunkedOrNot) {
  struct Case {
    const char* path;
    bool ok;
    size_t bytes;
  };
  // The cap is inclusive: 1000 bytes pass with maxBytes at 1000. Over the cap the request fails as
  // a network error and hands over no partial body, hence the expected size of 0.
  for (const Case& c : {Case{"/length-over", false, 0}, Case{"/chunked-over", false, 0},
                        Case{"/length-at-cap", true, 1000}, Case{"/chunked-under", true, 600}}) {
    const HttpResponse r = Fetch({.url = server.Url(c.path), .maxBytes = 1000});
    EXPECT_EQ(r.ok, c.ok) << c.path << ": " << r.error;
    EXPECT_EQ(r.networkError, !c.ok) << c.path;
    EXPECT_EQ(r.body.size(), c.bytes) << c.path;
    if (!c.ok) {
      EXPECT_NE(r.error.find("larger than 1000 bytes"), std::string::npos) << c.path << ": " << r.error;
    }
  }
}

TEST_F(HttpClient, OtherSchemesAreRefusedWithoutTouchingTheNetwork) {
  // Most of these addresses point at the running server, so a request that slipped through could
  // show up in its hit count.
  const std::string hostPort = "127.0.0.1:" + std::to_string(server.Port());
  LogCapture log;
  for (const std::string& url : {"ftp://" + hostPort + "/ok", "gopher://" + hostPort + "/ok", "dict://" + hostPort,
                                std::string("javascript:alert(1)"), hostPort + "/ok", std::string("")}) {
    Outcome outcome;
    http.Get({.url = url}, outcome.Record());
    // Even a refusal known at once waits for the next frame, so callers need not expect their
    // callback to run before Get returns.
    EXPECT_EQ(outcome.calls, 0) << "never delivered inside Get: " << url;
    engine.Frame(1.0 / 60.0);
    ASSERT_EQ(outcome.calls, 1) << url;
    EXPECT_TRUE(outcome.response.networkError) << url;
    EXPECT_FALSE(outcome.response.ok) << url;
    EXPECT_FALSE(outcome.response.error.empty()) << url;
  }
  // Checked before the upper-case address below, which is allowed and does reach the server.
  EXPECT_EQ(server.Hits(), 0);
  EXPECT_TRUE(log.Contains("the scheme \"ftp\" is not allowed"));
  // The scheme is matched without regard to case.
  EXPECT_TRUE(Fetch({.url = "HTTP://" + hostPort + "/ok"}).ok);
}

// A uniquely named file with the given contents, removed when the object goes out of scope.
class TempFile {
 public:
  explicit TempFile(const std::string& contents) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tess-http-XXXXXX").string();
    // mkstemp replaces the X's in the string itself, so the path can be stored only after this
    // call. It also creates and opens the file; the descriptor is not needed because the contents
    // are written through a stream.
    const int fd = mkstemp(pattern.data());
    close(fd);
    path_ = pattern;
    // The stream is a temporary that closes at the end of this statement, so the contents are
    // flushed before a test can read the file.
    std::ofstream(path_, std::ios::binary) << contents;
  }
  ~TempFile() { std::filesystem::remove(path_); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

TEST_F(HttpClient, FileUrlsReadLocalFiles) {
  // The length is given because the text holds a zero byte, at which a plain C string would stop:
  // 8 + 1 + 5 = 14 bytes.
  TempFile file(std::string("campaign\0bytes", 14));
  const HttpResponse found = Fetch({.url = "file://" + file.Path()});
  EXPECT_TRUE(found.ok) << found.error;
  // No HTTP exchange takes place, so a successful file read has status 0. Callers must look at ok,
  // not at the status.
  EXPECT_EQ(found.statusCode, 0);
  EXPECT_EQ(found.body, std::string("campaign\0bytes", 14));

  const HttpResponse missing = Fetch({.url = "file://" + file.Path() + ".absent"});
  EXPECT_TRUE(missing.networkError);
  EXPECT_FALSE(missing.ok);
}

// A FIFO once blocked the only worker thread until a writer came, and the engine's shutdown with it.
TEST_F(HttpClient, FileUrlsNamingAnythingButARegularFileFailAtOnce) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("tess-http-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string fifo = (folder / "pipe").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The link makes sure that what counts is the file a path leads to, not the link itself.
  std::filesystem::create_symlink(fifo, folder / "link-to-pipe");
  // Each path would go wrong differently if it were read: a pipe waits for a writer, a folder has
  // no bytes to give, and /dev/zero never ends.
  for (const std::string& path : {fifo, (folder / "link-to-pipe").string(), folder.string(), std::string("/dev/zero")}) {
    const HttpResponse r = Fetch({.url = "file://" + path});
    EXPECT_TRUE(r.networkError) << path;
    EXPECT_FALSE(r.ok) << path;
    EXPECT_EQ(r.error, "not a regular file") << path;
  }
  EXPECT_TRUE(Fetch({.url = server.Url("/ok")}).ok) << "the worker is still free";
  std::filesystem::remove_all(folder);
}

TEST(HttpTimeouts, NoLimitIsNeverAskedForAndTheDefaultsStandIn) {
  Engine engine;
  Http& http = engine.Get<Http>();
  HttpRequest seen;
  // The responder runs during Get, so the request it sees, with its timeouts already adjusted, can
  // be checked straight after the call. Only the completion waits for a frame.
  http.SetResponder([&](const HttpRequest& r) {
    seen = r;
    return HttpResponse{.url = r.url, .statusCode = 200, .ok = true};
  });
  struct Case {
    double given, connect, total;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  LogCapture log;
  // Zero, negative and non-finite values give way to the defaults of 10 s and 30 s. A usable value
  // is kept, and a huge one is cut to 3600.
  for (const Case& c : {Case{0, 10, 30}, Case{-1, 10, 30}, Case{nan, 10, 30}, Case{inf, 10, 30}, Case{-inf, 10, 30},
                        Case{0.25, 0.25, 0.25}, Case{1e300, 3600, 3600}}) {
    http.Get({.url = "http://example.invalid/", .connectTimeoutSeconds = c.given, .totalTimeoutSeconds = c.given},
             nullptr);
    EXPECT_EQ(seen.connectTimeoutSeconds, c.connect) << c.given;
    EXPECT_EQ(seen.totalTimeoutSeconds, c.total) << c.given;
  }
  // Five of the seven values are replaced, each for both timeouts, which makes 10 messages.
  // Cutting 1e300 down to an hour does not log this one.
  EXPECT_EQ(log.Count("is no limit"), 10);
  engine.Frame(1.0 / 60.0);
}

TEST_F(HttpClient, ServerCannotRedirectIntoALocalFile) {
  TempFile secret("private to this device");
  server.Route("/to-file", [&](auto& c) {
    c.send("HTTP/1.1 302 Found\r\nLocation: file://" + secret.Path() + "\r\nContent-Length: 0\r\n\r\n");
  });
  // Leaves open whether the redirect is refused or handed back as it came. What matters is that
  // the fetch does not succeed and that none of the file's text appears in the body.
  const HttpResponse r = Fetch({.url = server.Url("/to-file")});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.body.find("private"), std::string::npos);
}

TEST(HttpDelivery, CompletionsArriveInOrderOnceAndNeverInsideTheirCall) {
  Engine engine;
  Http& http = engine.Get<Http>();
  http.SetResponder([](const HttpRequest& r) { return HttpResponse{.url = r.url, .statusCode = 200, .ok = true}; });
  std::vector<std::string> delivered;
  const auto record = [&](const HttpResponse& r) { delivered.push_back(r.url); };
  http.Get({.url = "http://a/1"}, record);
  // A refused request takes its place in the same queue as answered ones, so it is delivered
  // between its neighbours and not ahead of them.
  http.Get({.url = "ftp://a/refused"}, record);
  const auto cancelled = http.Get({.url = "http://a/cancelled"}, record);
  http.Get({.url = "http://a/2"}, [&](const HttpResponse& r) {
    record(r);
    // Started during delivery and answered at once by the responder, yet it must wait for a later
    // frame. Otherwise a callback that keeps asking could hold a single frame for ever.
    http.Get({.url = "http://a/from-callback"}, record);
  });
  http.Cancel(cancelled);
  EXPECT_TRUE(delivered.empty());
  // The responder has already answered, but a request counts as busy until its completion has been
  // delivered.
  EXPECT_TRUE(http.Busy());

  engine.Frame(1.0 / 60.0);
  // The cancelled request is absent altogether: cancelling drops the completion instead of
  // reporting a failure.
  EXPECT_EQ(delivered, (std::vector<std::string>{"http://a/1", "ftp://a/refused", "http://a/2"}));
  engine.StepFrames(3);
  EXPECT_EQ(delivered,
            (std::vector<std::string>{"http://a/1", "ftp://a/refused", "http://a/2", "http://a/from-callback"}));
  EXPECT_FALSE(http.Busy());
}

TEST(HttpShutdown, DestroyingTheEngineMidTransferIsClean) {
  TestHttpServer server;
  server.Route("/slow", [](auto& c) { c.hold(); });
  server.Route("/ok", [](auto& c) { c.send(TestHttpServer::Answer(200, "OK", "done")); });
  // The counter and the server are declared outside the block so that both outlive the engine. The
  // callbacks refer to the counter, and the server must still be holding the slow requests during
  // teardown.
  int calls = 0;
  {
    Engine engine;
    Http& http = engine.Get<Http>();
    for (int i = 0; i < 3; ++i) http.Get({.url = server.Url("/slow")}, [&](const HttpResponse&) { ++calls; });
    http.Get({.url = server.Url("/ok")}, [&](const HttpResponse&) { ++calls; });
    engine.StepFrames(2);
    // The quick answer may be waiting for delivery; the slow ones are still on the wire.
  }
  // At most the quick answer was delivered. If teardown ran the completions of unfinished requests
  // as failures, the three slow ones would push the count past 1.
  EXPECT_LE(calls, 1);
}

// A network client that holds every request until the test answers it.
class HeldBackend : public HttpBackend {
 public:
  void Bind(Finished finished) override { finished_ = std::move(finished); }
  // Keeps the id, which is what ties a later answer to its request, and the address to echo back.
  void Submit(std::uint64_t id, HttpRequest request) override { held.emplace_back(id, request.url); }
  // Entries stay in the list after being answered, so indexes do not shift between calls. The
  // index must name a submitted request, and Bind must have come first.
  void Answer(std::size_t index, long status) {
    finished_(held[index].first, HttpResponse{.url = held[index].second, .statusCode = status, .ok = status < 400});
  }
  std::vector<std::pair<std::uint64_t, std::string>> held;

 private:
  Finished finished_;
};

TEST(HttpBackends, WithoutOneEveryRequestFailsAsANetworkError) {
  Engine engine;
  // A client with no backend still accepts requests and keeps the delivery rule: the failure
  // arrives with the next frame and carries the requested address.
  Http& http = engine.Install(std::make_unique<Http>(engine, nullptr));
  Outcome outcome;
  http.Get({.url = "https://example.invalid/settings"}, outcome.Record());
  EXPECT_EQ(outcome.calls, 0);
  engine.Frame(1.0 / 60.0);
  ASSERT_EQ(outcome.calls, 1);
  EXPECT_TRUE(outcome.response.networkError);
  EXPECT_FALSE(outcome.response.ok);
  EXPECT_EQ(outcome.response.url, "https://example.invalid/settings");
  EXPECT_FALSE(http.Busy());
}

TEST(HttpBackends, AnswersComeBackThroughTheDeliveryPhaseAndAReplacedClientFailsWhatItHeld) {
  Engine engine;
  auto owned = std::make_unique<HeldBackend>();
  // Ownership moves into the client on the next line, so this reference is how the test still
  // reaches the backend. It is not used after SetBackend has replaced it.
  HeldBackend& backend = *owned;
  Http& http = engine.Install(std::make_unique<Http>(engine, std::move(owned)));
  Outcome first, second;
  http.Get({.url = "http://a/first"}, first.Record());
  http.Get({.url = "http://a/second"}, second.Record());
  ASSERT_EQ(backend.held.size(), 2u);

  backend.Answer(0, 200);  // a backend may answer from any thread; delivery waits for the frame
  EXPECT_EQ(first.calls, 0);
  engine.Frame(1.0 / 60.0);
  EXPECT_EQ(first.calls, 1);
  EXPECT_TRUE(first.response.ok);
  EXPECT_TRUE(http.Busy());

  // The second request was never answered, and the new backend knows nothing of it. The client has
  // to fail it itself, or its caller would wait for ever.
  http.SetBackend(std::make_unique<HeldBackend>());
  engine.Frame(1.0 / 60.0);
  ASSERT_EQ(second.calls, 1);
  EXPECT_TRUE(second.response.networkError);
  EXPECT_FALSE(http.Busy());
  // Further frames show that neither request is delivered a second time after the change.
  engine.StepFrames(2);
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 1);
}

// A POST carries its body and content type, keeps the GET's timeout and answer cap, and goes
// only to web addresses.
TEST_F(HttpClient, PostSendsItsBodyUnderTheSameRules) {
  std::string received, head;
  server.Route("/echo", [&](TestHttpServer::Connection& c) {
    // Method and header go into one string so both can be checked later. They are stored before
    // the answer is sent, so they are filled in by the time the completion arrives.
    head = c.method + "\n" + c.head;
    received = c.body();
    c.send(TestHttpServer::Answer(200, "OK", "got " + std::to_string(received.size())));
  });
  const std::string body(100000, 'p');
  const auto post = [&](HttpRequest request) {
    Outcome outcome;
    http.Post(std::move(request), outcome.Record());
    EXPECT_TRUE(StepUntilDelivered(engine, outcome));
    return outcome.response;
  };
  HttpResponse r = post({.url = server.Url("/echo"), .useHttpContinue = false, .body = body, .contentType = "application/json"});
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.body, "got 100000");
  EXPECT_EQ(received, body);
  EXPECT_EQ(head.substr(0, 5), "POST\n");
  EXPECT_NE(head.find("Content-Type: application/json"), std::string::npos);

  r = post({.url = server.Url("/slow"), .totalTimeoutSeconds = 0.3, .body = "x"});
  EXPECT_TRUE(r.networkError);
  r = post({.url = server.Url("/length-over"), .maxBytes = 1000, .body = "x"});
  EXPECT_TRUE(r.networkError) << "the answer cap holds for a POST";

  // GET may read file addresses, so POST needs a refusal of its own. The file is given known
  // contents first, and reading it back at the end shows that the refused request did not write to
  // it.
  const test_support::TempFolder folder("http-post");
  const std::string file = folder.File("target");
  std::ofstream(file) << "kept";
  for (const std::string& url : {"file://" + file, std::string("ftp://127.0.0.1/x"), std::string("no scheme")}) {
    r = post({.url = url, .body = "overwrite?"});
    EXPECT_TRUE(r.networkError) << url;
    EXPECT_NE(r.error.find("not"), std::string::npos) << r.error;
  }
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
}

}  // namespace
}  // namespace engine
