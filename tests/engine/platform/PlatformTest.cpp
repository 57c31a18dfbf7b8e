#include "engine/platform/Platform.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/base/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
 public:
  // Only the first call for a name saves the old value, so setting it twice still restores the
  // original. A null value unsets the variable.
  void Set(const char* name, const char* value) {
    if (!saved_.contains(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }

 private:
  // An entry of nullopt means the variable was not set, so it is unset again rather than left
  // empty.
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(Platform, DescribesThisBuildAndDevice) {
  Engine engine(EngineConfig{.dataDir = "/data/player", .packageId = "com.example.puzzle"});
  Platform& platform = engine.Get<Platform>();
  EXPECT_EQ(platform.PlatformName(), "Linux");
  EXPECT_FALSE(platform.IsAndroid());
  EXPECT_EQ(platform.AppVersion(), TESS_VERSION);
  EXPECT_EQ(platform.PackageIdentifier(), "com.example.puzzle");
  EXPECT_EQ(platform.DataPath(), "/data/player");
}

TEST(Platform, ScreenAndOrientationFollowTheBackend) {
  Engine engine;
  Platform& platform = engine.Get<Platform>();
  struct Case {
    int width, height;
    ScreenOrientation expected;
  };
  // Only a screen wider than it is tall is landscape: 801 x 800 is, the square 800 x 800 is not.
  for (const Case& c : {Case{1080, 1920, ScreenOrientation::Portrait}, Case{1920, 1080, ScreenOrientation::Landscape},
                        Case{800, 800, ScreenOrientation::Portrait}, Case{801, 800, ScreenOrientation::Landscape}}) {
    // The values change under a living Platform, so a size cached at the start would fail from the
    // second case on.
    engine.Screen().width = c.width;
    engine.Screen().height = c.height;
    engine.Screen().safeArea = {0, 40, static_cast<float>(c.width), static_cast<float>(c.height - 90)};
    EXPECT_EQ(platform.ScreenWidth(), c.width);
    EXPECT_EQ(platform.ScreenHeight(), c.height);
    EXPECT_EQ(platform.Orientation(), c.expected) << c.width << "x" << c.height;
    EXPECT_EQ(platform.SafeArea(), engine.Screen().safeArea);
  }
}

TEST(PlayerDataFolder, ConfigThenXdgDataHomeThenHome) {
  struct Case {
    const char* dataDir;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/games/save", "/xdg", "/home/p", "/games/save"},
      {"", "/xdg", "/home/p", "/xdg/tessarine"},
      {"", nullptr, "/home/p", "/home/p/.local/share/tessarine"},
      {"", "", "/home/p", "/home/p/.local/share/tessarine"},
      {"", "relative/xdg", "/home/p", "/home/p/.local/share/tessarine"},  // XDG says: ignore relative paths
  };
  for (const Case& c : cases) {
    // A guard for each case restores the environment before the next one. The config's folder
    // wins, then an absolute XDG_DATA_HOME, then HOME.
    ScopedEnvironment environment;
    environment.Set("XDG_DATA_HOME", c.xdg);
    environment.Set("HOME", c.home);
    EXPECT_EQ(PlayerDataFolder(EngineConfig{.dataDir = c.dataDir}), c.expected)
        << "dataDir=" << c.dataDir << " xdg=" << (c.xdg ? c.xdg : "(unset)");
  }
}

// The launcher is replaced by one that records its arguments, so no process starts. The engine
// must be declared before platform, which is bound to it during construction.
class OpenUrl : public ::testing::Test {
 protected:
  OpenUrl() {
    platform.SetLauncher([this](const std::vector<std::string>& argv) {
      launched.push_back(argv);
      return true;
    });
  }
  Engine engine;
  Platform& platform = engine.Get<Platform>();
  std::vector<std::vector<std::string>> launched;
};

TEST_F(OpenUrl, AllowedSchemesGoToTheOpenerAsOneArgument) {
  for (const std::string url : {"https://play.example.com/store/apps/details?id=a.b&x=1;rm -rf ~",
                                "http://example.com/privacy", "mailto:help@example.com?subject=Hi there",
                                "market://details?id=com.example.game", "HTTPS://EXAMPLE.COM", "MailTo:x@y.z"}) {
    launched.clear();
    EXPECT_TRUE(platform.OpenURL(url)) << url;
    ASSERT_EQ(launched.size(), 1u) << url;
    // The link arrives whole and as written, blanks and semicolon included; its scheme is matched
    // without regard to case but not rewritten.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));
  }
}

TEST_F(OpenUrl, OtherLinksAreLoggedAndRefused) {
  LogCapture log;
  for (const std::string url : {"file:///etc/passwd", "javascript:alert(1)", "intent://scan#Intent;end", "sms:123",
                                "-e http://example.com", " http://example.com", "http", "//example.com", "",
                                "ht tp://example.com", "https\n://example.com"}) {
    EXPECT_FALSE(platform.OpenURL(url)) << url;
  }
  EXPECT_TRUE(launched.empty());
  EXPECT_EQ(log.Count("Platform: refusing to open"), 11);
}

TEST_F(OpenUrl, AFailingOpenerIsReported) {
  platform.SetLauncher([](const std::vector<std::string>&) { return false; });
  LogCapture log;
  EXPECT_FALSE(platform.OpenURL("https://example.com"));
  EXPECT_TRUE(log.Contains("cannot start the opener"));
}

// Children of this process, running or exited and not yet reaped (zombies).
int Children(bool zombiesOnly) {
  int zombies = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // The process name stands in parentheses and may itself contain blanks or a parenthesis, so
    // parsing starts two characters after the last closing one, at the state letter followed by
    // the parent's id.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    char state = 0;
    int parent = 0;
    rest >> state >> parent;
    if (parent == getpid() && (state == 'Z' || !zombiesOnly)) ++zombies;
  }
  return zombies;
}

TEST(OpenUrlProcess, RunsTheOpenerWithoutAShellAndReapsIt) {
  const auto folder = std::filesystem::temp_directory_path() / ("tess-open-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const auto record = folder / "args";
  {
    std::ofstream script(folder / "xdg-open");
    // The script writes the argument count and each argument, closed by a bar, under a temporary
    // name and then renames it, so the record appears only when complete.
    script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << record.string() << ".tmp'\nmv '" << record.string()
           << ".tmp' '" << record.string() << "'\n";
  }
  std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
  ScopedEnvironment environment;
  // The script's folder comes first so that it is found before an installed opener; the system
  // folders stay for mv.
  environment.Set("PATH", (folder.string() + ":/usr/bin:/bin").c_str());

  Engine engine;
  Platform& platform = engine.Get<Platform>();
  // A shell would split this at the blank and run the parts in $() and backquotes; the record must
  // show one unchanged argument.
  const std::string url = "https://example.com/a b?c=$(touch /tmp/x)&d=`id`";
  ASSERT_TRUE(platform.OpenURL(url));
  for (int i = 0; i < 1000 && !std::filesystem::exists(record); ++i) {
    engine.Frame(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::ifstream in(record);
  std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(args, "1|" + url + "|");
  // The opener may still be finishing after it wrote the record: wait until it has gone
  // altogether, which it only does once a frame has reaped it.
  for (int i = 0; i < 1000 && Children(false) > 0; ++i) {
    engine.Frame(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(Children(false), 0);
  EXPECT_EQ(Children(true), 0);
  std::filesystem::remove_all(folder);
}

TEST(OpenUrlProcess, MissingOpenerIsReportedNotFatal) {
  ScopedEnvironment environment;
  // With no opener to be found in PATH, the real launcher has to report the failure back to
  // OpenURL.
  environment.Set("PATH", "/nonexistent-folder");
  Engine engine;
  LogCapture log;
  EXPECT_FALSE(engine.Get<Platform>().OpenURL("https://example.com"));
  EXPECT_TRUE(log.Contains("xdg-open did not start"));
}

}  // namespace
}  // namespace engine
