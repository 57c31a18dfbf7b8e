/*
 * Answers questions about the device and the build from the engine's config and screen state, and
 * hands links to an outside program. A link must pass OpenableUrl first; it then goes to the
 * installed launcher, or to Spawn when there is none. Spawn notes the id of each process it starts
 * in children_, and ReapFinished, called at frame end and on destruction, drops the ids of those
 * that have ended, so nothing here blocks on an opener.
 */
#include "engine/platform/Platform.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/UrlScheme.h"
#include "engine/runtime/Engine.h"

extern char** environ;

namespace engine {

Platform::Platform(Engine& engine) : engine_(engine) {}

Platform::~Platform() { ReapFinished(); }

std::string Platform::PlatformName() const {
#if defined(__ANDROID__)
  return "Android";
#elif defined(__EMSCRIPTEN__)
  return "Web";
#else
  return "Linux";
#endif
}

bool Platform::IsAndroid() const {
#if defined(__ANDROID__)
  return true;
#else
  return false;
#endif
}

std::string Platform::AppVersion() const { return TESS_VERSION; }

const std::string& Platform::PackageIdentifier() const { return engine_.Config().packageId; }

std::string Platform::DataPath() const { return PlayerDataFolder(engine_.Config()); }

int Platform::ScreenWidth() const { return engine_.Screen().width; }
int Platform::ScreenHeight() const { return engine_.Screen().height; }

ScreenOrientation Platform::Orientation() const {
  return engine_.Screen().Portrait() ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
}

Rect Platform::SafeArea() const { return engine_.Screen().safeArea; }
float Platform::Dpi() const { return engine_.Screen().dpi; }

bool Platform::OpenableUrl(std::string_view url) {
  const std::string scheme = UrlScheme(url);
  return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "market";
}

bool Platform::OpenURL(std::string_view url) {
  if (!OpenableUrl(url)) {
    Log::Warning(fmt::format("Platform: refusing to open \"{}\": only http, https, mailto and market links", url));
    return false;
  }
  const std::vector<std::string> argv{"xdg-open", std::string(url)};
  const bool started = launcher_ ? launcher_(argv) : Spawn(argv);
  if (!started) Log::Warning(fmt::format("Platform: cannot start the opener for \"{}\"", url));
  return started;
}

void Platform::SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

void Platform::OnFrameEnd() {
  if (!children_.empty()) ReapFinished();
}

bool Platform::Spawn(const std::vector<std::string>& argv) {
#ifdef __EMSCRIPTEN__
  // A page starts no programs: the web shell installs a launcher that opens links in a tab.
  Log::Warning(fmt::format("Platform: {} cannot start in a browser", argv[0]));
  return false;
#else
  std::vector<char*> args;
  // The pointers refer to the strings in `argv`, which outlive the call; the spawn takes char* but
  // does not change the text. The list must end with a null pointer.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t child = 0;
  // posix_spawnp returns its error number instead of setting errno, so strerror gets `error`.
  const int error = posix_spawnp(&child, args[0], nullptr, nullptr, args.data(), environ);
  if (error != 0) {
    Log::Warning(fmt::format("Platform: {} did not start ({})", argv[0], std::strerror(error)));
    return false;
  }
  children_.push_back(child);
  return true;
#endif
}

void Platform::ReapFinished() {
  // waitpid with WNOHANG answers 0 while the child still runs, so its id stays for a later frame.
  // ECHILD means there is no such child left to wait for, and keeping that id would retry it
  // forever.
  std::erase_if(children_, [](pid_t child) {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    return done == child || (done < 0 && errno == ECHILD);
  });
}

}  // namespace engine
