/*
 * Exercises a board of 64 cells inside the fixture's headless engine, comparing what a call
 * changes at once with what its routines and tweens change later. A test usually paints a position
 * with SetBoard, which starts a new game and then sets squares one by one, calls the board, and
 * reads the cells, the requests noted by the game spy or the sounds played. Engine time advances
 * just when a test steps frames or seconds, so a check placed before a step sees the immediate
 * result alone. Two cell fields must be kept apart throughout: mHasBlock follows the rules of the
 * game, while mColorIndex follows what is drawn and can lag behind.
 */
#include "core/game/Board.h"

#include <gtest/gtest.h>

#include "core/config/ConfigConst.h"
#include "core/game/NewBlock.h"
#include "data/player/DataUser.h"
#include "core/config/LayerManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/core/game/GameFixture.h"
#include "ui/effects/UIFlyText.h"

namespace tess {
namespace {

using BoardTest = testing::GameFixture;

// Cells lie 80 units apart with the row running downwards, so row 2, column 5 sits at x = 5 * 80 =
// 400 and y = -2 * 80 = -160. Tiles are created row by row, which makes child 63 the tile of (7,
// 7).
TEST_F(BoardTest, CreateBoardLaysOutSixtyFourCellsAndTiles) {
  EXPECT_EQ(board->mBlockParent->ChildCount(), 64);
  EXPECT_EQ(board->mBoardBgParent->ChildCount(), 64);
  BoardCell* cell = Cell(2, 5);
  EXPECT_EQ(cell->GetSceneObject()->Name(), "Block-2-5");
  EXPECT_EQ(cell->GetSceneObject()->AnchoredPosition(), (engine::Vec2{400, -160}));
  EXPECT_EQ(cell->GetSceneObject()->Layer(), LayerManager::LayerBoard);
  EXPECT_EQ(board->mBoardBgParent->Child(63)->Name(), "BoardCellBg-7-7");
  EXPECT_EQ(cell->mColorIndex, -1);
  // A second call must not build another grid.
  board->CreateBoard();
  EXPECT_EQ(board->mBlockParent->ChildCount(), 64);
}

// Row 2 and column 5 each lack just their common cell (2, 5). Setting it completes both, so 8 + 8
// - 1 = 15 cells go. Two lines score 30 and earn one unit of the row prop, but no bomb.
TEST_F(BoardTest, DropCompletingRowTwoAndColumnFiveClearsFifteenCellsAndEarnsARowClearer) {
  SetBoard({
      ".....#..",
      ".....#..",
      "#####.##",
      ".....#..",
      ".....#..",
      ".....#..",
      ".....#..",
      ".....#..",
  });
  // The dropped square carries a star: it lies on both lines and is handed over once.
  board->SetSquare(2, 5, true, 18, true);
  board->RemoveAllRemoveableLines({1, 2, 0});

  // Counts every free cell, not only those just emptied. The 15 squares were the only ones on the
  // board, so the total has to reach all 64.
  int cleared = 0;
  for (auto& row : board->allBoardCellList)
    for (BoardCell* c : row) cleared += !c->mHasBlock;
  EXPECT_EQ(cleared, 64);
  EXPECT_EQ(game->Count("AnimationGainStar"), 1);
  EXPECT_EQ(game->mTotalScore, 30);
  EXPECT_EQ(game->Count("AnimationGainPropRow"), 1);
  EXPECT_EQ(game->Count("AnimationGainPropBomb"), 0);
  EXPECT_EQ(game->mPropRow->mEneryCount, 1);
  EXPECT_EQ(SpeakerCount("PlayRemoveBlock"), 1);
  // The praise word and the fly text come eight frames after the score.
  e.StepFrames(7);
  EXPECT_EQ(game->Count("ShowEffectAnimtion"), 0);
  e.StepFrames(1);
  ASSERT_EQ(game->Count("ShowEffectAnimtion"), 1);
  // The value of the request selects the praise word. Across these tests it is the number of lines
  // minus two: two lines give 0, three give 1, six give 4, and a single line gives -1, for no
  // word.
  EXPECT_EQ(game->requests.back().value, 0);
  auto texts = e.GetScene().FindObjectsOfType<UIFlyText>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->mText->text, "+30");
}

// Three lines score 60 and six score 180, and both earn a bomb in place of the row prop. The
// tutorial flag suppresses the punch of the board and nothing else that is checked here.
TEST_F(BoardTest, BigDropsEarnABombAndPunchTheBoardOutsideTheTutorial) {
  struct Case {
    const char* name;
    std::initializer_list<std::string_view> rows;
    bool tutorial;
    int points, word;
    bool punched;
  };
  // In the last case rows 0 to 2 and columns 0 to 2 are all full. The nine squares where they
  // cross belong to two lines each, yet the score goes by the six lines: 180 points and word 4.
  const Case cases[] = {
      {"three rows", {"########", "########", "########"}, false, 60, 1, true},
      {"three rows in the tutorial", {"########", "########", "########"}, true, 60, 1, false},
      {"three rows and three columns",
       {"########", "########", "########", "###.....", "###.....", "###.....", "###.....", "###....."},
       false, 180, 4, true},
  };
  for (const Case& c : cases) {
    // All cases run on one board and one spy, so the requests, score, bomb stock and board
    // position are put back first. Otherwise the counts of an earlier case would add to those of
    // the next.
    game->requests.clear();
    game->mTotalScore = 0;
    game->isTutorial = c.tutorial;
    game->mPropBomb->mEneryCount = 0;
    board->GetSceneObject()->SetLocalPosition({0, 0, 0});
    SetBoard(c.rows);
    board->RemoveAllRemoveableLines({});
    EXPECT_EQ(game->mTotalScore, c.points) << c.name;
    EXPECT_EQ(game->Count("AnimationGainPropBomb"), 1) << c.name;
    EXPECT_EQ(game->Count("AnimationGainPropRow"), 0) << c.name;
    // Three frames in, the punch is under way and the board is off its origin. The further 0.3 s
    // lets it return exactly to zero, and also passes the eighth frame, at which the praise word
    // is requested.
    e.StepFrames(3);
    bool moved = board->GetSceneObject()->LocalPosition() != engine::Vec3{0, 0, 0};
    EXPECT_EQ(moved, c.punched) << c.name;
    e.StepSeconds(0.3);
    EXPECT_EQ(board->GetSceneObject()->LocalPosition(), (engine::Vec3{0, 0, 0})) << c.name;
    ASSERT_EQ(game->Count("ShowEffectAnimtion"), 1) << c.name;
    EXPECT_EQ(game->requests.back().value, c.word) << c.name;
  }
}

TEST_F(BoardTest, OneLineScoresTenWithNoWordAndStillShowsTheFlyText) {
  SetBoard({"", "", "", "", "", "", "", "########"});
  board->RemoveAllRemoveableLines({});
  EXPECT_EQ(game->mTotalScore, 10);
  EXPECT_EQ(game->Count("AnimationGainPropRow") + game->Count("AnimationGainPropBomb"), 0);
  e.StepFrames(8);
  EXPECT_EQ(game->requests.back().value, -1);
  EXPECT_EQ(e.GetScene().FindObjectsOfType<UIFlyText>().size(), 1u);
  e.StepSeconds(0.9);
  EXPECT_EQ(e.GetScene().FindObjectsOfType<UIFlyText>().size(), 0u);
}

TEST_F(BoardTest, RowsBreakLeftToRightAndColumnsBottomUpOneCellEveryThreeFrames) {
  SetBoard({"#", "#", "#", "#", "#", "#", "#", "########"});
  // Row 7 and column 0 cross at (7, 0). Each line's routine breaks one cell every three frames.
  board->RemoveAllRemoveableLines({});
  // The colour index serves as the sign that a cell has broken, because it keeps the old colour
  // until the break effect runs. mHasBlock would not do, as it turns false for the whole line at
  // once.
  auto broken = [&](int r, int c) { return Cell(r, c)->mColorIndex == -1; };
  EXPECT_FALSE(broken(7, 0));
  EXPECT_FALSE(Cell(7, 0)->mHasBlock);  // emptied at once, broken later
  e.StepFrames(2);
  EXPECT_FALSE(broken(7, 0));
  e.StepFrames(1);  // frame 3: the first cell of each line
  EXPECT_TRUE(broken(7, 0));
  EXPECT_FALSE(broken(7, 1));
  EXPECT_FALSE(broken(6, 0));
  e.StepFrames(3);  // frame 6: the row's column 1, the column's row 6
  EXPECT_TRUE(broken(7, 1));
  EXPECT_TRUE(broken(6, 0));
  EXPECT_FALSE(broken(7, 2));
  EXPECT_FALSE(broken(5, 0));
  // The frames add up to 3 + 3 + 18 = 24, which is eight cells at three frames each. Row 7 ends at
  // column 7 and column 0 ends at row 0.
  e.StepFrames(3 * 6);  // frame 24: the eighth and last cell of each
  EXPECT_TRUE(broken(7, 7));
  EXPECT_TRUE(broken(0, 0));
  EXPECT_TRUE(Cell(7, 3)->mBlockCrash_Falldown->textureSheetAnimation.enabled);
  EXPECT_EQ(Cell(7, 3)->mBlockCrash_Falldown->textureSheetAnimation.rowIndex, 0);  // blue
}

// Pairs colour indices with rows of the crash sheet. The order is not numeric, so a colour added
// to the game needs a row chosen for it; colour 7, the default of SetBoard, uses row 0 and is
// checked in the test above.
TEST_F(BoardTest, DeadEffectTintsTheFlashAndPicksTheSheetRowOfTheColour) {
  struct Case {
    int color;
    int row;
  };
  for (Case c : {Case{0, 4}, Case{1, 5}, Case{3, 6}, Case{5, 1}, Case{8, 2}, Case{13, 3}}) {
    BoardCell* cell = Cell(0, 0);
    // The same cell serves every case, and DeadEffect leaves it with colour -1 and a transparent
    // face. Init has to give it a square and a colour again before each run.
    cell->Init(0, 0, true, c.color, false);
    cell->DeadEffect();
    EXPECT_EQ(cell->mBlockCrash_Falldown->textureSheetAnimation.rowIndex, c.row) << c.color;
    EXPECT_EQ(cell->mBlockCrash_Flash->main.startColor, ConfigConst::COLOR_INDEX[c.color]) << c.color;
    EXPECT_TRUE(cell->mBlockCrash_Falldown->isPlaying()) << c.color;
    EXPECT_EQ(cell->mColorIndex, -1);
    EXPECT_EQ(cell->mFace->color.a, 0.f);
  }
}

// The only gap wide enough is row 3, columns 2 to 5, and the piece stands upright. With the second
// argument false the game is over; with true the check also tries turned shapes, finds the gap and
// marks its four cells.
TEST_F(BoardTest, GameOverWithAVerticalFourAndOnlyAHorizontalGap) {
  SetBoard({"########", "########", "########", "##....##", "########", "########", "########", "#######."});
  std::vector<BlockContainer*> tray{Piece(CT::T4_1)};
  EXPECT_TRUE(board->CheckGameOver(tray, false));
  EXPECT_TRUE(Visible(&BoardCell::mHint).empty());
  EXPECT_FALSE(tray[0]->isPlaceable);

  EXPECT_FALSE(board->CheckGameOver(tray, true));
  auto hinted = Visible(&BoardCell::mHint);
  ASSERT_EQ(hinted.size(), 4u);
  // Visible walks the board row by row, so the hinted cells come back from left to right and can
  // be compared by index.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(hinted[i]->mRow, 3);
    EXPECT_EQ(hinted[i]->mColumn, 2 + i);
  }
  // The next check hides the old hint first.
  EXPECT_TRUE(board->CheckGameOver(tray, false));
  EXPECT_TRUE(Visible(&BoardCell::mHint).empty());
}

