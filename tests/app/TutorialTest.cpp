/*
 * Plays the first-launch tutorial inside a real engine and checks the board, tray, props, score
 * and saved game at its turning points. The fixture starts the app on its own data folder and
 * keeps a pointer to the running game; tests then act through script text, direct drags or the
 * tutorial manager, and read the result back with Cells and Tray. Several tests play the committed
 * script up to a marker line, so changing those markers or the moves before them changes what
 * these tests start from. Game time moves only when a test steps frames or seconds, which is why
 * waits stand between an action and its check.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/GameScene.h"
#include "app/headless/GameState.h"
#include "app/headless/HeadlessApp.h"
#include "app/headless/ScriptParser.h"
#include "app/headless/ScriptRunner.h"
#include "core/control/UIControl.h"
#include "core/game/BlockContainer.h"
#include "core/game/Board.h"
#include "core/game/BoardCell.h"
#include "core/game/MaskManager.h"
#include "core/game/Player.h"
#include "core/game/PropManager.h"
#include "core/game/TutorialManager.h"
#include "core/game/UIGame.h"
#include "data/player/DataStatistics.h"
#include "data/player/DataUser.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/TestDataFolder.h"
#include "ui/framework/UIFloatDialog.h"

namespace app {
namespace {

using tess::ConfigConst;

// A file that cannot be opened gives an empty string, not an error. An empty script parses as
// good, so a missing file shows up in the checks made after the run.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The committed script that plays the whole tutorial, and its parts: the lines up to (not
// including) the first line that starts with `stop`.
const std::string kScriptPath = std::string(TESS_ASSET_DIR) + "/../docs/shots/tutorial.txt";
std::string ScriptUpTo(const std::string& stop) {
  const std::string all = ReadFile(kScriptPath);
  std::istringstream lines(all);
  std::string line, out;
  while (std::getline(lines, line)) {
    // Matches at the start of the line only. If no line starts with the marker, the whole script
    // comes back, and the step checks in the callers are what notice it. An empty marker asks for
    // the whole script.
    if (!stop.empty() && line.rfind(stop, 0) == 0) break;
    out += line + "\n";
  }
  return out;
}

// The app as a first launch sees it, from a data folder of its own, driven by the headless
// driver's script runner.
class TutorialTest : public ::testing::Test {
 protected:
  // folder_ is set in the initializer list because Start, called from the body, already needs it.
  explicit TutorialTest(bool fresh = true) : folder_(test_support::TestDataFolder("app-tutorial", fresh)) { Start(); }

  // Shared by the constructor and Restart. It uses the same folder_ both times, so a second start
  // finds what the first one stored, and it replaces the engine, the runner and the game pointer
  // together.
  void Start() {
    engine::EngineConfig config;
    config.dataDir = folder_;
    e = std::make_unique<engine::Engine>(config);
    e->MakeCurrent();
    runner = std::make_unique<ScriptRunner>(*e, out, err);
    LoadGameScene(*e);
    EXPECT_TRUE(HeadlessApp::WaitForGameScreen(*e));
    // The game belongs to this engine's scene, so the pointer has to be fetched again after each
    // start.
    game = tess::UIControl::gUIControl->uiGame.Get();
    e->StepFrames(60);  // the tray's piece has slid in
  }
  // Ends the run as a killed process would: the store keeps what it committed.
  void Restart() {
    // The runner works on the engine and goes first. The engine is then destroyed before Start
    // builds the next one, so two engines never have the same data folder open at once.
    runner.reset();
    e.reset();
    Start();
  }

  // True when the runner reports 0. A script that does not parse fails the EXPECT and goes on with
  // its empty command list, so callers should not take the result alone as proof that moves were
  // made.
  bool Run(const std::string& text) {
    ScriptParseResult script = ParseScript(text);
    EXPECT_TRUE(script.Ok()) << script.error;
    return runner->Run(script.commands) == 0;
  }
  // The board as its cells show it: X closed, T a marked target, . free, else the state line's
  // colour letter (upper case with a star).
  std::vector<std::string> Cells() const {
    std::vector<std::string> rows;
    for (int r = 0; r < 8; ++r) {
      std::string row;
      for (int c = 0; c < 8; ++c) {
        const tess::BoardCell* cell = game->mBoard->GetCell(r, c);
        // The order of these tests matters: closed wins over the rest, and a target is asked for
        // before a free cell, because a target has no block either and would otherwise show as a
        // dot.
        if (cell->isTutorialFilled) row += 'X';
        else if (cell->mGuide->ActiveSelf()) row += 'T';
        else if (!cell->mHasBlock) row += '.';
        else row += BoardLetter(cell->mColorIndex, cell->mHasStar);
      }
      rows.push_back(row);
    }
    return rows;
  }
  std::vector<int> Tray() const {
    // One entry per slot: the shape's index, or -1 for an empty slot. On a tutorial board the
    // piece lies in the middle, so the result reads -1, shape, -1.
    const auto tray = ReadGameState(*e).tray;
    return {tray.begin(), tray.end()};
  }
  // Null while no guide is open. It is looked up on each call, so a loop can wait on it for the
  // guide to open or to close.
  tess::UIFloatDialog* Guide() const { return tess::UIControl::gUIControl->uiGuide.Get(); }
  bool Closed(int r, int c) const { return game->mBoard->GetCell(r, c)->isTutorialFilled; }

  std::string folder_;
  std::ostringstream out, err;
  // Declared before the runner, so that at the end of a test the runner is destroyed first.
  std::unique_ptr<engine::Engine> e;
  std::unique_ptr<ScriptRunner> runner;
  tess::UIGame* game = nullptr;
};

const std::vector<std::string> kClosed(8, "XXXXXXXX");
int Index(ConfigConst::CONTAINER_TYPE t) { return ConfigConst::Index(t); }

TEST_F(TutorialTest, AFirstPlayShowsTheFourBoardsInTurnEachWithItsOnePiece) {
  ASSERT_TRUE(game->isTutorial);
  EXPECT_FALSE(tess::DataStatistics::Instance()->IsFirstPlay()) << "the tutorial counts as the first game";
  EXPECT_TRUE(game->mMaskManager->isGuiding);
  EXPECT_TRUE(game->mGuidePointAnimation->ActiveSelf());
  // Letters: d green (5), c pink (3, 4), b violet (2), e blue (7); upper case with a star.
  struct Board {
    std::vector<std::string> rows;
    ConfigConst::CONTAINER_TYPE piece;
  };
  // The T cells are the squares the piece has to fill: 1, 2, 4 and 3 of them. On board 3 they
  // complete row 4 and column 3 at once; on the others they complete one, two and three rows.
  const Board boards[] = {
      {{"XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "DDDTcCCC", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX"},
       ConfigConst::CONTAINER_TYPE::T1_1},
      {{"XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "cccTbbbb", "cccTbbbb", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX"},
       ConfigConst::CONTAINER_TYPE::T2_2},
      {{"XXXeXXXX", "XXXeXXXX", "XXXeXXXX", "XXXeXXXX", "eeeTTTee", "XXXTXXXX", "XXXeXXXX", "XXXeXXXX"},
       ConfigConst::CONTAINER_TYPE::T4_3},
      {{"XXXXXXXX", "XXXXXXXX", "cccTbbbb", "cccTbbbb", "cccTbbbb", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX"},
       ConfigConst::CONTAINER_TYPE::T3_1},
  };
  tess::TutorialManager* tutorial = tess::TutorialManager::Instance();
  for (int step = 0; step < 4; ++step) {
    SCOPED_TRACE("board " + std::to_string(step + 1));
    // Board 1 is already up after Start. The later boards are brought on directly, without playing
    // the pieces, so this test does not depend on drops or clears.
    if (step > 0) {
      ASSERT_TRUE(tutorial->Next());
      game->NextAnimation(false, true, {});
      // Lets the change of boards play out before the cells are read.
      e->StepSeconds(0.4);
    }
    EXPECT_EQ(tutorial->Step, step);
    EXPECT_EQ(Cells(), boards[step].rows);
    EXPECT_EQ(Tray(), (std::vector<int>{-1, Index(boards[step].piece), -1}));
    EXPECT_TRUE(game->mMaskManager->mTip->GetSceneObject()->ActiveSelf()) << "the board says what to do";
  }
  EXPECT_FALSE(tutorial->Next()) << "no fifth board";
}

TEST_F(TutorialTest, ASquareDroppedOnAClosedCellGoesBackEvenNextToTheTarget) {
  const std::vector<std::string> before = Cells();
  // The closed cells right above and right below the target at 4,3, then a far corner.
  for (const auto& [row, column] : {std::pair{3, 3}, std::pair{5, 3}, std::pair{0, 0}}) {
    ASSERT_TRUE(Closed(row, column));
    // Drag returns true although the piece is refused: it tells that the gesture was made, not
    // that the piece went in. The board, tray and step checks below show the refusal.
    ASSERT_TRUE(runner->Drag(1, row, column)) << err.str();
    e->StepSeconds(0.5);  // the piece glides back to its slot
    EXPECT_EQ(Cells(), before) << "dropped on " << row << "," << column;
    EXPECT_EQ(Tray(), (std::vector<int>{-1, Index(ConfigConst::CONTAINER_TYPE::T1_1), -1}));
    EXPECT_EQ(tess::TutorialManager::Instance()->Step, 0);
  }
  // The same piece must still be playable after three refusals.
  ASSERT_TRUE(runner->Drag(1, 4, 3));
  EXPECT_EQ(tess::TutorialManager::Instance()->Step, 1) << "on the target it goes in";
}

TEST_F(TutorialTest, BoardTwosDominoFitsOverFreeCellsOnlyOnceTurned) {
  // Stops just before the script turns the piece, so board 2 is up with its domino still lying.
  ASSERT_TRUE(Run(ScriptUpTo("tap RotateButton"))) << err.str();
  ASSERT_EQ(tess::TutorialManager::Instance()->Step, 1);
  // Board 1's row 4 is DDDTcCCC, whose six upper-case letters are the stars its clear collected.
  EXPECT_EQ(game->RotationCharges(), 1) << "board 1's six stars";
  // Every place of the lying and of the upright domino over cells that take squares.
  auto places = [&](bool upright) {
    std::vector<std::pair<int, int>> out;
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c) {
        // r, c is the upper or left square and r2, c2 the other one; places that would leave the
        // board are skipped below.
        const int r2 = upright ? r + 1 : r, c2 = upright ? c : c + 1;
        if (r2 > 7 || c2 > 7) continue;
        auto takes = [&](int rr, int cc) {
          const tess::BoardCell* cell = game->mBoard->GetCell(rr, cc);
          return !cell->mHasBlock && !cell->isTutorialFilled;
        };
        if (takes(r, c) && takes(r2, c2)) out.emplace_back(r, c);
      }
    return out;
  };
  EXPECT_TRUE(places(false).empty());
  // The free cells are 3,3 and 4,3, one above the other, so the upright domino has this one place
  // and the lying one has none.
  EXPECT_EQ(places(true), (std::vector<std::pair<int, int>>{{3, 3}}));
  // Unturned, the drop is refused; turned, it goes in and clears rows 3 and 4.
  ASSERT_TRUE(runner->Drag(1, 3, 3));
  // Time for the refused piece to return to its slot before it is used again.
  e->StepSeconds(0.5);
  EXPECT_EQ(tess::TutorialManager::Instance()->Step, 1);
  // After the button, a press and release at one point, x 540 being the middle of a 1080-wide
  // screen, comes before the drag. The frames between give the game time to take in each gesture.
  ASSERT_TRUE(Run("tap RotateButton\nframes 10\npress 540 1390\nrelease 540 1390\nframes 20\ndrag 1 3 3\n")) << err.str();
  EXPECT_EQ(tess::TutorialManager::Instance()->Step, 2);
  EXPECT_EQ(game->mEneryCount, 0) << "the turn spent the charge";
}

TEST_F(TutorialTest, TheRowClearersGuideOpensOnlyOnceThePropHasArrivedAndItsCloseBringsBoardFourWithoutDarkening) {
  const std::string toBoard3 = ScriptUpTo("# Board 3");
  ASSERT_TRUE(Run(toBoard3)) << err.str();
  ASSERT_EQ(tess::TutorialManager::Instance()->Step, 2);
  ASSERT_TRUE(runner->Drag(1, 4, 3));
  // The step moves on with the drop itself, while board 3 is still the one on screen, so Step
  // alone does not tell which board is shown.
  ASSERT_EQ(tess::TutorialManager::Instance()->Step, 3);
  int framesToGuide = 0;
  // Steps single frames so that the count is checked on each one before the guide opens. The limit
  // of 600 frames, ten seconds at 60 a second, keeps a guide that never opens from hanging the
  // test.
  while (!Guide() && framesToGuide < 600) {
    EXPECT_LT(game->mPropRow->mEneryCount, 2);
    e->Frame(1.0 / 60);
    ++framesToGuide;
  }
  ASSERT_NE(Guide(), nullptr) << "the guide never opened";
  // 20 frames are a third of a second; a guide opened together with the drop would stop the count
  // near zero.
  EXPECT_GT(framesToGuide, 20) << "it waits for the row clearer to reach its button";
  EXPECT_EQ(Cells()[0], "XXX.XXXX") << "board 3, its column cleared, stays until the guide closes";
  e->StepSeconds(0.5);

  ASSERT_TRUE(runner->Tap("GotIt")) << err.str();
  bool darkened = false;
  // Allows up to 120 frames, two seconds, for the dialog to go away.
  int frames = 0;
  while (Guide() && frames++ < 120) e->Frame(1.0 / 60);
  // Looks at the mask on each of 150 frames, 2.5 seconds, because a short darkening would be over
  // by the end and a single late check would miss it.
  for (int i = 0; i < 150; ++i) {
    darkened |= game->mMaskManager->mBoardMask->GetSceneObject()->ActiveSelf();
    e->Frame(1.0 / 60);
  }
  EXPECT_FALSE(darkened) << "board 4 comes without the darkening";
  // Row 2 tells the boards apart: board 3 has closed cells there, board 4 has this row with its
  // target.
  EXPECT_EQ(Cells()[2], "cccTbbbb");
  EXPECT_TRUE(game->mPropRow->mMask->ActiveSelf()) << "the row clearer shows greyed on board 4";
  EXPECT_TRUE(game->isTutorial);
}

TEST_F(TutorialTest, TheWholeScriptEndsInAnOrdinaryGameWith140PointsOneOfEachPropAndNoEnergy) {
  ASSERT_TRUE(Run(ReadFile(kScriptPath))) << err.str();
  EXPECT_FALSE(game->isTutorial);
  EXPECT_EQ(game->mTotalScore, 140);
  EXPECT_EQ(game->mPropRow->mEneryCount, 1);
  EXPECT_EQ(game->mPropBomb->mEneryCount, 1);
  EXPECT_EQ(game->mEneryCount, 0);
  EXPECT_FALSE(game->mMaskManager->isGuiding);
  EXPECT_FALSE(game->mMaskManager->mTip->GetSceneObject()->ActiveSelf());
  EXPECT_FALSE(game->mPropRow->mMask->ActiveSelf()) << "the row clearer is usable again";
  EXPECT_EQ(Cells(), std::vector<std::string>(8, "........"));
  // The ordinary deal: three pieces, at the tutorial's score.
  const std::vector<int> tray = Tray();
  ASSERT_EQ(tray.size(), 3u);
  // An empty slot would be -1, so this also shows that all three slots were dealt.
  for (int shape : tray) EXPECT_TRUE(ConfigConst::IsShape(shape));
  // The first ordinary game is saved with what the tutorial gave.
  const tess::DataUserSave& saved = tess::DataUser::Instance()->GetDataUser();
  EXPECT_FALSE(saved.dataEmpty);
  EXPECT_EQ(saved.currentScore, 140);
  EXPECT_EQ(saved.propRowCount, 1);
  EXPECT_EQ(saved.propBombCount, 1);
  // A pause works again: nothing guides any more.
  e->GetInput().InjectBackKey();
  // The injected key takes effect as frames run, so the dialog is looked for after a few of them.
  e->StepFrames(3);
  EXPECT_TRUE(tess::UIControl::gUIControl->uiPause);
}

TEST_F(TutorialTest, ARetryFromThePauseDialogEndsTheTutorialWithAnOrdinaryFreshGame) {
  // Leaves from board 1 with nothing played. The half second lets the pause dialog come up before
  // its Retry button is tapped.
  ASSERT_TRUE(Run("tap PauseButton\nseconds 0.5\ntap UIPause/Panel/Retry\nseconds 1\n")) << err.str();
  EXPECT_FALSE(game->isTutorial);
  EXPECT_FALSE(game->mMaskManager->isGuiding);
  EXPECT_FALSE(game->mGuidePointAnimation->ActiveSelf());
  EXPECT_EQ(Cells(), std::vector<std::string>(8, "........")) << "no closed cell, no target";
  for (int shape : Tray()) EXPECT_TRUE(ConfigConst::IsShape(shape)) << "an ordinary deal";
  EXPECT_EQ(game->mTotalScore, 0);
}

TEST_F(TutorialTest, ARunKilledDuringTheTutorialResumesItsBoardAsAnOrdinaryGame) {
  // Boards 1 and 2 played; the run dies while board 3 waits.
  ASSERT_TRUE(Run(ScriptUpTo("# Board 3"))) << err.str();
  ASSERT_TRUE(game->isTutorial);
  // Copied before Restart, which destroys this game and points the fixture at a new one.
  const int score = game->mTotalScore;
  // Without this the comparison after the restart would prove little, since a fresh game with
  // nothing restored would match a score of 0.
  ASSERT_GT(score, 0);
  Restart();
  EXPECT_FALSE(game->isTutorial) << "the next start is no first play";
  EXPECT_EQ(game->mTotalScore, score) << "the last tutorial move was saved";
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) EXPECT_FALSE(Closed(r, c)) << "closed cells are not saved: " << r << "," << c;
  EXPECT_EQ(Tray().size(), 3u);
  // While board 3 waited, the tray held one piece between two empty slots. All three slots must
  // hold shapes now, so the tutorial's tray may not come back as it was.
  for (int shape : Tray()) EXPECT_TRUE(ConfigConst::IsShape(shape)) << "a tray to play with";
  EXPECT_FALSE(game->mMaskManager->isGuiding);
}

}  // namespace
}  // namespace app
