// The props on the real screen: the buttons, aiming with the finger, firing, stocks and tallies.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/player/DataQuest.h"
#include "data/player/DataUser.h"
#include "sdk/ads/AdSdk.h"
#include "sdk/analytics/AnalyticsManager.h"
#include "engine/ui/Text.h"
#include "tests/core/AnalyticsTap.h"
#include "tests/core/game/ScreenRig.h"
#include "ui/effects/GainedProp.h"
#include "ui/effects/UIEFBomb.h"
#include "ui/effects/UIEFRocket.h"

namespace tess {
namespace {

using testing::ScreenTest;
using PropTest = ScreenTest;

// Each row after the first has one gap, moving a column to the left per row. Row 0 and column 0
// are complete but stay standing, since SetBoard clears no lines; tests compare the board with
// this list to prove nothing was removed.
const std::initializer_list<std::string_view> kFull = {"########", "#######.", "######.#", "#####.##",
                                                       "####.###", "###.####", "##.#####", "#.######"};

// No two free cells share a side, so of the tray pieces only a single square fits.
const std::initializer_list<std::string_view> kCheckerboard = {"#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#",
                                                               "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#"};

// The live flying effects of the screen, by name.
std::vector<std::string> EffectNames(UIGame& game) {
  std::vector<std::string> names;
  // A destroyed object can still be listed among the children until it is really removed, so those
  // are skipped and a cancelled effect counts as gone at once.
  for (const auto& child : game.EffectParent()->Children())
    if (!child->DestroyPending()) names.push_back(child->Name());
  return names;
}

// Draws the aiming marks as text, one string per row with an 'x' where the hint is shown, so a
// whole board can be compared or counted.
std::vector<std::string> Marked(const Board& board) {
  std::vector<std::string> rows;
  for (const auto& row : board.allBoardCellList) {
    std::string s;
    for (const BoardCell* cell : row) s += cell->mPropHint->ActiveSelf() ? 'x' : '.';
    rows.push_back(s);
  }
  return rows;
}

struct BombCase {
  const char* name;
  int row, column;
  std::vector<std::string> after;
};

TEST_F(PropTest, TheBombMarksAndClearsTheThreeByThreeAreaUnderTheFingerClampedToTheBoard) {
  // The area is shifted inwards, not cut off. Aimed at (0, 0) it covers rows 0 to 2 and columns 0
  // to 2; aimed at (7, 4) it covers rows 5 to 7 and columns 3 to 5, so "###.####" in row 5 becomes
  // "###...##".
  const BombCase cases[] = {
      {"corner (0, 0)", 0, 0, {"...#####", "...####.", "...###.#", "#####.##", "####.###", "###.####", "##.#####", "#.######"}},
      {"edge (7, 4)", 7, 4, {"########", "#######.", "######.#", "#####.##", "####.###", "###...##", "##....##", "#.#...##"}},
  };
  for (const BombCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh screen for each case, because the sound and the bomb tally are expected to be
    // exactly one.
    rig = std::make_unique<testing::ScreenRig>(testing::ScreenRig::DataDir());
    rig->SetBoard(kFull);
    testing::UIGameSpy* game = rig->spy;
    game->mPropBomb->Init(1, 2, Define::PropType::PropBomb);
    // The bomb button, tapped as a player taps it.
    const engine::Vec2 button = rig->ScreenOf(game->mPropBomb->mOpenObject->Position());
    rig->Press(button);
    rig->Release(button);
    ASSERT_EQ(game->mCurrentPropType, Define::PropType::PropBomb);
    const engine::Vec2 cell = rig->ScreenOf(rig->board->GetPosition(c.row, c.column));
    rig->Press(cell);
    rig->Move(cell);
    int marked = 0;
    for (const std::string& row : Marked(*rig->board)) marked += static_cast<int>(std::count(row.begin(), row.end(), 'x'));
    // Nine even in the corner, which tells clamping from clipping: a clipped area at (0, 0) would
    // mark four.
    EXPECT_EQ(marked, 9);
    // Forgets the requests made while arranging and aiming, so the UpdateState count below covers
    // only the firing.
    game->requests.clear();
    rig->Release(cell);
    // The bomb drops in spinning and bursts at 0.8 s: its cells go then, not before.
    rig->e.StepSeconds(UIEFBomb::BLASTAT - 0.1);
    EXPECT_EQ(rig->Rows(), std::vector<std::string>(kFull.begin(), kFull.end()));
    EXPECT_EQ(rig->Sounds("PlayBomb"), 0);
    // From 0.7 s to 0.85 s, just across the blast.
    rig->e.StepSeconds(0.15);
    EXPECT_EQ(rig->Rows(), c.after);
    EXPECT_EQ(game->mCurrentPropType, Define::PropType::PropNone);
    EXPECT_EQ(game->mPropBomb->mEneryCount, 0);
    EXPECT_EQ(game->mPropBomb->mAvailableCount->text, "0/2");
    EXPECT_TRUE(game->mPropBomb->mMask->ActiveSelf());
    EXPECT_EQ(game->Count("UpdateState"), 0) << "a prop scores nothing";
    EXPECT_EQ(rig->Sounds("PlayBomb"), 1);
    EXPECT_EQ(DataUser::Instance()->GetDataUser().propBombCount, 0) << "the move check saved the game";
    EXPECT_EQ(DataQuest::Instance()->GetBigData().useBomb, 1);
    for (const std::string& row : Marked(*rig->board)) EXPECT_EQ(row, "........");
    EXPECT_EQ(EffectNames(*game), (std::vector<std::string>{"UIEFBomb"})) << "the smoke is still clearing";
    // Two more seconds bring the clock to 2.85 s, just past the end of the effect.
    rig->e.StepSeconds(UIEFBomb::SECONDS - UIEFBomb::BLASTAT);
    EXPECT_TRUE(EffectNames(*game).empty()) << "the bomb destroys itself at 2.8 s";
  }
}

TEST_F(PropTest, TheRowClearerEmptiesItsRowLeftToRightAndItsStarsAreLost) {
  // The star in column 1 tests that it yields nothing, and the square in row 3 that the
  // neighbouring row is left alone.
  rig->SetBoard({"", "", "#*######", "#"});
  UIGame* game = rig->game;
  game->mPropRow->Init(2, 2, Define::PropType::PropRow);
  game->UsePropRow();
  ASSERT_EQ(game->mCurrentPropType, Define::PropType::PropRow);
  // A point well below the board. Letting go there must neither spend the prop nor drop the aim,
  // so a slipped finger costs the player nothing.
  const engine::Vec2 off = rig->ScreenOf({0, -8, 0});
  rig->Press(off);
  rig->Release(off);
  EXPECT_EQ(game->mCurrentPropType, Define::PropType::PropRow) << "a release over nothing keeps it aimed";
  // The finger is on column 6, yet clearing has to start at column 0: only the row of the aimed
  // cell matters.
  const engine::Vec2 cell = rig->ScreenOf(rig->board->GetPosition(2, 6));
  rig->Press(cell);
  rig->Release(cell);
  // The stock is taken on release, while the row is still full.
  EXPECT_EQ(game->mPropRow->mEneryCount, 1);
  // The row waits for the rocket to set off (0.4 s), then empties from column 0, one cell every
  // three frames.
  int frames = 0;
  // Steps a frame at a time until the first cell goes. The limit of 120 frames makes a rocket that
  // never flies fail the checks below and not hang the test. At 60 frames a second, 0.4 s is 24
  // frames, so 24 to 28 are accepted.
  for (; rig->Rows()[2] == "#*######" && frames < 120; ++frames) rig->e.StepFrames(1);
  EXPECT_GE(frames, static_cast<int>(UIEFRocket::FLYAT * 60));
  EXPECT_LE(frames, static_cast<int>(UIEFRocket::FLYAT * 60) + 4);
  EXPECT_EQ(rig->Rows()[2], ".*######");
  // `cleared` is the number of empty cells expected after the step: 2 gives "..######", when the
  // starred cell goes, and 8 an empty row. The two frames that must change nothing fix the pace at
  // exactly three.
  for (int cleared = 2; cleared <= 8; ++cleared) {
    const std::string before = rig->Rows()[2];
    rig->e.StepFrames(2);
    EXPECT_EQ(rig->Rows()[2], before) << "cell " << cleared - 1 << " waits its three frames";
    rig->e.StepFrames(1);
    EXPECT_EQ(rig->Rows()[2], std::string(cleared, '.') + std::string(8 - cleared, '#'));
  }
  EXPECT_EQ(rig->Sounds("PlayBomb"), 0) << "the bomb sound follows a frame after the last cell";
  rig->e.StepFrames(1);
  EXPECT_EQ(rig->Rows()[3], "#.......");
  EXPECT_EQ(game->mEneryCount, 0) << "no energy from a prop";
  EXPECT_EQ(rig->Sounds("PlayBomb"), 1);
  EXPECT_FALSE(DataUser::Instance()->GetDataUser().dataEmpty);
  EXPECT_EQ(DataUser::Instance()->GetDataUser().propRowCount, 1);
}

TEST_F(PropTest, APropInStockKeepsAStuckGameAliveAndUsingItInVainLosesIt) {
  rig->SetBoard(kCheckerboard);
  rig->SetTray({I(CT::T4_5)});  // the 2 x 2 square
  UIGame* game = rig->game;
  game->mPropRow->Init(1, 2, Define::PropType::PropRow);
  // The 2 x 2 fits nowhere, but one row clearer is left, so the check points at that prop's button
  // and does not end the game.
  game->CheckPlaceHintOrOver(true);
  EXPECT_FALSE(game->mGameOver);
  EXPECT_TRUE(game->mPropRow->mTipParticle->ActiveSelf());
  EXPECT_FALSE(game->mPropBomb->mTipParticle->ActiveSelf());
  // Waits to be sure that no delayed loss follows the hint.
  rig->e.StepSeconds(2.5);
  EXPECT_FALSE(game->mGameOver);

  // Emptying row 0 does not help: row 1 still has no two free cells side by side, and a 2 x 2
  // needs them in both of its rows. With the stock now used up, nothing keeps the game going.
  game->UsePropRow();
  const engine::Vec2 cell = rig->ScreenOf(rig->board->GetPosition(0, 0));
  rig->Press(cell);
  rig->Release(cell);
  rig->e.StepSeconds(1);
  EXPECT_EQ(rig->Rows()[0], "........");
  EXPECT_TRUE(game->mGameOver) << "a 2 x 2 still fits nowhere: the loss path runs";
  EXPECT_EQ(rig->Sounds("PlayGameLose"), 1);
}

TEST_F(PropTest, ABombStillFallingWhenANewGameStartsDoesNotBlowUpTheNewBoard) {
  rig->SetBoard(kFull);
  UIGame* game = rig->game;
  game->mPropBomb->Init(1, 2, Define::PropType::PropBomb);
  game->UsePropBomb();
  const engine::Vec2 cell = rig->ScreenOf(rig->board->GetPosition(3, 3));
  rig->Press(cell);
  rig->Release(cell);
  ASSERT_EQ(EffectNames(*game), (std::vector<std::string>{"UIEFBomb"}));
  // Restarts while the bomb is still in the air. The effect must go with the old game, as its
  // blast would otherwise clear cells of the new one.
  game->GameRetry();
  EXPECT_TRUE(EffectNames(*game).empty());
  rig->SetBoard(kFull);
  // Waits the effect's whole life, so a blast that had survived the restart would have happened by
  // now.
  rig->e.StepSeconds(UIEFBomb::SECONDS);
  EXPECT_EQ(rig->Rows(), std::vector<std::string>(kFull.begin(), kFull.end()));
  EXPECT_EQ(rig->Sounds("PlayBomb"), 0);
}

TEST_F(PropTest, ASecondTapOnTheAimedPropsButtonTakesTheAimBackAndItsMarksOff) {
  rig->SetBoard(kFull);
  UIGame* game = rig->game;
  game->mPropRow->Init(1, 2, Define::PropType::PropRow);
  game->mPropBomb->Init(1, 2, Define::PropType::PropBomb);
  const engine::Vec2 button = rig->ScreenOf(game->mPropRow->mOpenObject->Position());
  rig->Press(button);
  rig->Release(button);
  ASSERT_EQ(game->mCurrentPropType, Define::PropType::PropRow);
  const engine::Vec2 cell = rig->ScreenOf(rig->board->GetPosition(4, 4));
  // Press and move without a release, which puts up marks but does not fire; taking the aim back
  // must remove them.
  rig->Press(cell);
  rig->Move(cell);
  const engine::Vec2 bomb = rig->ScreenOf(game->mPropBomb->mOpenObject->Position());
  rig->Press(bomb);
  rig->Release(bomb);
  EXPECT_EQ(game->mCurrentPropType, Define::PropType::PropRow) << "the other prop's button does not react";
  rig->Press(button);
  rig->Release(button);
  EXPECT_EQ(game->mCurrentPropType, Define::PropType::PropNone);
  EXPECT_EQ(game->mPropRow->mEneryCount, 1) << "nothing was used";
  for (const std::string& row : Marked(*rig->board)) EXPECT_EQ(row, "........");
  // Gives any clearing that was wrongly started the time to show before the board is compared.
  rig->e.StepSeconds(1);
  EXPECT_EQ(rig->Rows(), std::vector<std::string>(kFull.begin(), kFull.end()));
}

TEST_F(PropTest, SavedStocksOutsideTheLimitsComeBackAsTheNearestLimit) {
  rig->SetBoard({"##"});
  rig->SetTray({I(CT::T1_1), I(CT::T2_2)});
  rig->Drop(0, 5, 0);
  // Written after the drop, because a move saves the stocks too and would overwrite these values.
  // The drop itself is there to leave a saved game to come back to. On relaunch 7 becomes 2 and -3
  // becomes 0.
  DataUser::Instance()->SaveRow(7);
  DataUser::Instance()->SaveBomb(-3);
  Relaunch();
  EXPECT_EQ(rig->game->mPropRow->mEneryCount, 2);
  EXPECT_EQ(rig->game->mPropRow->mAvailableCount->text, "2/2");
  EXPECT_EQ(rig->game->mPropBomb->mEneryCount, 0);
  EXPECT_TRUE(rig->game->mPropBomb->mMask->ActiveSelf());
}

TEST_F(PropTest, ThePropButtonsAreIgnoredWhenTheyCannotHelp) {
  UIGame* game = rig->game;
  struct Guard {
    const char* name;
    std::function<void()> arrange;
  } guards[] = {
      {"empty board", [&] { rig->SetBoard({}); }},
      {"rotation mode", [&] { game->isRotateEnable = true; }},
      {"a piece is held", [&] { rig->player->mCurrentBlockContainer = rig->player->GetBlockContainerList()[0]; }},
      {"the game is over", [&] { game->mGameOver = true; }},
      {"the tutorial", [&] { game->isTutorial = true; }},
  };
  for (const Guard& g : guards) {
    SCOPED_TRACE(g.name);
    rig->SetBoard({"#"});
    // Puts everything back before the guard is arranged, so each case breaks one condition alone.
    // A guard that sets another flag needs it reset here, or it would hide the cases after it.
    game->isRotateEnable = game->mGameOver = game->isTutorial = false;
    rig->player->mCurrentBlockContainer = nullptr;
    g.arrange();
    game->UsePropRow();
    game->UsePropBomb();
    EXPECT_EQ(game->mCurrentPropType, Define::PropType::PropNone);
  }
}

TEST_F(PropTest, GainsAreCappedAtTwoButTheQuestTallyCountsEveryOne) {
  UIGame* game = rig->game;
  // The stock already stands at its limit, so the gain can show only in the tally.
  game->mPropBomb->Init(2, 2, Define::PropType::PropBomb);
  const int tally = DataQuest::Instance()->GetBigData().collectbomb;
  game->AnimationGainPropBomb({0, 0, 0});
  EXPECT_EQ(game->mPropBomb->mEneryCount, 2);
  EXPECT_EQ(DataQuest::Instance()->GetBigData().collectbomb, tally + 1);
  EXPECT_EQ(DataUser::Instance()->GetDataUser().propBombCount, 2) << "the stock before the gain is stored at once";
  EXPECT_TRUE(game->mPropBomb->mOpenObject->ActiveSelf());
}

TEST_F(PropTest, AGainedPropShowsOnItsButtonWhenItsIconArrivesThreeSecondsLater) {
  UIGame* game = rig->game;
  game->mPropRow->Init(0, 2, Define::PropType::PropRow);
  int guided = 0;
  // The tutorial's hook, expected once and only when the icon lands, together with the sound.
  game->mGuideCallback = [&guided] { ++guided; };
  game->AnimationGainPropRow(rig->board->GetPosition(4, 4));
  // The count and what the button shows part ways during the flight: the stock is 1 while the
  // label still reads "0/2". Code that needs the real stock must read the count and not the label.
  EXPECT_EQ(game->mPropRow->mEneryCount, 1) << "the stock is the record's at once";
  EXPECT_EQ(EffectNames(*game), (std::vector<std::string>{"GainedPropRow"}));
  // Looks a tenth of a second before the icon lands, then steps 0.15 s across the landing.
  rig->e.StepSeconds(GainedProp::SECONDS - 0.1);
  EXPECT_EQ(game->mPropRow->mAvailableCount->text, "0/2");
  EXPECT_TRUE(game->mPropRow->mMask->ActiveSelf());
  EXPECT_EQ(guided, 0);
  EXPECT_EQ(rig->Sounds("PlayGetStar"), 0);
  rig->e.StepSeconds(0.15);
  EXPECT_EQ(game->mPropRow->mAvailableCount->text, "1/2");
  EXPECT_TRUE(game->mPropRow->mOpenObject->ActiveSelf());
  EXPECT_EQ(guided, 1);
  EXPECT_EQ(rig->Sounds("PlayGetStar"), 1);
  EXPECT_TRUE(EffectNames(*game).empty());
}

// An analytics back-end that keeps the names of the events it is handed.
class EventNames : public KV::AnalyticsAbstract {
 public:
  void OnEvent(const std::string& eventName, const Values&) override { names.push_back(eventName); }
  std::vector<std::string> names;
};

// Ties a prop to its own video call, gain call, event and stored field through member pointers.
// The same steps then run for both, and a call wired to the wrong prop fails.
struct PropCase {
  const char* name;
  Define::PropType type;
  void (UIGame::*watch)();
  void (UIGame::*gain)(engine::Vec3);
  const char* paidEvent;
  int DataUserSave::*stored;
};

TEST_F(PropTest, APaidVideoChargesAndAimsItsOwnPropAndAWonPropIsStoredAsItsOwn) {
  const PropCase cases[] = {
      {"row", Define::PropType::PropRow, &UIGame::WatchVideoPropRow, &UIGame::AnimationGainPropRow,
       "ADStatistics_GetRocket", &DataUserSave::propRowCount},
      {"bomb", Define::PropType::PropBomb, &UIGame::WatchVideoPropBomb, &UIGame::AnimationGainPropBomb,
       "ADStatistics_GetBomb", &DataUserSave::propBombCount},
  };
  for (const PropCase& c : cases) {
    SCOPED_TRACE(c.name);
    rig = std::make_unique<testing::ScreenRig>(testing::ScreenRig::DataDir());
    // Registered before the video is asked for, so that the dialog's name can be resolved on this
    // rig.
    testing::RegisterStandInDialog(rig->e, "UITipVideoOpen");
    // Shared with the analytics tap, so the test can still read the names after handing the object
    // over.
    auto events = std::make_shared<EventNames>();
    testing::TapAnalytics(events);
    rig->SetBoard(kFull);
    UIGame* game = rig->game;
    PropManager* own = c.type == Define::PropType::PropRow ? game->mPropRow : game->mPropBomb;
    PropManager* other = c.type == Define::PropType::PropRow ? game->mPropBomb : game->mPropRow;
    // Both stocks must be empty, since the video buttons are not offered otherwise.
    own->Init(0, 2, c.type);
    other->Init(0, 2, other->mType);
    ASSERT_TRUE(testing::LoadVideoNow(rig->e));
    game->ShowIntelligentVideoButton();
    ASSERT_TRUE(own->mVideoObject->ActiveSelf());

    (game->*c.watch)();
    EXPECT_EQ(own->mEneryCount, 0) << "nothing before the video pays";
    // Paying is a separate step from asking: the stock is still 0 after the request, and the
    // payment both adds one and arms the prop.
    ASSERT_TRUE(testing::PayVideoOnScreen(rig->e)) << "the video was shown";
    EXPECT_EQ(own->mEneryCount, 1);
    EXPECT_EQ(other->mEneryCount, 0);
    EXPECT_EQ(game->mCurrentPropType, c.type);
    EXPECT_FALSE(own->mVideoObject->ActiveSelf());
    EXPECT_EQ(std::count(events->names.begin(), events->names.end(), c.paidEvent), 1);

    // The paid video left the prop armed; this drops the aim before the second half sets new
    // stocks.
    game->CanclePropButton();
    own->Init(2, 2, c.type);
    other->Init(0, 2, other->mType);
    (game->*c.gain)({0, 0, 0});
    const DataUserSave& saved = DataUser::Instance()->GetDataUser();
    EXPECT_EQ(saved.*c.stored, 2) << "the stock is stored under its own prop";
    // One field is known to be 2, so a sum of 2 means the other is 0.
    EXPECT_EQ(saved.propRowCount + saved.propBombCount, 2) << "and the other prop's is left alone";
  }
}

TEST_F(PropTest, TheVideoButtonsAreOfferedOnlyWithBothStocksEmptyAndAVideoReady) {
  UIGame* game = rig->game;
  game->mPropBomb->Init(0, 2, Define::PropType::PropBomb);
  game->ShowIntelligentVideoButton();
  EXPECT_FALSE(game->mPropBomb->mVideoObject->ActiveSelf()) << "no network has a video";
  ASSERT_TRUE(testing::LoadVideoNow(rig->e));
  game->ShowIntelligentVideoButton();
  EXPECT_TRUE(game->mPropRow->mVideoObject->ActiveSelf());
  EXPECT_FALSE(game->mPropRow->mOpenObject->ActiveSelf());
  game->CloseVideoButton();
  // One bomb in stock is enough to withhold the row clearer's video, although a video is still
  // loaded.
  game->mPropBomb->Init(1, 2, Define::PropType::PropBomb);
  game->ShowIntelligentVideoButton();
  EXPECT_FALSE(game->mPropRow->mVideoObject->ActiveSelf());
}

}  // namespace
}  // namespace tess