// Even with turning not allowed, one free cell is enough for a single square. The check then
// reports that the game goes on and marks (7, 4) itself as the hint.
TEST_F(BoardTest, TheLastFreeCellGetsTheHintForASingleSquare) {
  SetBoard({"########", "########", "########", "########", "########", "########", "########", "####.###"});
  std::vector<BlockContainer*> tray{Piece(CT::T1_1)};
  EXPECT_FALSE(board->CheckGameOver(tray, false));
  auto hinted = Visible(&BoardCell::mHint);
  ASSERT_EQ(hinted.size(), 1u);
  EXPECT_EQ(hinted[0], Cell(7, 4));
}

// The offer needs a tray of exactly three in these cases, with no more than one piece that fits.
// Two fitting pieces, or a tray of two, leave it out.
TEST_F(BoardTest, VideoOfferOnlyWithThreePiecesOfWhichAtMostOneFits) {
  SetBoard({"########", "########", "########", "##....##", "########", "########", "########", "########"});
  struct Case {
    const char* name;
    std::vector<CT> tray;
    bool offered;
  };
  const Case cases[] = {
      {"three, one fits", {CT::T4_1, CT::T4_2, CT::T9_1}, true},
      {"three, two fit", {CT::T1_1, CT::T4_2, CT::T9_1}, false},
      {"two, none fits", {CT::T4_1, CT::T9_1}, false},
  };
  for (const Case& c : cases) {
    game->requests.clear();
    std::vector<BlockContainer*> tray;
    // Each piece gets the slot of its index. The fixture has three slots, so a case may list three
    // shapes at most.
    for (size_t i = 0; i < c.tray.size(); ++i) tray.push_back(Piece(c.tray[i], static_cast<int>(i)));
    board->CheckGameOver(tray, false);
    // Every check first withdraws the button, whether or not it shows it again, so an offer from
    // an earlier move cannot linger.
    EXPECT_EQ(game->Count("CloseVideoButton"), 1) << c.name;
    EXPECT_EQ(game->Count("ShowIntelligentVideoButton"), c.offered ? 1 : 0) << c.name;
  }
}

