#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "engine/base/Math.h"
#include "engine/runtime/EngineService.h"

namespace engine {

class Engine;

enum class ScreenOrientation { Portrait, Landscape };

// What the app asks of the device: platform, version and package, the screen, the data folder,
// and the system's URL opener. Screen values are read from engine.Screen(), which the backend
// keeps current. Reached as engine.Get<Platform>().
class Platform : public EngineService {
 public:
  // Starts the program named by argv[0] with these arguments; true when it was started.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  explicit Platform(Engine& engine);
  ~Platform() override;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  std::string PlatformName() const;  // "Linux" on the desktop build
  bool IsAndroid() const;            // the Android bridge answers false and does nothing elsewhere
  std::string AppVersion() const;    // the build's version, "0.1.0"
  const std::string& PackageIdentifier() const;
  std::string DataPath() const;      // the folder the preference store and the caches live in

  int ScreenWidth() const;
  int ScreenHeight() const;
  ScreenOrientation Orientation() const;  // portrait when the height is at least the width
  bool IsPortrait() const { return Orientation() == ScreenOrientation::Portrait; }
  Rect SafeArea() const;  // pixels, origin bottom-left
  float Dpi() const;

  // Hands `url` to the system's opener ("xdg-open <url>", argument vector, no shell) without
  // waiting for it. Only http, https, mailto and market links are opened; anything else is
  // logged and refused. False when refused or the opener could not be started.
  bool OpenURL(std::string_view url);
  static bool OpenableUrl(std::string_view url);

  // Replaces the opener (tests record what would be opened); nullptr restores xdg-open.
  void SetLauncher(Launcher launcher);

  // Reaps openers that have exited, without waiting for the others.
  void OnFrameEnd() override;

 private:
  bool Spawn(const std::vector<std::string>& argv);
  void ReapFinished();

  Engine& engine_;
  Launcher launcher_;
  std::vector<pid_t> children_;
};

}  // namespace engine
