#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace KV {

// The SDK's tagged logger. A line is the local time ("yyyy-MM-dd HH:mm:ss "), the tag, a blank
// and the text. Debug and Info go to the engine's info log, Warning and Error to its warning and
// error logs. Every level is on until the settings record decides at start-up.
class KVLog {
 public:
  static constexpr const char* TAG = "[KV]";

  static constexpr int32_t Enable_None = 0;
  static constexpr int32_t Enable_Debug = 1;
  static constexpr int32_t Enable_Info = 2;
  static constexpr int32_t Enable_Warning = 4;
  static constexpr int32_t Enable_Error = 8;
  // A request for everything, not a level bit: SetLogType turns it into the four real bits.
  static constexpr int32_t Enable_ALL = 16;

  // The allowed level bits; process-wide like the engine log it writes to.
  static int32_t flag;

  static void Debug(std::string_view text);
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Debug(std::string_view module, std::string_view text);
  static void Info(std::string_view module, std::string_view text);
  static void Warning(std::string_view module, std::string_view text);
  static void Error(std::string_view module, std::string_view text);

  // Also switches the engine's logger: Enable_None silences every line of the app.
  static void SetLogType(int32_t logType);
  // True exactly when every bit of `permission` is allowed (so 0 is always allowed).
  static bool IsAllow(int32_t permission);
  static std::string Format(std::string_view tag, std::string_view text);
};

}  // namespace KV
