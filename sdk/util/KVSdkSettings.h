#pragma once
#include <string>
#include <vector>

#include "sdk/util/RemoteMode.h"

namespace KV {

// The SDK's settings record, shipped with the app as the text resource "KVSdk/Settings" (a JSON
// object with these field names; remoteConfigMode by name or number). A field that is missing
// or of the wrong type keeps its default.
struct KVSdkSettings {
  static constexpr const char* ResourcePath = "KVSdk/Settings";
  // Where the editor side writes the asset; nothing at run time uses them.
  static constexpr const char* KVSdkSettingsDir = "Assets/Resources";
  static constexpr const char* KVSdkSettingsDirResDir = "Assets/Resources/KVSdk";
  static constexpr const char* KVSdkSettingsFile = "Assets/Resources/KVSdk/Settings.asset";

  std::string adTestDevice;
  bool isInfoLogEnable = false;
  bool isDebugLogEnable = false;
  bool isWarringLogEnable = false;
  bool isExceptionLogEnable = false;
  bool isLogEnable = false;
  RemoteMode remoteConfigMode = RemoteMode::EngineSettings;
  bool isAdmobOpenbidding = false;
  bool isForceAdLocalConfig = false;
  std::string umengAppKey;
  std::string umengChannel;
  // Where the remote settings service fetches the ad configuration (a JSON object of entries);
  // empty: the service holds nothing and the shipped configuration takes over.
  std::string remoteConfigUrl;
  // Where the analytics event log is uploaded (http or https); empty: the log stays on the device.
  std::string analyticsCollectorUrl;
  // The cross-promotion asset server: scheme and host ("https://assets.example.com"), under which
  // the campaign document and its pictures lie. Empty: the sample campaign shipped with the app.
  std::string selfAdServerUrl;
  // Off Android no app can be asked whether it is installed; the package names listed here
  // count as installed there, so an operator can try the installed-app filter on the desktop.
  std::vector<std::string> installedPackages;
  // The behaviour of the simulated ad networks this build ships (the resource "AdSim/<name>");
  // the command line's --ads overrides it.
  std::string adSimProfile = "good";
  // What this build's stand-in for the app-analytics service answers to its dependency check:
  // "Available", or any other status (an operator's way to try a start-up without that service).
  std::string appAnalyticsStatus = "Available";

  // The current engine's record, loaded from its resources while none is held; none (with
  // "Error getting Settings: " and the reason in the log) when it is missing or unreadable,
  // and then the next access tries again. A record found once is kept for the engine's run.
  static const KVSdkSettings* Instance();
  // Reads a record from its text; false, with the reason in `error`, when it is not a JSON object.
  static bool Parse(const std::string& text, KVSdkSettings& out, std::string& error);

  void LogInfo() const;
  // The record is written by the build, never at run time.
  void WriteSettingsToFile() const {}
};

}  // namespace KV
