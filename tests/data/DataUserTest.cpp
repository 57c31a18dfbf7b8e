/*
 * Checks the record that lets a player resume a game: boards, tray, score, props, best score and
 * the continue flag. Saving a move marks a game in progress by setting dataEmpty to false, and
 * ClearData sets it back while keeping the best score. The flag is spent by CanContinue and given
 * back by RecoverContinue, SetCanContinue or a launch that finds no game in progress. Relaunching
 * shows what was really stored.
 */
#include "data/player/DataUser.h"

#include <gtest/gtest.h>

#include "data/player/DataKeys.h"
#include "engine/base/Log.h"
#include "tests/data/DataFixture.h"

namespace tess {
namespace {

using Board = std::vector<std::vector<bool>>;
using Colours = std::vector<std::vector<int>>;

// Boards are 8 by 8; the record refuses one with three rows.
Board FullBoard(bool value) { return Board(8, std::vector<bool>(8, value)); }
Colours ColourBoard(int colour) { return Colours(8, std::vector<int>(8, colour)); }

// The same single cell is set in all three boards, and the five numbers differ from each other and
// from 0, so a field that is lost or swapped on the way to the prefs shows up.
DataUser::SavePoint SampleMove() {
  DataUser::SavePoint p;
  p.boardBlockList = FullBoard(false);
  p.boardBlockList[7][0] = true;
  p.boardTypeList = ColourBoard(-1);
  p.boardTypeList[7][0] = 12;
  p.boardStarList = FullBoard(false);
  p.boardStarList[7][0] = true;
  p.containerTypeList = {3, 36};
  p.containerStarList = {false, true};
  p.blockfloor = 14;
  p.score = 230;
  p.enerycount = 5;
  p.row = 1;
  p.bomb = 2;
  return p;
}

class DataUserTest : public test::DataTest {
 protected:
  // Looked up on each call and not kept, so that after Relaunch a test reads the record of the new
  // run.
  DataUser& User() { return *DataUser::Instance(); }
  DataUserSave& Record() { return User().GetDataUser(); }
};

TEST_F(DataUserTest, AFreshInstallStoresTheNewRecordInDeclarationOrder) {
  User();
  EXPECT_EQ(Stored(DataKeys::DataUserSave),
            R"({"currentScore":0,"bestScore":0,"enerytimes":0,"currentblockfloor":0,"canContinue":true,)"
            R"("dataEmpty":true,"boardBlockList":[],"boardTypeList":[],"boardStarList":[],)"
            R"("containerTypeList":[],"containerStarList":[],"propRowCount":0,"propBombCount":0})");
}

TEST_F(DataUserTest, ASavedMoveIsResumedWholeAtTheNextLaunch) {
  // Higher than the sample's 230 points, so the move must change currentScore and leave bestScore
  // at 900.
  User().SetBestScore(900);
  User().SaveMove(SampleMove());
  Relaunch();

  const DataUserSave& r = Record();
  const DataUser::SavePoint move = SampleMove();
  EXPECT_FALSE(r.dataEmpty);
  EXPECT_EQ(r.boardBlockList, move.boardBlockList);
  EXPECT_EQ(r.boardTypeList, move.boardTypeList);
  EXPECT_EQ(r.boardStarList, move.boardStarList);
  EXPECT_EQ(r.containerTypeList, move.containerTypeList);
  EXPECT_EQ(r.containerStarList, move.containerStarList);
  EXPECT_EQ(r.currentblockfloor, 14);
  EXPECT_EQ(r.currentScore, 230);
  EXPECT_EQ(r.enerytimes, 5);
  EXPECT_EQ(r.propRowCount, 1);
  EXPECT_EQ(r.propBombCount, 2);
  EXPECT_EQ(r.bestScore, 900);
}

TEST_F(DataUserTest, TheOneTransactionSaveStoresWhatTheThreeCallsStore) {
  const DataUser::SavePoint move = SampleMove();
  User().SetBoardList(move.boardBlockList, move.boardTypeList, move.boardStarList);
  User().SetContainerList(move.containerTypeList, move.containerStarList, move.blockfloor);
  User().SaveElement(move.score, move.enerycount, move.row, move.bomb);
  const std::string threeCalls = Stored(DataKeys::DataUserSave);

  // Empties the record, so the text compared below has to come from SaveMove alone.
  User().ClearData();
  User().SaveMove(move);
  EXPECT_EQ(Stored(DataKeys::DataUserSave), threeCalls);
}

TEST_F(DataUserTest, BestScoreOnlyRises) {
  User().SetBestScore(500);
  User().SetBestScore(120);
  // The lower score still becomes the current one; only the best score ignores it.
  EXPECT_EQ(Record().currentScore, 120);
  EXPECT_EQ(User().GetBestScore(), 500);
  User().SetBestScore(501);
  EXPECT_EQ(User().GetBestScore(), 501);
}

TEST_F(DataUserTest, EmptyBoardAndTrayListsStillMarkAGameInProgress) {
  // The call itself clears dataEmpty, whatever the lists hold, so empty lists cannot serve as the
  // test for "no game".
  User().SetBoardList({}, {}, {});
  EXPECT_FALSE(Record().dataEmpty);
  User().ClearData();
  User().SetContainerList({}, {}, 0);
  EXPECT_FALSE(Record().dataEmpty);
  Relaunch();
  EXPECT_FALSE(Record().dataEmpty);
}

TEST_F(DataUserTest, PropGainsStoreTheStockAtOnce) {
  // No other save follows before the relaunch, so each gain must store itself.
  User().SaveRow(1);
  User().SaveBomb(2);
  Relaunch();
  EXPECT_EQ(Record().propRowCount, 1);
  EXPECT_EQ(Record().propBombCount, 2);
}

TEST_F(DataUserTest, ClearDataKeepsTheBestScoreAndTheContinueFlag) {
  User().SetBestScore(3000);
  User().SaveMove(SampleMove());
  EXPECT_TRUE(User().CanContinue());  // the flag is now false
  User().ClearData();
  Relaunch();

  const DataUserSave& r = Record();
  EXPECT_TRUE(r.dataEmpty);
  EXPECT_TRUE(r.boardBlockList.empty() && r.boardTypeList.empty() && r.boardStarList.empty());
  EXPECT_TRUE(r.containerTypeList.empty() && r.containerStarList.empty());
  EXPECT_EQ(r.currentScore + r.enerytimes + r.currentblockfloor + r.propRowCount + r.propBombCount, 0);
  // ClearData leaves the best score out of its reset.
  EXPECT_EQ(r.bestScore, 3000);
  // dataEmpty true at launch turns the flag back on; within the run ClearData left it false.
  EXPECT_TRUE(r.canContinue);
}

TEST_F(DataUserTest, ClearDataLeavesTheContinueFlagWithinTheRun) {
  User().SaveMove(SampleMove());
  EXPECT_TRUE(User().CanContinue());
  User().ClearData();
  EXPECT_FALSE(Record().canContinue);
}

// CanContinue returns the flag and flips it. The first call answers true and leaves false, the
// second answers false and leaves true, so it is not a plain query and should be called once per
// offer.
TEST_F(DataUserTest, CanContinueTwiceAnswersTrueThenFalseAndEndsTrue) {
  EXPECT_TRUE(User().CanContinue());
  EXPECT_FALSE(Record().canContinue);
  EXPECT_FALSE(User().CanContinue());
  EXPECT_TRUE(Record().canContinue);
  Relaunch();
  EXPECT_TRUE(Record().canContinue);
}

// The loss flow: ClearData, CanContinue, then the offer is declined or runs out.
TEST_F(DataUserTest, ADeclinedOfferGivesTheNextGameItsContinue) {
  User().SaveMove(SampleMove());
  User().ClearData();
  EXPECT_TRUE(User().CanContinue());
  // Restores the flag because ClearData has already set dataEmpty to true; with a game in progress
  // it does nothing, as the next test shows.
  User().RecoverContinue();
  EXPECT_TRUE(Record().canContinue);
}

TEST_F(DataUserTest, RecoverContinueDuringAGameStoresNothing) {
  User().SaveMove(SampleMove());
  EXPECT_TRUE(User().CanContinue());
  // Any store would overwrite this text, so finding it unchanged proves nothing was written. The
  // record in memory is not touched by it.
  Store(DataKeys::DataUserSave, "sentinel");
  User().RecoverContinue();
  EXPECT_FALSE(Record().canContinue);
  EXPECT_EQ(Stored(DataKeys::DataUserSave), "sentinel");
}

TEST_F(DataUserTest, SetCanContinueEndsTheGameAndRestoresTheFlag) {
  User().SaveMove(SampleMove());
  EXPECT_TRUE(User().CanContinue());
  // Does in one call what ClearData and RecoverContinue do together: the game ends and the flag is
  // true.
  User().SetCanContinue();
  EXPECT_TRUE(Record().dataEmpty);
  EXPECT_TRUE(Record().canContinue);
}

TEST_F(DataUserTest, AnOfferOpenWhenTheAppClosedIsRestoredAndStoredAtLaunch) {
  // The state left when the app closes during an offer: the game is cleared and the flag already
  // spent.
  Store(DataKeys::DataUserSave, R"({"bestScore":700,"dataEmpty":true,"canContinue":false})");
  Relaunch();
  // This first access creates the instance, which repairs and stores the flag, so it has to
  // precede the look at the stored text below.
  EXPECT_TRUE(Record().canContinue);
  EXPECT_EQ(Record().bestScore, 700);
  EXPECT_NE(Stored(DataKeys::DataUserSave).find(R"("canContinue":true)"), std::string::npos);
}

TEST_F(DataUserTest, AGameInProgressKeepsItsContinueFlagAtLaunch) {
  User().SaveMove(SampleMove());
  EXPECT_TRUE(User().CanContinue());
  // dataEmpty is false, so the launch leaves the spent flag alone; otherwise reopening the app
  // would hand out a second continue in the same game.
  Relaunch();
  EXPECT_FALSE(Record().canContinue);
}

TEST_F(DataUserTest, ASaveThatCouldNotBeReadBackIsRefused) {
  User().SaveMove(SampleMove());
  const std::string before = Stored(DataKeys::DataUserSave);

  engine::LogCapture log;
  // Three ways to be refused: boards of three rows, a tray of four shapes, and a shape number of
  // 40, where the sample's 36 is accepted.
  User().SetBoardList(Board(3, std::vector<bool>(8)), Colours(3, std::vector<int>(8)), Board(3, std::vector<bool>(8)));
  User().SetContainerList({1, 2, 3, 4}, {false, false, false, false}, 9);
  User().SetContainerList({40}, {false}, 9);
  EXPECT_EQ(log.Count("refusing to store"), 3);
  EXPECT_EQ(Stored(DataKeys::DataUserSave), before);
  // The record in memory keeps the earlier move as well, so a later save cannot store part of a
  // refused one.
  EXPECT_EQ(Record().boardTypeList, SampleMove().boardTypeList);
}

}  // namespace
}  // namespace tess
