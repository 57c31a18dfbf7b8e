#include "core/game/Player.h"

#include <algorithm>

#include "core/config/ConfigConst.h"
#include "core/game/BlockContainer.h"
#include "core/game/Board.h"
#include "core/game/PropManager.h"
#include "core/game/UIGame.h"
#include "data/player/DataQuest.h"
#include "data/player/DataUser.h"
#include "engine/runtime/Engine.h"

namespace tess {

void Player::StartNewGame() {
  mCurrentBlockContainer = nullptr;
  mCurrentBlockFloor = 0;
  CreatContainer();
}

void Player::StartNewGameFromData(const std::vector<int>& types, const std::vector<bool>& stars, int blockfloor) {
  RestoreTray(types, stars);
  mCurrentBlockContainer = nullptr;
  mCurrentBlockFloor = blockfloor < 0 ? 0 : blockfloor;
}

void Player::StartNewGameFromTutorial(const std::vector<int>& types) {
  RestoreTray(types, std::vector<bool>(types.size(), false));
  mCurrentBlockContainer = nullptr;
  mCurrentBlockFloor = 0;
}

void Player::CreatContainer() {
  blockContainers.clear();
  Dealer::Shapes shapes = GetContainerType(GetContainerDifficulty());
  for (int i = 0; i < SLOTCOUNT; ++i)
    if (BlockContainer* piece = CreatePiece(i, shapes[i], false)) blockContainers.push_back(piece);
}

void Player::RemoveContainer(BlockContainer* container) {
  auto it = std::find(blockContainers.begin(), blockContainers.end(), container);
  if (it == blockContainers.end()) return;
  blockContainers.erase(it);
  ++mCurrentBlockFloor;
  if (!blockContainers.empty()) return;
  UIGame* game = mUIGame.Get();
  if (game && game->isTutorial) game->NexTutorial();
  else CreatContainer();
}

void Player::ShowRotateButton() {
  for (BlockContainer* c : blockContainers) c->ShowRotateButton();
}

void Player::HideRotateButtonTemp() {
  for (BlockContainer* c : blockContainers) c->HideRotateButtonTemp();
}

void Player::HideRotateButtonConfirm() {
  for (BlockContainer* c : blockContainers) c->HideRotateButtonConfirm();
}

void Player::PauseGame() {
  if (!mCurrentBlockContainer) return;
  mCurrentBlockContainer->PauseRecoverState();
  mCurrentBlockContainer = nullptr;
}

void Player::DestoryBlockContainer() {
  for (BlockContainer* c : blockContainers) GetEngine().GetScene().Destroy(c->GetSceneObject());
  blockContainers.clear();
  mCurrentBlockContainer = nullptr;
}

Player::SavedTray Player::GetContainerSave() const {
  SavedTray saved;
  for (const BlockContainer* c : blockContainers) {
    saved.types.push_back(c->containerType);
    saved.stars.push_back(c->mHasStar);
  }
  saved.blockfloor = mCurrentBlockFloor;
  return saved;
}

void Player::SaveContainer() {
  SavedTray saved = GetContainerSave();
  if (DataUser* data = DataUser::Instance()) data->SetContainerList(saved.types, saved.stars, saved.blockfloor);
}

Dealer::Weights Player::GetContainerDifficulty() {
  Dealer::Context context = DealContext();
  return Dealer::GetContainerDifficulty(context.occupancy, context.score);
}

Dealer::Shapes Player::GetContainerType(const Dealer::Weights& difficilty) {
  EngineRandomSource random(GetEngine().GetRandom());
  UIGame* game = mUIGame.Get();
  Board* board = game ? game->mBoard : nullptr;
  BoardModel empty;
  const BoardModel& model = board ? board->Model() : empty;
  return Dealer::GetContainerType(difficilty, DealContext(), model, random);
}

// --- internals

BlockContainer* Player::CreatePiece(int slot, int type, bool hasStar) {
  engine::SceneObject* parent = mBlockContainerParents[slot] ? mBlockContainerParents[slot] : GetSceneObject();
  engine::Ref<Player> self(this);
  return BlockContainer::Create(parent, type, hasStar, [self](BlockContainer* placed) {
    if (self) self->RemoveContainer(placed);
  });
}

void Player::RestoreTray(const std::vector<int>& types, const std::vector<bool>& stars) {
  blockContainers.clear();
  const size_t n = std::min({static_cast<size_t>(SLOTCOUNT), types.size(), stars.size()});
  for (size_t i = 0; i < n; ++i) {
    // -1 leaves the slot empty; so does a stored shape outside the table.
    if (!ConfigConst::IsShape(types[i])) continue;
    if (BlockContainer* piece = CreatePiece(static_cast<int>(i), types[i], stars[i])) blockContainers.push_back(piece);
  }
}

Dealer::Context Player::DealContext() {
  Dealer::Context context;
  UIGame* game = mUIGame.Get();
  if (game) {
    context.score = game->mTotalScore;
    if (game->mPropRow) context.propRow = game->mPropRow->mEneryCount;
    if (game->mPropBomb) context.propBomb = game->mPropBomb->mEneryCount;
    if (game->mBoard) context.occupancy = game->mBoard->CheckOccupancyRateOnBoard();
  }
  context.floor = mCurrentBlockFloor;
  std::function<bool(int)> inUse = mQuestItemUnlock;
  if (!inUse) {
    DataQuest* quests = DataQuest::Instance();
    if (quests)
      inUse = [quests](int s) { return quests->GetQuestItemUnlock(static_cast<ConfigConst::CONTAINER_TYPE>(s)); };
  }
  if (inUse)
    for (int s = ConfigConst::FIRSTQUESTSHAPE; s < ConfigConst::SHAPECOUNT; ++s)
      if (inUse(s)) context.inUse |= uint64_t{1} << s;
  return context;
}

}  // namespace tess
