/*
 * Turns the argument list into HeadlessOptions, or into the first error found.
 * ParseHeadlessOptions walks the list once from left to right: options that can stand alone are
 * handled first, and whatever remains must be followed by a value. The picture's name is checked
 * only after the loop, because either --shot or --out may supply it. Files named here are not
 * opened.
 */
#include "app/headless/HeadlessOptions.h"

#include <charconv>
#include <fmt/format.h>

namespace app {

namespace {

template <class T>
bool ReadNumber(const std::string& text, T& out) {
  // from_chars skips no blanks and takes no '+', and the end check refuses leftovers: "12" passes,
  // "12a" and "" do not. A number too large for T comes back as an error in ec.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool ReadSize(const std::string& text, int& width, int& height) {
  // Splits at the first 'x': "1080x1920" gives 1080 and 1920, while "16x16x2" fails because "16x2"
  // is not a number.
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  return ReadNumber(text.substr(0, x), width) && ReadNumber(text.substr(x + 1), height) && width >= 16 &&
         height >= 16 && width <= 8192 && height <= 8192;
}

}  // namespace

const char* HeadlessUsage() {
  return "usage: tessarine-headless [--data-dir DIR] [--seed N] [--prefs FILE.json]\n"
         "                          [--script FILE] [--bot greedy [--moves N] [--retry]]\n"
         "                          [--shot FILE.png] [--size WxH]\n"
         "                          [--ads [PROFILE]] [--ad-config FILE.json]\n";
}

HeadlessOptionsResult ParseHeadlessOptions(const std::vector<std::string>& args) {
  HeadlessOptionsResult result;
  HeadlessOptions& o = result.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only a leading "--" marks the next argument as an option, so "-5" counts as a value and
    // --moves can refuse it with its own message.
    const bool hasValue = i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0;
    auto fail = [&](std::string message) {
      result.error = std::move(message);
      return result;
    };
    // Moves i onto the value, which is why the messages below quote args[i]. A second call for the
    // same option would swallow the next argument.
    auto value = [&]() -> const std::string& { return args[++i]; };
    if (arg == "--shot" || arg == "--out") {
      // "--shot FILE.png" and the shot verb's "--shot ... --out FILE.png" both name the picture.
      if (hasValue) o.shotFile = value();
      else if (arg == "--out") return fail("--out needs FILE.png");
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after --help, so a later mistake is still reported.
      o.help = true;
      continue;
    }
    if (arg == "--ads") {
      // The profile may be left out: the SDK settings record names one.
      if (hasValue) o.adsProfile = value();
      continue;
    }
    if (arg == "--retry") {
      o.retry = true;
      continue;
    }
    if (!hasValue) return fail(fmt::format("unknown option or missing value: '{}'", arg));
    // An empty value would silently mean "none" (a temporary data folder, no script).
    if (args[i + 1].empty()) return fail(fmt::format("{}: expected a value, got ''", arg));
    if (arg == "--data-dir") o.dataDir = value();
    else if (arg == "--prefs") o.prefsFile = value();
    else if (arg == "--script") o.scriptFile = value();
    else if (arg == "--ad-config") o.adConfigFile = value();
    else if (arg == "--seed") {
      uint64_t seed = 0;
      if (!ReadNumber(value(), seed)) return fail(fmt::format("--seed: expected a whole number, got '{}'", args[i]));
      o.seed = seed;
    } else if (arg == "--bot") {
      o.bot = value();
      if (o.bot != "greedy") return fail(fmt::format("--bot: only 'greedy' is known, got '{}'", o.bot));
    } else if (arg == "--moves") {
      if (!ReadNumber(value(), o.moves) || o.moves < 0)
        return fail(fmt::format("--moves: expected a whole number >= 0, got '{}'", args[i]));
    } else if (arg == "--size") {
      if (!ReadSize(value(), o.width, o.height))
        return fail(fmt::format("--size: expected WxH from 16 to 8192, got '{}'", args[i]));
      o.sizeGiven = true;
    } else {
      return fail(fmt::format("unknown option '{}'", arg));
    }
  }
  if (args.size() > 0 && result.error.empty()) {
    bool shotFlag = false;
    for (const std::string& a : args) shotFlag |= a == "--shot";
    if (shotFlag && o.shotFile.empty()) result.error = "--shot needs FILE.png (or --out FILE.png)";
  }
  // ".png" alone has four characters, so the length test asks for at least one before it: "a.png"
  // passes.
  if (result.error.empty() && !o.shotFile.empty() &&
      (o.shotFile.size() < 5 || o.shotFile.substr(o.shotFile.size() - 4) != ".png"))
    result.error = fmt::format("--shot: expected a FILE.png, got '{}'", o.shotFile);
  return result;
}

}  // namespace app
