// Every move reaches the store as one transaction: the saved game, the best score, the quest
// tallies and the statistics it changes commit together, so a crash keeps all of a move or none.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/game/PropManager.h"
#include "core/game/UIGame.h"
#include "data/player/DataQuest.h"
#include "data/player/DataUser.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsBackend.h"
#include "tests/core/game/ScreenRig.h"

namespace tess {
namespace {

using testing::ScreenRig;
using CT = ConfigConst::CONTAINER_TYPE;
constexpr int I(CT t) { return static_cast<int>(t); }

// The real store, counting the commits that carry changes.
class CountingBackend : public engine::PrefsBackend {
 public:
  // Owns the wrapped store but only refers to the counter, so the counter must outlive this
  // object.
  CountingBackend(std::unique_ptr<engine::PrefsBackend> inner, int& commits) : inner_(std::move(inner)), commits_(commits) {}
  engine::PrefMap Open() override { return inner_->Open(); }
  bool Commit(const engine::PrefChanges& changes, const engine::PrefMap& all) override {
    // A commit without changes is passed on but not counted. The count goes up before the inner
    // store answers, so a commit that fails counts too.
    if (!changes.Empty()) ++commits_;
    return inner_->Commit(changes, all);
  }
  const std::string& Location() const override { return inner_->Location(); }

 private:
  std::unique_ptr<engine::PrefsBackend> inner_;
  int& commits_;
};

class MoveCommitTest : public ::testing::Test {
 protected:
  MoveCommitTest() {
    const std::string dir = ScreenRig::DataDir();
    // The callback installs PlayerPrefs over the counting store, in the same directory the rig
    // uses, so what the screen writes through it passes the counter.
    rig = std::make_unique<ScreenRig>(dir, 1080, 1920, [this, dir](engine::Engine& e) {
      e.Install(std::make_unique<engine::PlayerPrefs>(
          std::make_unique<CountingBackend>(engine::MakePrefsBackend(dir), commits)));
    });
  }
  // Commits made by `action` and the frames after it.
  template <class F>
  int CommitsOf(F&& action) {
    // Whatever these two frames commit from setting up the board and tray is already in `before`,
    // and so is not charged to the action.
    rig->e.StepFrames(2);
    const int before = commits;
    action();
    // Long enough for the effects of the action to finish, a bomb's blast at 0.8 s included, so a
    // second, late commit would be caught as well.
    rig->e.StepSeconds(1.5);
    return commits - before;
  }