// The gap is two cells high, (0, 3) and (1, 3), while the domino lies flat. The search reads the
// piece's current matrix, so the same call fails before the turn and succeeds after it.
TEST_F(BoardTest, ATurnedPieceIsSearchedWithItsTurnedMatrix) {
  SetBoard({"###.####", "###.####", "########", "########", "########", "########", "########", "########"});
  BlockContainer* domino = Piece(CT::T2_2);
  board->CheckCanPlaceAfterRotate(domino);
  EXPECT_FALSE(domino->isPlaceable);
  // Matrix and rotation type describe the same turn and are changed together, as a piece turned by
  // 90 degrees would have them.
  domino->mMatrix = RotateMatrixClockwise(domino->mMatrix);
  domino->mRotationType = ROTATION::A90;
  board->CheckCanPlaceAfterRotate(domino);
  EXPECT_TRUE(domino->isPlaceable);
}

// The piece covers three cells in a row and one below the first. From (0, 0) that is (0, 0), (0,
// 1), (0, 2) and (1, 0), collected in this order, which is why entry 3 is the foot.
TEST_F(BoardTest, DragFitTestRefusesTakenClosedAndOffBoardTargets) {
  BlockContainer* l = Piece(CT::T4_3);  // 111/100
  NewBlock* first = l->firstBlock;
  SetBoard({"", "", "", "", "", "", "", ""});
  EXPECT_TRUE(board->CheckPlacingMoving(Cell(0, 0), first, l));
  EXPECT_EQ(board->tempMatchCells.size(), 4u);
  EXPECT_EQ(board->tempMatchCells[3], Cell(1, 0));
  EXPECT_FALSE(board->CheckPlacingMoving(Cell(7, 0), first, l));  // the foot would leave the board
  // From column 6 the upper bar would need columns 6, 7 and 8, one past the right edge.
  EXPECT_FALSE(board->CheckPlacingMoving(Cell(0, 6), first, l));
  // A closed cell refuses a piece although it holds no square. It stays closed for the rest of the
  // test, so the later targets are chosen away from (1, 0).
  Cell(1, 0)->isTutorialFilled = true;
  EXPECT_FALSE(board->CheckPlacingMoving(Cell(0, 0), first, l));
  Settle(0, 5);
  // The bar would cover (0, 3) to (0, 5), and (0, 5) has just been taken. The closed cell plays no
  // part in this refusal.
  EXPECT_FALSE(board->CheckPlacingMoving(Cell(0, 3), first, l));
  EXPECT_TRUE(board->CheckPlacingMoving(Cell(3, 3), first, l));
}

