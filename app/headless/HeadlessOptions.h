#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The driver's command line.
struct HeadlessOptions {
  bool help = false;       // --help: the usage on standard output, exit 0
  std::string dataDir;     // empty: a fresh temporary folder, removed at the end
  std::optional<uint64_t> seed;
  std::string prefsFile;   // JSON object of key -> int or string, written before start
  std::string scriptFile;
  std::string bot;         // "greedy" or empty
  int moves = 50;
  // At a lost game (or a tray that fits nowhere) the bot taps Retry and plays on, so `moves`
  // counts placements across games.
  bool retry = false;
  std::string shotFile;    // a PNG of the last frame, written after the script
  int width = 1080, height = 1920;
  bool sizeGiven = false;
  // The ad mediation runs over the simulated networks with this profile (empty: the SDK settings
  // record's) and the operator's configuration document, when given (else the shipped one).
  std::string adsProfile;
  std::string adConfigFile;
};

struct HeadlessOptionsResult {
  HeadlessOptions options;
  std::string error;  // empty when the command line was good
};

HeadlessOptionsResult ParseHeadlessOptions(const std::vector<std::string>& args);
const char* HeadlessUsage();

}  // namespace app
