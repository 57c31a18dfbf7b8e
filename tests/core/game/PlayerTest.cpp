/*
 * Exercises the tray on its own: dealing pieces into three slots, taking them out as they are
 * placed, and saving and restoring what is left. Placing is simulated by calling a piece's
 * mDeadCallback, which removes it from the list and raises mCurrentBlockFloor; when the last one
 * goes, a new deal follows, or the tutorial is told to move on. The other tests look at how shapes
 * are chosen from the board, the score, the floor, the quests and the engine's seed. Saved data
 * and quest data are reached through singletons, not through the player.
 */
#include "core/game/Player.h"

#include <gtest/gtest.h>

#include "core/game/NewBlock.h"
#include "data/player/DataQuest.h"
#include "data/player/DataUser.h"
#include "engine/base/Log.h"
#include "tests/core/game/GameFixture.h"

namespace tess {
namespace {

using PlayerTest = testing::GameFixture;

// Shapes come in list order. A placed piece leaves no gap, so an index here is not always its
// slot.
std::vector<int> Shapes(const Player& p) {
  std::vector<int> out;
  for (const BlockContainer* c : p.GetBlockContainerList()) out.push_back(c->containerType);
  return out;
}

TEST_F(PlayerTest, ANewGameDealsOnePieceIntoEachSlot) {
  // A leftover value, so that the zero below proves the new game resets the floor.
  player->mCurrentBlockFloor = 9;
  player->StartNewGame();
  ASSERT_EQ(player->GetBlockContainerList().size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(player->GetBlockContainerList()[i]->GetSceneObject()->Parent(), player->mBlockContainerParents[i]);
  EXPECT_EQ(player->mCurrentBlockFloor, 0);
  EXPECT_TRUE(player->CanMoveContainer());
  // At the start L5 is never drawn and the other pools are the base shapes only.
  for (int s : Shapes(*player)) EXPECT_LT(s, ConfigConst::FIRSTQUESTSHAPE);
}

TEST_F(PlayerTest, PlacingTheLastPieceDealsAgainOrMovesTheTutorialOn) {
  player->StartNewGame();
  // A copy, because the player's own list shrinks with each placement and is refilled by the next
  // deal.
  std::vector<BlockContainer*> first = player->GetBlockContainerList();
  BlockContainer* stranger = Piece(CT::T1_1);
  player->RemoveContainer(stranger);  // not in the tray: nothing happens
  EXPECT_EQ(player->mCurrentBlockFloor, 0);
  // Placed out of slot order, middle first, to show that removal goes by the piece and not by its
  // position. The floor counts one per piece: 2 after these two, 3 after the last.
  first[1]->mDeadCallback(first[1]);
  first[0]->mDeadCallback(first[0]);
  EXPECT_EQ(player->GetBlockContainerList().size(), 1u);
  EXPECT_EQ(player->mCurrentBlockFloor, 2);
  first[2]->mDeadCallback(first[2]);
  EXPECT_EQ(player->mCurrentBlockFloor, 3);
  ASSERT_EQ(player->GetBlockContainerList().size(), 3u);
  EXPECT_NE(player->GetBlockContainerList()[0], first[0]);
  first[2]->mDeadCallback(first[2]);  // a second call for a piece already gone
  EXPECT_EQ(player->mCurrentBlockFloor, 3);

  game->isTutorial = true;
  // A -1 leaves its slot empty, so the single piece hangs under slot 1 although it is element 0 of
  // the list.
  player->StartNewGameFromTutorial({-1, I(CT::T1_1), -1});
  ASSERT_EQ(player->GetBlockContainerList().size(), 1u);
  BlockContainer* only = player->GetBlockContainerList()[0];
  EXPECT_EQ(only->GetSceneObject()->Parent(), player->mBlockContainerParents[1]);
  only->mDeadCallback(only);
  EXPECT_NE(player->GetBlockContainerList().size(), 3u) << "no ordinary deal: the tutorial brings its next board";
  EXPECT_EQ(game->Count("NexTutorial"), 1);
}

TEST_F(PlayerTest, ASavedTrayWithItsMiddlePiecePlacedRestoresIntoSlotsZeroAndOne) {
  player->StartNewGameFromData({I(CT::T4_2), I(CT::T3_3), I(CT::R5_8)}, {false, false, false}, 6);
  BlockContainer* middle = player->GetBlockContainerList()[1];
  middle->mDeadCallback(middle);
  Player::SavedTray saved = player->GetContainerSave();
  // The save closes the gap and does not record slots: the piece that stood in slot 2 comes back
  // in slot 1. The floor goes from 6 to 7 for the one piece placed.
  EXPECT_EQ(saved.types, (std::vector<int>{I(CT::T4_2), I(CT::R5_8)}));
  EXPECT_EQ(saved.blockfloor, 7);

  // Empties the tray first, so the pieces found below can only come from the saved lists.
  player->DestoryBlockContainer();
  player->StartNewGameFromData(saved.types, saved.stars, saved.blockfloor);
  ASSERT_EQ(Shapes(*player), saved.types);
  EXPECT_EQ(player->GetBlockContainerList()[0]->GetSceneObject()->Parent(), player->mBlockContainerParents[0]);
  EXPECT_EQ(player->GetBlockContainerList()[1]->GetSceneObject()->Parent(), player->mBlockContainerParents[1]);
  EXPECT_EQ(player->mCurrentBlockFloor, 7);
}

TEST_F(PlayerTest, RestoreWalksOnlyAsFarAsTheShorterListAndSkipsEmptyOrUnknownSlots) {
  struct Case {
    const char* name;
    std::vector<int> types;
    std::vector<bool> stars;
    size_t pieces;
  };
  const Case cases[] = {
      {"stars shorter", {0, 1, 2}, {false}, 1},
      {"types longer than the tray", {0, 1, 2, 3, 4}, {false, false, false, false, false}, 3},
      {"empty and unknown slots", {-1, 99, 4}, {false, false, false}, 1},
      {"nothing", {}, {}, 0},
  };
  // The number of pieces is bounded by both lists and by the three slots, and then reduced by
  // entries that name no shape: in {-1, 99, 4} only the 4 gives a piece.
  for (const Case& c : cases) {
    player->DestoryBlockContainer();
    player->StartNewGameFromData(c.types, c.stars, 2);
    EXPECT_EQ(player->GetBlockContainerList().size(), c.pieces) << c.name;
  }
}

TEST_F(PlayerTest, SavedStarFlagsComeBackOnEveryStarSquare) {
  int starred = 0;
  for (int i = 0; i < 20; ++i) {
    player->DestoryBlockContainer();
    player->StartNewGameFromData({I(CT::T9_1), I(CT::R9_1)}, {true, false}, 0);
    BlockContainer* base = player->GetBlockContainerList()[0];
    BlockContainer* quest = player->GetBlockContainerList()[1];
    EXPECT_TRUE(base->mHasStar);
    EXPECT_TRUE(base->blockList[4]->mHasStar);  // T9_1's centre
    int questStars = 0;
    // Adds one per starred square. The flag saved for this R shape is false, yet all five must
    // show.
    for (NewBlock* b : quest->blockList) questStars += b->mHasStar;
    EXPECT_EQ(questStars, 5);  // an R shape always shows all its star squares
    EXPECT_EQ(quest->blockList[0]->mInitSprict->name, "star_violet");
    player->DestoryBlockContainer();
    player->StartNewGameFromData({I(CT::T9_1)}, {false}, 0);
    starred += player->GetBlockContainerList()[0]->mHasStar;
  }
  // Saved without a star, a base shape draws its one-in-two chance again.
  EXPECT_GT(starred, 0);
  EXPECT_LT(starred, 20);
}

TEST_F(PlayerTest, WeightsFollowTheBoardAndTheScore) {
  struct Case {
    int filledRows, score;
    Dealer::Weights expected;
  };
  const Case cases[] = {
      {0, 0, {10, 15, 30, 25, 0}},
      {4, 499, {20, 30, 25, 10, 14}},  // half full
      {4, 1000, {15, 30, 25, 15, 15}},
      {3, 1000, {5, 15, 30, 30, 20}},
  };
  for (const Case& c : cases) {
    // Clears the rows of the case before; without it the three-row case would still hold four.
    board->StartNewGame();
    // Four full rows are 32 of 64 cells, exactly half, while three rows are 24 and fall below it.
    // The last two cases share a score of 1000 and differ only in this.
    for (int r = 0; r < c.filledRows; ++r)
      for (int col = 0; col < 8; ++col) Settle(r, col);
    game->mTotalScore = c.score;
    EXPECT_EQ(player->GetContainerDifficulty(), c.expected) << c.filledRows << " rows, score " << c.score;
  }
}

TEST_F(PlayerTest, TheDealGuaranteesAFitOnTheBoardOfTheMoment) {
  // Every free cell stands alone, so only a single square fits.
  SetBoard({".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#."});
  engine::LogCapture log;
  for (int i = 0; i < 30; ++i) {
    auto shapes = player->GetContainerType(player->GetContainerDifficulty());
    bool single = false;
    // A single square exists both as a base shape and as a quest shape, and either one fits a lone
    // cell.
    for (int s : shapes) single |= s == I(CT::T1_1) || s == I(CT::R1_1);
    EXPECT_TRUE(single);
  }
  // At least one of the thirty deals must have logged the dead end; otherwise lucky draws alone
  // could have passed the loop above.
  EXPECT_GT(log.Count("impasse!!!"), 0);
}

TEST_F(PlayerTest, QuestShapesJoinOnlyWhenInUseAndAboveTheirFloor) {
  // The predicate stands in for the quest data, so the test decides which quest shape is in use.
  player->mQuestItemUnlock = [](int shape) { return shape == static_cast<int>(CT::R9_1); };
  player->mCurrentBlockFloor = 1;
  bool sawQuestSquare = false;
  // The whole weight lies on the fourth pool, the one R9_1 belongs to. The draw is random, so up
  // to 400 deals are tried and the loop ends at the first hit.
  for (int i = 0; i < 400 && !sawQuestSquare; ++i)
    for (int s : player->GetContainerType({0, 0, 0, 100, 0})) sawQuestSquare |= s == I(CT::R9_1);
  EXPECT_TRUE(sawQuestSquare);
  player->mQuestItemUnlock = nullptr;
  for (int i = 0; i < 200; ++i)
    for (int s : player->GetContainerType({0, 0, 0, 100, 0})) EXPECT_NE(s, I(CT::R9_1));
}

TEST_F(PlayerTest, ASeededEngineDealsTheSamePieces) {
  auto run = [](uint64_t seed) {
    // Quest shapes are left out, so the stored quest list plays no part.
    engine::EngineConfig config = TestConfig();
    // Each run has an engine of its own, so the dealt shapes can depend only on this seed and not
    // on draws made by an earlier run.
    config.seed = seed;
    engine::Engine engine(config);
    RegisterBoardTemplates(engine);
    engine::SceneObject* root = engine.GetScene().CreateRectObject("Tray");
    auto* p = root->AddComponent<Player>();
    p->mQuestItemUnlock = [](int) { return false; };
    std::vector<int> shapes;
    for (int i = 0; i < 10; ++i) {
      p->StartNewGame();
      for (const BlockContainer* c : p->GetBlockContainerList()) shapes.push_back(c->containerType);
      p->DestoryBlockContainer();
    }
    return shapes;
  };
  EXPECT_EQ(run(42), run(42));
  // Guards against a dealer that ignores the seed, which would pass the line above just as well.
  EXPECT_NE(run(42), run(43));
}

TEST_F(PlayerTest, TheTrayIsSavedIntoTheSavedGame) {
  player->StartNewGameFromData({I(CT::T4_2), I(CT::T3_3), I(CT::R5_8)}, {false, false, true}, 11);
  BlockContainer* first = player->GetBlockContainerList()[0];
  // One piece is placed before saving, so the stored lists must hold the two that remain with
  // their own star flags, and the floor must be 12 instead of 11.
  first->mDeadCallback(first);
  player->SaveContainer();
  const DataUserSave& saved = DataUser::Instance()->GetDataUser();
  EXPECT_FALSE(saved.dataEmpty);
  EXPECT_EQ(saved.containerTypeList, (std::vector<int>{I(CT::T3_3), I(CT::R5_8)}));
  EXPECT_EQ(saved.containerStarList, (std::vector<bool>{false, true}));
  EXPECT_EQ(saved.currentblockfloor, 12);
}

TEST_F(PlayerTest, QuestShapesInUseComeFromTheQuestData) {
  // Put R9_1's quest (the video quest) in use; it joins the L4 pool from floor 1.
  DataQuest* quests = DataQuest::Instance();
  for (const DataQuestItem& item : quests->GetQuestList())
    if (item.mContainerType == CT::R9_1) quests->SetItemInuse(item.mId);
  // Stops here if the quest was not found or not put in use, since the 400 deals below could then
  // never succeed.
  ASSERT_TRUE(quests->GetQuestItemUnlock(CT::R9_1));
  player->mCurrentBlockFloor = 1;
  bool seen = false;
  for (int i = 0; i < 400 && !seen; ++i)
    for (int s : player->GetContainerType({0, 0, 0, 100, 0})) seen |= s == I(CT::R9_1);
  EXPECT_TRUE(seen);
}

TEST_F(PlayerTest, PauseGivesBackTheHeldPiece) {
  player->StartNewGame();
  BlockContainer* held = player->GetBlockContainerList()[0];
  // Sets up by hand what a drag would leave behind. Holding a piece blocks moving another, so a
  // pause that kept it would leave the tray stuck.
  held->isMatched = true;
  player->SetCurrenBlockContainer(held);
  EXPECT_FALSE(player->CanMoveContainer());
  player->PauseGame();
  EXPECT_TRUE(player->CanMoveContainer());
  EXPECT_FALSE(held->isMatched);
}

}  // namespace
}  // namespace tess
