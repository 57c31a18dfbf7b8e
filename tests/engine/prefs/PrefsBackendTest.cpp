/*
 * Drives PlayerPrefs over an in-memory backend to pin down what it hands to Commit and what it
 * does when Commit answers false. The backend writes into a Shared record owned by the test, where
 * commits can be inspected and refusal switched on and off.
 */
#include "engine/prefs/PrefsBackend.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/prefs/PlayerPrefs.h"

namespace engine {
namespace {

// A store that keeps its commits in memory and refuses them while `refuse` is set: what a web
// store must look like to PlayerPrefs.
class RecordingBackend : public PrefsBackend {
 public:
  // Lives outside the backend because PlayerPrefs takes ownership of that; it must outlast the
  // PlayerPrefs using it.
  struct Shared {
    PrefMap stored;
    std::vector<PrefChanges> commits;
    bool refuse = false;
  };
  explicit RecordingBackend(Shared& shared) : shared_(shared) {}

  PrefMap Open() override { return shared_.stored; }
  bool Commit(const PrefChanges& changes, const PrefMap& all) override {
    // Leaves before anything is recorded, so a refused commit shows up in neither `commits` nor
    // `stored`.
    if (shared_.refuse) return false;
    shared_.commits.push_back(changes);
    shared_.stored = all;
    return true;
  }
  const std::string& Location() const override { return location_; }

 private:
  Shared& shared_;
  std::string location_ = "memory";
};

TEST(PrefsBackendContract, ABatchIsOneCommitAndARefusedOneIsRetriedWhole) {
  RecordingBackend::Shared shared;
  shared.stored = {{"Best", 40}, {"Name", std::string("ada")}};
  PlayerPrefs prefs(std::make_unique<RecordingBackend>(shared));
  EXPECT_EQ(prefs.GetInt("Best"), 40) << "what Open answered is served";
  EXPECT_EQ(prefs.GetString("Name"), "ada");
  EXPECT_EQ(prefs.DatabasePath(), "memory");

  {
    PlayerPrefs::Batch batch(prefs);
    prefs.SetInt("Best", 55);
    prefs.Save();
    prefs.SetString("Board", "cells");
    prefs.DeleteKey("Name");
    prefs.Save();
    EXPECT_TRUE(shared.commits.empty()) << "held back inside the batch";
  }
  ASSERT_EQ(shared.commits.size(), 1u);
  // Best, Board and Name: three edits under two Save calls, merged into one commit.
  EXPECT_EQ(shared.commits[0].keys.size(), 3u);
  EXPECT_FALSE(shared.commits[0].keys.at("Name").has_value()) << "a delete travels as none";

  shared.refuse = true;
  prefs.SetInt("Energy", 3);
  prefs.Save();
  shared.refuse = false;
  prefs.SetInt("Best", 60);
  // Energy, refused above, and Best travel together, which gives two keys.
  prefs.Save();
  ASSERT_EQ(shared.commits.size(), 2u);
  EXPECT_EQ(shared.commits[1].keys.size(), 2u) << "the refused change goes with the next one";
  EXPECT_EQ(shared.stored.at("Energy"), PrefValue(3));
}

}  // namespace
}  // namespace engine
