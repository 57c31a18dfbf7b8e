#include "tools/killtest/BotGame.h"

#include <filesystem>
#include <functional>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <streambuf>

#include "app/headless/HeadlessApp.h"

namespace killtest {

namespace {

// Hands each whole line written to it to `onLine` (the driver flushes after every state line).
class LineBuffer : public std::streambuf {
 public:
  template <class F>
  explicit LineBuffer(F onLine) : onLine_(std::move(onLine)) {}

 protected:
  int_type overflow(int_type c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    if (c == '\n') {
      onLine_(line_);
      line_.clear();
    } else {
      line_ += traits_type::to_char_type(c);
    }
    return c;
  }

 private:
  std::function<void(const std::string&)> onLine_;
  std::string line_;
};

}  // namespace

std::vector<std::string> BotGame::DriverArgs(const std::string& dataFolder) const {
  const std::string prefs = (std::filesystem::path(dataFolder).parent_path() /
                             (std::filesystem::path(dataFolder).filename().string() + "-prefs.json"))
                                .string();
  std::ofstream(prefs) << nlohmann::json{{"DataStatistics", R"({"playtimes":1})"}}.dump();
  return {"--data-dir", dataFolder,          "--prefs", prefs,   "--seed",
          std::to_string(seed), "--bot", "greedy", "--moves", std::to_string(moves), "--retry"};
}

ReferenceGame ReferenceGame::Play(const BotGame& game, const std::string& dataFolder) {
  ReferenceGame reference;
  LineBuffer buffer([&](const std::string& line) {
    reference.lines.push_back(line);
    reference.stored.push_back(StoredGame::Read(dataFolder));
  });
  std::ostream out(&buffer);
  std::ostringstream err;
  reference.exitCode = app::RunHeadless(game.DriverArgs(dataFolder), out, err);
  reference.err = err.str();
  return reference;
}

std::string RulesPart(const std::string& stateLine) {
  nlohmann::ordered_json state = nlohmann::ordered_json::parse(stateLine, nullptr, false);
  if (state.is_discarded()) return stateLine;
  state.erase("frame");
  // What is flying and what is being aimed is the screen's, not the rules': a bot game never
  // aims, and its effects are whatever is mid-air when the line is printed.
  state.erase("effects");
  state.erase("aimed");
  return state.dump();
}

}  // namespace killtest
