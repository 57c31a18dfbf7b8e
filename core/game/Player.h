#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/model/BoundInt.h"
#include "core/model/Dealer.h"
#include "core/model/GameRecord.h"
#include "engine/scene/Component.h"

namespace tess {

class BlockContainer;
class UIGame;

// The tray: three slots below the board, each holding at most one piece. Whenever the tray is
// empty it deals three new pieces (the choice is Dealer's); it also knows which piece is held,
// counts the pieces placed in this game (the floor) and saves and restores the tray.
class Player : public engine::Component {
 public:
  static constexpr int SLOTCOUNT = 3;
  static constexpr int mTargetFirst = Dealer::mTargetFirst;
  static constexpr int mTargetSecond = Dealer::mTargetSecond;

  struct SavedTray {
    std::vector<int> types;
    std::vector<bool> stars;
    int blockfloor = 0;
  };

  // From now on the tray's slots and floor live in `record` (the game screen's).
  void BindRecord(const std::shared_ptr<GameRecord>& record);
  const GameRecord& Record() const { return *record_; }
  // A piece of the tray turned: its slot in the record takes the new turn state.
  void NoteTurn(const BlockContainer* container);

  void StartNewGame();
  void StartNewGameFromData(const std::vector<int>& types, const std::vector<bool>& stars, int blockfloor);
  void StartNewGameFromTutorial(const std::vector<int>& types);
  void CreatContainer();
  void RemoveContainer(BlockContainer* container);
  const std::vector<BlockContainer*>& GetBlockContainerList() const { return blockContainers; }
  void SetCurrenBlockContainer(BlockContainer* c) { mCurrentBlockContainer = c; }
  bool CanMoveContainer() const { return mCurrentBlockContainer == nullptr; }
  void ShowRotateButton();
  void HideRotateButtonTemp();
  void HideRotateButtonConfirm();
  void PauseGame();
  void DestoryBlockContainer();
  // The tray as it is saved: shape and star flag of each piece in tray order, and the floor.
  SavedTray GetContainerSave() const;
  void SaveContainer();

  // --- the deal
  Dealer::Weights GetContainerDifficulty();
  Dealer::Shapes GetContainerType(const Dealer::Weights& difficilty);

  // --- scene fields and state
  std::array<engine::SceneObject*, SLOTCOUNT> mBlockContainerParents{};
  std::vector<BlockContainer*> blockContainers;
  BlockContainer* mCurrentBlockContainer = nullptr;
  BoundInt mCurrentBlockFloor;  // the record's pieces placed, once bound
  // The game screen whose score, prop stocks, board and tutorial flag the deal reads.
  engine::Ref<UIGame> mUIGame;
  // Whether a quest has put shape s in use; when empty, DataQuest answers (a replay or a bot
  // can set its own).
  std::function<bool(int)> mQuestItemUnlock;

 private:
  BlockContainer* CreatePiece(int slot, int type, bool hasStar);
  int SlotOf(const BlockContainer* container) const;
  void EmptySlots();

  std::shared_ptr<GameRecord> record_ = std::make_shared<GameRecord>();
  std::array<BlockContainer*, SLOTCOUNT> slotPieces_{};
  void RestoreTray(const std::vector<int>& types, const std::vector<bool>& stars);
  Dealer::Context DealContext();
};

}  // namespace tess