// Showing the shadow fills the last gap of row 0 on screen only. CheckRemoveTemp then paints the
// would-be line in the piece's colour 0 and stores the old colour 8 in mColorIndexTemp, from which
// RecoverRemoveTemp puts it back.
TEST_F(BoardTest, LinePreviewRecoloursAndRecovers) {
  SetBoard({"#######."}, 8);
  NewBlock* square = Piece(CT::T1_1)->firstBlock;
  Cell(0, 7)->ShowShadow(*square);
  EXPECT_TRUE(Cell(0, 7)->isFilled);
  board->CheckRemoveTemp(0);
  EXPECT_EQ(board->tempChangeCells.size(), 8u);
  EXPECT_EQ(Cell(0, 3)->mColorIndex, 0);
  EXPECT_EQ(Cell(0, 7)->mColorIndex, 0);  // the previewed square keeps the piece's own colour
  EXPECT_EQ(Cell(0, 3)->mColorIndexTemp, 8);
  EXPECT_TRUE(Cell(0, 3)->mLineMark->ActiveSelf()) << "a cue that is not the colour";
  EXPECT_FALSE(Cell(1, 3)->mLineMark->ActiveSelf());
  // A preview is not a mismatch: Validate returns an empty string while the line is recoloured,
  // although the cells show a colour the model does not hold.
  EXPECT_EQ(board->Validate(), "");
  board->RecoverRemoveTemp();
  EXPECT_EQ(Cell(0, 3)->mColorIndex, 8);
  EXPECT_FALSE(Cell(0, 3)->mLineMark->ActiveSelf());
  EXPECT_TRUE(board->tempChangeCells.empty());
  Cell(0, 7)->HideShadow();
  EXPECT_FALSE(Cell(0, 7)->isFilled);
  EXPECT_EQ(Cell(0, 7)->mColorIndex, -1);
}

