/*
 * Exercises broadcasts by name: listeners register under a text key with fixed argument types, and
 * a broadcast reaches them only when its types agree. The table of listeners belongs to the
 * running engine, so an engine must exist before a listener is added or a message sent. The
 * listeners append to a list or set local variables, which the tests then compare with what should
 * have been heard.
 */
#include "sdk/util/Messenger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace KV {
namespace {

struct Unit {
  virtual ~Unit() = default;
  int id = 0;
};
// A derived type, so that a pointer to it differs in type from the Unit* the listener takes.
struct NetworkUnit : Unit {};
enum class Event { Loaded, Shown };

class MessengerTest : public ::testing::Test {
 protected:
  // A new engine for each test means an empty table, so names can be reused from test to test.
  engine::Engine e;
  std::vector<std::string> heard;
};

TEST_F(MessengerTest, ListenersRunInTheOrderAdded) {
  Messenger::AddListener("MESSAGE_ANALYTICS_INIT", [&] { heard.push_back("first"); });
  Messenger::AddListener("MESSAGE_ANALYTICS_INIT", [&] { heard.push_back("second"); });
  Messenger::Broadcast("MESSAGE_ANALYTICS_INIT");
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MessengerTest, TwoArgumentsReachTheListenerAsGiven) {
  Unit* got = nullptr;
  Event gotEvent = Event::Loaded;
  Messenger::AddListener<Unit*, Event>("MESSAGE_ADSDK_EVENT", [&](Unit* u, Event ev) {
    got = u;
    gotEvent = ev;
  });
  NetworkUnit unit;
  // The types are spelled out because &unit would otherwise be deduced as NetworkUnit*, which does
  // not match the listener's Unit*.
  Messenger::Broadcast<Unit*, Event>("MESSAGE_ADSDK_EVENT", &unit, Event::Shown);
  EXPECT_EQ(got, &unit);
  EXPECT_EQ(gotEvent, Event::Shown);
}

// With no listener there are no types to disagree with, so even a broadcast with an argument
// passes without a log line.
TEST_F(MessengerTest, NameWithoutListenersIsIgnored) {
  engine::LogCapture log;
  Messenger::Broadcast("MESSAGE_REWARDED_VIDEO_COMPLETE");
  Messenger::Broadcast("AD_ASSET_DOWNLOAD_COMPLETED", 3);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MessengerTest, MismatchedListenerIsLoggedAndNotAdded) {
  // The first listener fixes the argument types for the name: after int, both the std::string
  // listener and the one without arguments are refused, and the count stays at 1.
  Messenger::AddListener<int>("MESSAGE_ADSDK_ERROR_EVENT", [&](int code) { heard.push_back(std::to_string(code)); });
  engine::LogCapture log;
  Messenger::AddListener<std::string>("MESSAGE_ADSDK_ERROR_EVENT", [&](std::string s) { heard.push_back(s); });
  Messenger::AddListener("MESSAGE_ADSDK_ERROR_EVENT", [&] { heard.push_back("none"); });
  EXPECT_EQ(log.Count("Messenger: listener for \"MESSAGE_ADSDK_ERROR_EVENT\""), 2);
  EXPECT_EQ(e.Get<Messenger>().ListenerCount("MESSAGE_ADSDK_ERROR_EVENT"), 1);
  Messenger::Broadcast("MESSAGE_ADSDK_ERROR_EVENT", 4);
  EXPECT_EQ(heard, (std::vector<std::string>{"4"}));
}

TEST_F(MessengerTest, MismatchedBroadcastIsLoggedAndNotDelivered) {
  Messenger::AddListener<std::string>("AD_ASSET_DOWNLOAD_COMPLETED", [&](std::string s) { heard.push_back(s); });
  engine::LogCapture log;
  // Types must match exactly; nothing is converted, even where C++ itself would turn the literal
  // into a std::string.
  Messenger::Broadcast("AD_ASSET_DOWNLOAD_COMPLETED", "a literal is a const char*");
  Messenger::Broadcast("AD_ASSET_DOWNLOAD_COMPLETED");
  Messenger::Broadcast("AD_ASSET_DOWNLOAD_COMPLETED", std::string("x"), 2);
  EXPECT_EQ(log.Count("Messenger: broadcast of \"AD_ASSET_DOWNLOAD_COMPLETED\""), 3);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_TRUE(heard.empty());
  // The refused broadcasts leave the listener in place, so a matching one still arrives.
  Messenger::Broadcast("AD_ASSET_DOWNLOAD_COMPLETED", std::string("ok"));
  EXPECT_EQ(heard, (std::vector<std::string>{"ok"}));
}

// A broadcast runs only the listeners present when it began. The first hears outer, which adds an
// inner; the second hears outer and that one inner, while the inner added during it waits for a
// third.
TEST_F(MessengerTest, ListenerAddedDuringABroadcastHearsTheNextOne) {
  Messenger::AddListener("MESSAGE_ADCONFIG_READY", [&] {
    heard.push_back("outer");
    Messenger::AddListener("MESSAGE_ADCONFIG_READY", [&] { heard.push_back("inner"); });
  });
  Messenger::Broadcast("MESSAGE_ADCONFIG_READY");
  EXPECT_EQ(heard, (std::vector<std::string>{"outer"}));
  Messenger::Broadcast("MESSAGE_ADCONFIG_READY");
  EXPECT_EQ(heard, (std::vector<std::string>{"outer", "outer", "inner"}));
}

// The listener goes away with the first engine, so the second engine's broadcast finds nobody and
// calls stays 0.
TEST(MessengerEngineTest, EachEngineHasItsOwnTable) {
  int calls = 0;
  {
    engine::Engine first;
    Messenger::AddListener("MESSAGE_ANALYTICS_INIT", [&] { ++calls; });
  }
  engine::Engine second;
  Messenger::Broadcast("MESSAGE_ANALYTICS_INIT");
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace KV
