// The headless driver's --prefs file: a JSON object of key -> int or text written into the
// store before the run. Whatever the file holds, either every value is written in one commit,
// or nothing is and the driver is told why.
#include <memory>

#include "app/headless/PrefsSeed.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsBackend.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

// A store that starts empty and keeps its commits in memory.
class MemoryBackend : public engine::PrefsBackend {
 public:
  explicit MemoryBackend(int& commits) : commits_(commits) {}
  engine::PrefMap Open() override { return {}; }
  bool Commit(const engine::PrefChanges& changes, const engine::PrefMap&) override {
    if (!changes.Empty()) ++commits_;
    return true;
  }
  const std::string& Location() const override { return location_; }

 private:
  int& commits_;
  const std::string location_ = "memory";
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  int commits = 0;
  engine::PlayerPrefs prefs(std::make_unique<MemoryBackend>(commits));
  const std::string problem = app::SeedPrefs(fuzz::Text(data, size), prefs);
  fuzz::Require(problem.empty() || commits == 0, "a refused seed writes nothing");
  fuzz::Require(commits <= 1, "a seed is one commit");
  fuzz::Require(problem.size() < 400, "the reason never quotes the file whole");
  return 0;
}