TEST_F(BoardTest, ASquareWhereAPreviewedRowAndColumnCrossKeepsItsOwnColour) {
  // Row 0 and column 7 both complete with the two previewed squares; (0, 7) lies on both.
  SetBoard({"######.#", "", ".......#", ".......#", ".......#", ".......#", ".......#", ".......#"}, 8);
  // One square object is enough for both shadows, since each cell only takes its look from it.
  NewBlock* square = Piece(CT::T1_1)->firstBlock;
  Cell(0, 6)->ShowShadow(*square);
  Cell(1, 7)->ShowShadow(*square);
  for (int frame = 0; frame < 3; ++frame) {  // the preview is rebuilt every frame of the drag
    SCOPED_TRACE(frame);
    board->CheckRemoveTemp(0);
    // Row and column have 8 cells each and share (0, 7), so 8 + 8 - 1 = 15. Were the shared cell
    // handled once per line, the second pass would store the preview colour 0 as its own and the
    // real colour 8 would be lost.
    EXPECT_EQ(board->tempChangeCells.size(), 15u) << "each square of the two lines once";
    EXPECT_EQ(Cell(0, 7)->mColorIndex, 0);
    EXPECT_EQ(Cell(0, 7)->mColorIndexTemp, 8);
    EXPECT_EQ(board->Validate(), "");
  }
  // The piece moves away.
  board->RecoverRemoveTemp();
  Cell(0, 6)->HideShadow();
  Cell(1, 7)->HideShadow();
  EXPECT_EQ(Cell(0, 7)->mColorIndex, 8);
  ASSERT_TRUE(Cell(0, 7)->mSprite);
  EXPECT_EQ(Cell(0, 7)->mSprite->name, ConfigConst::BlockSpriteName(8));
  EXPECT_EQ(board->GetBoardSave().types[0][7], 8) << "the saved game keeps the square's colour";
  EXPECT_EQ(board->Validate(), "");
  // Recoloured twice by hand (as a second pass would), the cell still remembers its own colour.
  Cell(0, 7)->ShowCheckRemoveColor(2);
  Cell(0, 7)->ShowCheckRemoveColor(2);
  Cell(0, 7)->RecoverRemoveTemp();
  EXPECT_EQ(Cell(0, 7)->mColorIndex, 8);
}

// The windows are 4 x 4. The top-left and the bottom-right one hold five squares each, and the
// earlier one in row order wins. Only occupied cells are returned, so an empty board yields an
// empty list.
TEST_F(BoardTest, GetMaxSquareRemovePicksTheFirstOfTwoTiedWindows) {
  SetBoard({"##......", "##......", "#.......", "", "", "......##", "......##", ".......#"});
  auto cells = board->GetMaxSquareRemove();
  ASSERT_EQ(cells.size(), 5u);
  EXPECT_EQ(cells[0], Cell(0, 0));
  EXPECT_EQ(cells[4], Cell(2, 0));
  SetBoard({});
  EXPECT_TRUE(board->GetMaxSquareRemove().empty());
}

// The 16 squares fill one window exactly, so freeing it empties the board. The model changes
// inside the call, but the callback waits for the shake: not yet at 1.1 s, done by 1.25 s.
TEST_F(BoardTest, ContinueFreesTheFullestWindowAndCallsBackAfterTheShake) {
  SetBoard({"####....", "####....", "####....", "####...."});
  bool called = false;
  board->GameContinue([&] { called = true; });
  EXPECT_TRUE(board->CheckClearAllBlock(false));  // the squares are gone at once
  EXPECT_EQ(Cell(0, 0)->mColorIndex, 7);          // their blow-up plays at the end
  e.StepSeconds(1.1);
  EXPECT_FALSE(called);
  e.StepSeconds(0.15);
  EXPECT_TRUE(called);
  EXPECT_EQ(SpeakerCount("PlayBomb"), 1);
  EXPECT_EQ(Cell(0, 0)->mColorIndex, -1);
  EXPECT_TRUE(Cell(0, 0)->mBlockBomb->isPlaying());
}

