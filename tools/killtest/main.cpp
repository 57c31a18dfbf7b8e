// tessarine-killtest: the headless driver SIGKILLed at random moments of a seeded greedy-bot game,
// many times over, with the store checked after each kill as the next launch would open it.
//
//   tessarine-killtest [--kills N] [--seed S] [--moves M] [--jobs J] [--driver PATH]
//
// Prints one summary line (kills, inconsistent states, lost moves, elapsed) and the first
// failures; exits 0 when every kill left one whole move and lost none, 1 otherwise, 2 on a bad
// command line.
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <string>

#include "tools/killtest/KillRun.h"

namespace {

namespace fs = std::filesystem;

struct Options {
  int kills = 10000;
  uint64_t seed = 1;
  int moves = 40;
  int jobs = 4;
  std::string driver;
};

template <class T>
bool Number(const char* text, T& out) {
  const char* end = text + std::char_traits<char>::length(text);
  auto [at, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && at == end;
}

// The driver of the same build: build/<preset>/m/tools/killtest/ -> build/<preset>/m/app/headless/.
std::string DriverBesideThisProgram() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return "tessarine-headless";
  return (self.parent_path().parent_path().parent_path() / "app" / "headless" / "tessarine-headless").string();
}

constexpr const char* kUsage =
    "usage: tessarine-killtest [--kills N] [--seed S] [--moves M] [--jobs J] [--driver PATH]\n"
    "  --kills N    kills in all (10000)\n"
    "  --seed S     the seeded game every run plays, and the draw of the kill moments (1)\n"
    "  --moves M    the bot's moves in that game (40)\n"
    "  --jobs J     drivers run side by side (4)\n"
    "  --driver P   the headless driver (the one of this build)\n";

int Usage(const std::string& problem) {
  std::fprintf(stderr, "tessarine-killtest: %s\n%s", problem.c_str(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  o.driver = DriverBesideThisProgram();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (i + 1 >= argc) return Usage("missing value for " + arg);
    const char* value = argv[++i];
    const bool ok = arg == "--kills"    ? Number(value, o.kills) && o.kills > 0
                    : arg == "--seed"   ? Number(value, o.seed)
                    : arg == "--moves"  ? Number(value, o.moves) && o.moves > 0
                    : arg == "--jobs"   ? Number(value, o.jobs) && o.jobs > 0 && o.jobs <= 64
                    : arg == "--driver" ? (o.driver = value, true)
                                        : false;
    if (!ok) return Usage(fmt::format("bad option {} {}", arg, value));
  }
  if (access(o.driver.c_str(), X_OK) != 0) return Usage("no driver at " + o.driver + " (give --driver PATH)");

  std::string pattern = (fs::temp_directory_path() / "tessarine-killtest-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return Usage("cannot make a work folder in " + fs::temp_directory_path().string());
  const std::string work = pattern;

  const auto start = std::chrono::steady_clock::now();
  const killtest::BotGame game{.seed = o.seed, .moves = o.moves};
  const killtest::Preparation prepared = killtest::Preparation::Make(o.driver, game, work);
  int code = 1;
  if (!prepared.error.empty()) {
    std::fprintf(stderr, "tessarine-killtest: %s\n", prepared.error.c_str());
  } else {
    const killtest::KillTally tally =
        killtest::KillTally::Run(o.driver, game, prepared.expected, work, o.kills, o.seed, o.jobs);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "kills %d (killed %d, %d of them after the first move; %d had ended), inconsistent states %d, lost moves "
        "%d, elapsed %.1f s (seed %llu, %d moves, %zu state lines, uninterrupted run %.0f ms, %d jobs)\n",
        tally.kills, tally.killed, tally.midGame, tally.kills - tally.killed, tally.mixed, tally.lost, elapsed,
        static_cast<unsigned long long>(o.seed), o.moves, prepared.expected.reference.lines.size(),
        prepared.expected.runTime.count() / 1000.0, o.jobs);
    for (const std::string& f : tally.failures) std::printf("  %s\n", f.c_str());
    code = tally.mixed == 0 && tally.lost == 0 ? 0 : 1;
  }
  std::error_code ignored;
  fs::remove_all(work, ignored);
  return code;
}