  // Declared before the rig on purpose: members are destroyed in reverse order, so the counter is
  // still alive if the store commits while the rig shuts down.
  int commits = 0;
  std::unique_ptr<ScreenRig> rig;
};

TEST_F(MoveCommitTest, EachKindOfMoveIsOneCommit) {
  struct Case {
    const char* name;
    // Rows run from the top, and missing rows or columns are empty: "#" is one square in column 0.
    // With "##..####" a two-wide piece dropped at row 4, column 2 fills columns 2 and 3, and the
    // only occupied row clears.
    std::initializer_list<std::string_view> board;
    std::vector<int> tray;
    int row, column;
  };
  const Case cases[] = {
      {"a drop that clears nothing", {"", "", "", "", "", "", "", "#"}, {I(CT::T1_1), I(CT::T2_2)}, 0, 0},
      // score, best score, energy and the star and score tallies all change
      {"a line with a star", {"", "", "", "", "", "", "", "*######."}, {I(CT::T1_1), I(CT::T2_2)}, 7, 7},
      // the last piece of the tray: the deal is part of the move
      {"the tray's last piece", {"", "", "", "", "", "", "", "#"}, {I(CT::T1_1)}, 0, 0},
      // the empty-board bonus, after the save of the move
      {"a drop that empties the board", {"", "", "", "", "##..####"}, {I(CT::T2_2), I(CT::T1_1)}, 4, 2},
      // a row and a column at once earn a row clearer
      {"a cross earns a prop", {"...#", "...#", "...#", "...#", "...#", "...#", "...#", "###.####"},
       {I(CT::T1_1), I(CT::T2_2)}, 7, 3},
  };
  // The cases share one rig, so board and tray are set anew for each. The drop takes the piece in
  // slot 0 to the row and column of the case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig->SetBoard(c.board);
    rig->SetTray(c.tray);
    EXPECT_EQ(CommitsOf([&] { rig->Drop(0, c.row, c.column); }), 1);
    EXPECT_FALSE(rig->game->MoveUnderWay());
  }
}

TEST_F(MoveCommitTest, AFiredPropIsOneCommitOnceItsEffectHasClearedTheCells) {
  for (const Define::PropType type : {Define::PropType::PropRow, Define::PropType::PropBomb}) {
    const bool row = type == Define::PropType::PropRow;
    SCOPED_TRACE(row ? "row clearer" : "bomb");
    rig->SetBoard({"########", "##"});
    rig->SetTray({I(CT::T1_1), I(CT::T2_2)});
    PropManager* prop = row ? rig->game->mPropRow : rig->game->mPropBomb;
    prop->Init(1, 2, type);
    const engine::Vec2 cell = rig->ScreenOf(rig->board->GetPosition(0, 3));
    // The prop is armed first and then fired by the release over the cell. The commit may come
    // only after the effect, which the wait in CommitsOf covers.
    EXPECT_EQ(CommitsOf([&] {
                row ? rig->game->UsePropRow() : rig->game->UsePropBomb();
                rig->Press(cell);
                rig->Release(cell);
              }),
              1);
    EXPECT_FALSE(rig->game->MoveUnderWay());
    // Columns 2 to 4 are what both props clear: the row clearer takes the whole of row 0, the bomb
    // the 3 x 3 area round column 3.
    EXPECT_EQ(rig->Rows()[0].substr(2, 3), "...");
    const DataUserSave& saved = DataUser::Instance()->GetDataUser();
    EXPECT_EQ(row ? saved.propRowCount : saved.propBombCount, 0) << "the used prop is stored with the move";
  }
}

TEST_F(MoveCommitTest, TheEmptyBoardBonusIsInTheSavedGameWithTheBestScoreItRaised) {
  rig->SetBoard({"", "", "", "", "##..####"});
  rig->SetTray({I(CT::T2_2), I(CT::T1_1)});
  rig->Drop(0, 4, 2);
  const DataUserSave& saved = DataUser::Instance()->GetDataUser();
  EXPECT_EQ(rig->game->mTotalScore, 212);
  // If the game were saved before the bonus was added, the stored score would lag behind the 212
  // on the screen.
  EXPECT_EQ(saved.currentScore, 212);
  EXPECT_EQ(saved.bestScore, 212);
}

TEST_F(MoveCommitTest, ARotationJoinsTheDropThatFollowsAndIsNotStoredBeforeIt) {
  rig->SetBoard({"", "", "", "", "", "", "", "#"});
  rig->SetTray({I(CT::T2_1), I(CT::T1_1)});
  rig->game->mEneryCount = 6;
  const int rotationsBefore = DataQuest::Instance()->GetBigData().collectrotate;
  EXPECT_EQ(CommitsOf([&] { rig->game->Rotate(); }), 0) << "a rotation alone is not on disk";
  EXPECT_TRUE(rig->game->MoveUnderWay());
  // The drop uses slot 1, so the turned piece stays in the tray and only the shared commit can
  // carry the rotation to the store.
  EXPECT_EQ(CommitsOf([&] { rig->Drop(1, 0, 0); }), 1);
  EXPECT_FALSE(rig->game->MoveUnderWay());
  EXPECT_EQ(DataQuest::Instance()->GetBigData().collectrotate, rotationsBefore + 1);
  EXPECT_EQ(DataUser::Instance()->GetDataUser().enerytimes, 0) << "the energy it cost is stored with it";
}

TEST_F(MoveCommitTest, ALosingDropAndTheRetryAreACommitEach) {
  // A chessboard but for row 7, where columns 6 and 7 are both free. The single square at (7, 7)
  // completes no line and leaves only lone free cells, so the two-wide piece that remains fits
  // nowhere and the game is lost.
  rig->SetBoard({"#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.."});
  rig->SetTray({I(CT::T1_1), I(CT::T2_2)});
  EXPECT_EQ(CommitsOf([&] { rig->Drop(0, 7, 7); }), 1);
  EXPECT_TRUE(rig->game->mGameOver);
  EXPECT_TRUE(DataUser::Instance()->GetDataUser().dataEmpty) << "a lost game leaves no saved game";
  EXPECT_EQ(CommitsOf([&] { rig->game->GameRetry(); }), 1);
}

}  // namespace
}  // namespace tess