// The two steps bracket the half second: nothing at 0.45 s, grey at 0.55 s. Only cells holding a
// square turn grey, so (0, 1) stays as it was.
TEST_F(BoardTest, GreyOutHalfASecondAfterGameOverUnlessANewGameStarts) {
  SetBoard({"#"});
  board->GameOver();
  engine::SceneObject* gray = Cell(0, 0)->mGrayAnimation->GetSceneObject();
  e.StepSeconds(0.45);
  EXPECT_FALSE(gray->ActiveSelf());
  e.StepSeconds(0.1);
  EXPECT_TRUE(gray->ActiveSelf());
  EXPECT_FALSE(Cell(0, 1)->mGrayAnimation->GetSceneObject()->ActiveSelf());

  SetBoard({"#"});  // StartNewGame hides the grey and stops a pending grey-out
  board->GameOver();
  board->StartNewGame();
  // Puts a square back on (0, 0) because an empty cell would never turn grey. Without it the last
  // check would pass even if the old timer were still running.
  Settle(0, 0);
  e.StepSeconds(0.6);
  EXPECT_FALSE(Cell(0, 0)->mGrayAnimation->GetSceneObject()->ActiveSelf());
}

TEST_F(BoardTest, SaveAndRestoreTheCells) {
  SetBoard({"#*......", "", "", "", "", "", "", "......##"}, 5);
  auto saved = board->GetBoardSave();
  ASSERT_EQ(saved.blocks.size(), 8u);
  EXPECT_TRUE(saved.blocks[0][1]);
  EXPECT_TRUE(saved.stars[0][1]);
  EXPECT_EQ(saved.types[7][7], 5);
  EXPECT_EQ(saved.types[3][3], -1);

  // Clearing the board in between ensures that the squares found afterwards come from the saved
  // lists and not from the position painted above.
  board->StartNewGame();
  board->StartNewGameFromData(saved.blocks, saved.types, saved.stars);
  EXPECT_EQ(board->GetBoardSave().blocks, saved.blocks);
  EXPECT_EQ(board->GetBoardSave().stars, saved.stars);
  EXPECT_TRUE(Cell(0, 1)->mHasStar);
  EXPECT_NE(Cell(0, 1)->mFace->sprite, nullptr);
  EXPECT_EQ(Cell(0, 1)->mFace->sprite->name, "star_green");
  EXPECT_EQ(board->Validate(), "");
}

// Cells written behind the board's back: each way a cell can stop showing the model is named.
TEST_F(BoardTest, ValidateNamesTheFirstCellThatNoLongerShowsTheModel) {
  // Validate stops at the first mismatch in its walk, so each change is undone before the next is
  // made. Otherwise an earlier message would hide the one under test.
  SetBoard({"#"}, 5);
  EXPECT_EQ(board->Validate(), "");
  Cell(0, 0)->isFilled = true;
  EXPECT_EQ(board->Validate(), "cell 0,0 shows a preview over a square");
  Cell(0, 0)->isFilled = false;
  Cell(0, 0)->mHasStar = true;
  EXPECT_EQ(board->Validate(), "cell 0,0 shows a star the model does not hold");
  Cell(0, 0)->mHasStar = false;
  Cell(0, 1)->mHasBlock = true;
  EXPECT_EQ(board->Validate(), "cell 0,1 shows a square the model does not hold");
  Cell(0, 1)->mHasBlock = false;
  Cell(0, 0)->mSprite = nullptr;
  Cell(0, 0)->mColorIndex = 6;
  EXPECT_EQ(board->Validate(), "cell 0,0 shows another colour than the model's");
}

// GetBoardSave only builds the lists; SaveBoard also writes them to the user record and marks that
// record as holding a game. The star list follows the squares that carry one, so (7, 7) is false
// there.
TEST_F(BoardTest, SaveBoardStoresTheThreeListsInTheSavedGame) {
  SetBoard({"", "", "", "", "", "", "", "*......#"}, 3);
  board->SaveBoard();
  const DataUserSave& saved = DataUser::Instance()->GetDataUser();
  ASSERT_EQ(saved.boardBlockList.size(), 8u);
  EXPECT_TRUE(saved.boardBlockList[7][0]);
  EXPECT_TRUE(saved.boardStarList[7][0]);
  EXPECT_FALSE(saved.boardStarList[7][7]);
  EXPECT_EQ(saved.boardTypeList[7][7], 3);
  EXPECT_FALSE(saved.dataEmpty);
}

// The lists are taken between the emptying of the line and its break effects, when mHasBlock is
// already false and the colour is still 4. Restoring must therefore go by the block flag; going by
// the colour would bring the cleared line back.
TEST_F(BoardTest, ACellClearedThisMoveIsSavedEmptyWithItsOldColourAndRestoresEmpty) {
  SetBoard({"########"}, 4);
  board->RemoveAllRemoveableLines({});
  auto saved = board->GetBoardSave();  // before the break effects ran
  EXPECT_FALSE(saved.blocks[0][7]);
  EXPECT_EQ(saved.types[0][7], 4);
  board->StartNewGameFromData(saved.blocks, saved.types, saved.stars);
  EXPECT_FALSE(Cell(0, 7)->mHasBlock);
  EXPECT_TRUE(board->CheckClearAllBlock(false));
}

// Block flags exist for three rows, colours for only five columns of them, and stars for none. Of
// those colours 1, 2 and 4 are usable, so three columns in three rows survive: 9 squares, and 9 *
// 100 / 64 gives 14 in integer division.
TEST_F(BoardTest, MalformedSavedListsLeaveTheMissingCellsEmpty) {
  Board::BoolGrid blocks(3, std::vector<bool>(8, true));
  Board::IntGrid types(3, std::vector<int>{1, 2, 99, -5, 4});
  Board::BoolGrid stars;
  board->StartNewGameFromData(blocks, types, stars);
  EXPECT_TRUE(Cell(0, 0)->mHasBlock);
  EXPECT_FALSE(Cell(0, 0)->mHasStar);
  EXPECT_FALSE(Cell(0, 2)->mHasBlock);  // colour 99 is not a shape
  EXPECT_FALSE(Cell(0, 3)->mHasBlock);
  EXPECT_FALSE(Cell(0, 5)->mHasBlock);  // no colour stored
  EXPECT_FALSE(Cell(3, 0)->mHasBlock);
  EXPECT_EQ(board->CheckOccupancyRateOnBoard(), 9 * 100 / 64);
}

// The return value tells whether the board is empty, and the argument only decides whether an
// empty board is punched. A board with a square on it returns false even when the punch is asked
// for.
TEST_F(BoardTest, EmptyBoardTestPunchesOnlyWhenAsked) {
  SetBoard({});
  EXPECT_TRUE(board->CheckClearAllBlock(false));
  e.StepFrames(3);
  EXPECT_EQ(board->GetSceneObject()->LocalPosition(), (engine::Vec3{0, 0, 0}));
  EXPECT_TRUE(board->CheckClearAllBlock(true));
  e.StepFrames(3);
  EXPECT_NE(board->GetSceneObject()->LocalPosition(), (engine::Vec3{0, 0, 0}));
  Settle(4, 4);
  EXPECT_FALSE(board->CheckClearAllBlock(true));
}

TEST_F(BoardTest, DestroyAllBoardBreaksEverySquareAndStopsTheBreakRoutines) {
  SetBoard({"########", "#"});
  board->RemoveAllRemoveableLines({});
  board->DestoryAllBoard();
  EXPECT_TRUE(board->CheckClearAllBlock(false));
  EXPECT_TRUE(Cell(1, 0)->mBlockCrash_Falldown->isPlaying());
  // The row routine would reach column 3 at frame 4 * 3 = 12. A new square is placed there and
  // exactly that many frames pass, so a routine left running would turn its colour 2 into -1.
  Settle(0, 3, 2);
  e.StepFrames(12);  // the stopped row routine must not break the new square
  EXPECT_EQ(Cell(0, 3)->mColorIndex, 2);
}

// The 3 x 3 area is centred on the target, then its top-left corner is held between 0 and 5. For
// (7, 4) the corner would be (6, 3) and becomes (5, 3), so nine cells come back even at an edge.
TEST_F(BoardTest, BombAreaIsClampedInsideTheBoard) {
  struct Case {
    int row, column, top, left;
  };
  for (Case c : {Case{0, 0, 0, 0}, Case{7, 4, 5, 3}, Case{3, 3, 2, 2}, Case{7, 7, 5, 5}}) {
    auto cells = board->GetRemoveNineCellByBomb(c.row, c.column);
    ASSERT_EQ(cells.size(), 9u);
    EXPECT_EQ(cells.front(), Cell(c.top, c.left)) << c.row << "," << c.column;
    EXPECT_EQ(cells.back(), Cell(c.top + 2, c.left + 2)) << c.row << "," << c.column;
  }
}

// Unlike a completed line, a row taken by the prop is emptied cell by cell. Free cells take their
// three frames too: column 2 goes at frame 9, the eighth cell at frame 24, and the callback
// follows one frame later.
TEST_F(BoardTest, PropRowEmptiesOneCellEveryThreeFramesThenCallsBack) {
  SetBoard({"", "", "", "#.*####."});
  bool done = false;
  board->RemoveByPropRow(board->GetRemoveHorizonCellByRocket(3), [&] { done = true; });
  EXPECT_TRUE(Cell(3, 0)->mHasBlock);
  e.StepFrames(3);
  EXPECT_FALSE(Cell(3, 0)->mHasBlock);
  EXPECT_TRUE(Cell(3, 2)->mHasBlock);
  e.StepFrames(6);
  EXPECT_FALSE(Cell(3, 2)->mHasBlock);
  e.StepFrames(15);
  EXPECT_FALSE(done);
  e.StepFrames(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(game->Count("AnimationGainStar"), 0);  // a prop's stars are lost
  EXPECT_EQ(game->mTotalScore, 0);

  SetBoard({"#"});
  bool bombed = false;
  // The bomb differs from the row prop in its timing: the cells are emptied and the callback runs
  // before the call returns, with no frame stepped.
  board->RemoveByPropBomb(board->GetRemoveNineCellByBomb(0, 0), [&] { bombed = true; });
  EXPECT_TRUE(bombed);
  EXPECT_TRUE(board->CheckClearAllBlock(false));
}

TEST_F(BoardTest, TutorialBoardClosesCellsAndMarksTheTarget) {
  using T = BoardCell::BOARD_TYPE;
  // Every cell starts closed, and only row 4 is opened below. Closed cells hold no square, so they
  // do not count as blocks, but pieces are refused there.
  Board::IntGrid states(8, std::vector<int>(8, T::FilledType));
  Board::IntGrid colors(8, std::vector<int>(8, -1));
  states[4] = {T::HasStarType, T::HasStarType, T::HasStarType, T::TipType,
               T::HasBlockType, T::HasStarType, T::HasStarType, T::HasStarType};
  colors[4] = {5, 5, 5, 0, 4, 4, 4, 4};
  board->StartNewGameFromTutrial(states, colors);
  EXPECT_TRUE(Cell(0, 0)->isTutorialFilled);
  EXPECT_FALSE(Cell(0, 0)->mHasBlock);
  EXPECT_TRUE(Cell(4, 0)->mHasStar);
  EXPECT_FALSE(Cell(4, 4)->mHasStar);
  EXPECT_EQ(Visible(&BoardCell::mGuide), std::vector<BoardCell*>{Cell(4, 3)});
  NewBlock* square = Piece(CT::T1_1)->firstBlock;
  // The check needs the container as well as the square, and only the square was kept, so its
  // owner is looked up through the parents.
  BlockContainer* piece = square->GetSceneObject()->GetComponentInParent<BlockContainer>();
  EXPECT_FALSE(board->CheckPlacingMoving(Cell(3, 3), square, piece));
  EXPECT_TRUE(board->CheckPlacingMoving(Cell(4, 3), square, piece));
  board->CloseTutrialGuide();
  EXPECT_TRUE(Visible(&BoardCell::mGuide).empty());
  // Closed cells are not saved: a resumed tutorial board is an ordinary one.
  board->StartNewGameFromData(board->GetBoardSave().blocks, board->GetBoardSave().types,
                              board->GetBoardSave().stars);
  EXPECT_FALSE(Cell(0, 0)->isTutorialFilled);
}

}  // namespace
}  // namespace tess

namespace tess {
namespace {
using BoardCellTest = testing::GameFixture;

// The two squares arrive by different routes, one set directly and one previewed and then settled.
// Removing a preview from a free cell resets its colour to -1, so both removal calls must leave a
// cell that holds a square alone.
TEST_F(BoardCellTest, ASettledSquareKeepsItsColourWhenAPreviewIsTakenOff) {
  // Restored and freshly settled squares alike: taking a preview off must not lose the colour
  // the saved game stores for them.
  Settle(0, 0, 9);
  NewBlock* square = Piece(CT::T2_2)->firstBlock;
  Cell(0, 1)->ShowShadow(*square);
  // Cells and squares are matched by position in the two lists. Only one half of the domino is
  // settled, and its colour index 2 is what the save must hold.
  board->SettlePiece({Cell(0, 1)}, {square});
  for (BoardCell* cell : {Cell(0, 0), Cell(0, 1)}) {
    int before = cell->mColorIndex;
    cell->HideShadow();
    EXPECT_EQ(cell->mColorIndex, before);
    cell->RecoverRemoveTemp();
    EXPECT_EQ(cell->mColorIndex, before);
    EXPECT_TRUE(cell->mHasBlock);
  }
  EXPECT_EQ(board->GetBoardSave().types[0][1], 2);
}
}  // namespace
}  // namespace tess
