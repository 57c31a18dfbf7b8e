/*
 * Deals, restores, saves and empties the tray. The same pieces are kept in three views that must
 * agree: blockContainers lists those still to be placed, slotPieces_ tells which slot holds which,
 * and record_->tray mirrors shape, star and turns. Dealt and restored pieces both enter through
 * CreatePiece, and a placed piece leaves through RemoveContainer by way of its callback. Removing
 * the last one deals again or moves the tutorial on. A deal runs from DealContext, which also
 * binds the screen's record, through the weights to the shapes.
 */
#include "core/game/Player.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "core/config/ConfigConst.h"
#include "core/game/BlockContainer.h"
#include "core/game/Board.h"
#include "core/game/PropManager.h"
#include "core/game/UIGame.h"
#include "core/model/GameRules.h"
#include "data/player/DataQuest.h"
#include "data/player/DataUser.h"
#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"

namespace tess {

void Player::BindRecord(const std::shared_ptr<GameRecord>& record) {
  if (!record || record_ == record) return;
  // The present tray and floor are copied over before the switch, so pieces dealt earlier are
  // kept; what the new record held in these two is overwritten. The floor has to be read before
  // Bind points it at the new record.
  record->tray = record_->tray;
  record->piecesPlaced = mCurrentBlockFloor;
  record_ = record;
  mCurrentBlockFloor.Bind(record, record->piecesPlaced);
}

void Player::NoteTurn(const BlockContainer* container) {
  const int slot = SlotOf(container);
  if (slot >= 0) record_->tray[slot].turns = static_cast<int>(container->mRotationType);
}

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
  // The star list needs the same length as the types, because RestoreTray stops at the shortest
  // list.
  RestoreTray(types, std::vector<bool>(types.size(), false));
  mCurrentBlockContainer = nullptr;
  mCurrentBlockFloor = 0;
}

void Player::CreatContainer() {
  // This only forgets the old pieces; destroying their objects is the work of
  // DestoryBlockContainer.
  blockContainers.clear();
  EmptySlots();
  Dealer::Shapes shapes = GetContainerType(GetContainerDifficulty());
  for (int i = 0; i < SLOTCOUNT; ++i)
    if (BlockContainer* piece = CreatePiece(i, shapes[i], false)) blockContainers.push_back(piece);
}

void Player::RemoveContainer(BlockContainer* container) {
  auto it = std::find(blockContainers.begin(), blockContainers.end(), container);
  // A piece no longer listed is ignored, so a second report of the same piece cannot raise the
  // floor twice.
  if (it == blockContainers.end()) return;
  blockContainers.erase(it);
  if (const int slot = SlotOf(container); slot >= 0) {
    record_->tray[slot] = {};
    slotPieces_[slot] = nullptr;
  }
  // Counted before any new deal: placing the third piece of a first deal takes the floor from 2 to
  // 3, and only then are three more dealt.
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
  // The held piece is let go here, after which CanMoveContainer allows another to be picked up.
  mCurrentBlockContainer->PauseRecoverState();
  mCurrentBlockContainer = nullptr;
}

void Player::DestoryBlockContainer() {
  // The objects go first, while the list still names them.
  for (BlockContainer* c : blockContainers) GetEngine().GetScene().Destroy(c->GetSceneObject());
  blockContainers.clear();
  EmptySlots();
  mCurrentBlockContainer = nullptr;
}

// The pieces in tray order, as the saved game lists them (an empty slot is left out).
Player::SavedTray Player::GetContainerSave() const {
#ifndef NDEBUG
  // Debug builds check that every slot agrees with the record in shape, star and turn state, and
  // that a slot without a piece is empty there too.
  for (int slot = 0; slot < SLOTCOUNT; ++slot) {
    const BlockContainer* piece = slotPieces_[slot];
    const TraySlot& held = record_->tray[slot];
    const bool same = piece ? held.shape == piece->containerType && held.star == piece->mHasStar &&
                                  held.turns == static_cast<int>(piece->mRotationType)
                            : held.Empty();
    if (!same) {
      engine::Log::Error("Player: tray slot " + std::to_string(slot) + " no longer matches the game record; deal, "
                         "restore, turn and remove pieces through Player so the record follows");
      assert(false && "the tray and the game record disagree");
    }
  }
#endif
  SavedTray saved;
  // Gaps are closed up and turns are not stored: pieces in slots 0 and 2 give two entries, which
  // RestoreTray puts back in slots 0 and 1.
  for (const TraySlot& slot : record_->tray) {
    if (slot.Empty()) continue;
    saved.types.push_back(slot.shape);
    saved.stars.push_back(slot.star);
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
  // Stands in when there is no board, and is declared out here because the reference below must
  // stay valid through the choice.
  BoardModel empty;
  const BoardModel& model = board ? board->Model() : empty;
  return Dealer::GetContainerType(difficilty, DealContext(), model, random);
}

// --- internals

BlockContainer* Player::CreatePiece(int slot, int type, bool hasStar) {
  engine::SceneObject* parent = mBlockContainerParents[slot] ? mBlockContainerParents[slot] : GetSceneObject();
  // The piece keeps the callback for later, so it holds a Ref that can be checked rather than a
  // bare pointer to this tray.
  engine::Ref<Player> self(this);
  BlockContainer* piece = BlockContainer::Create(parent, type, hasStar, [self](BlockContainer* placed) {
    if (self) self->RemoveContainer(placed);
  });
  if (piece) {
    // Shape and star are read back from the piece, not from the arguments, so the record matches
    // what GetContainerSave compares. A new piece starts unturned.
    record_->tray[slot] = {.shape = piece->containerType, .star = piece->mHasStar, .turns = 0};
    slotPieces_[slot] = piece;
  }
  return piece;
}

int Player::SlotOf(const BlockContainer* container) const {
  // Without the null test, a null container would match the first empty slot.
  for (int slot = 0; slot < SLOTCOUNT; ++slot)
    if (container && slotPieces_[slot] == container) return slot;
  return -1;
}

void Player::EmptySlots() {
  record_->tray = {};
  slotPieces_ = {};
}

void Player::RestoreTray(const std::vector<int>& types, const std::vector<bool>& stars) {
  blockContainers.clear();
  EmptySlots();
  // Entries past the third, or without a star flag, are dropped. Positions are kept for the rest:
  // a list with -1 in the middle fills slots 0 and 2 if its other two are shapes.
  const size_t n = std::min({static_cast<size_t>(SLOTCOUNT), types.size(), stars.size()});
  for (size_t i = 0; i < n; ++i) {
    // -1 leaves the slot empty; so does a stored shape outside the table.
    if (!ConfigConst::IsShape(types[i])) continue;
    if (BlockContainer* piece = CreatePiece(static_cast<int>(i), types[i], stars[i])) blockContainers.push_back(piece);
  }
}

Dealer::Context Player::DealContext() {
  UIGame* game = mUIGame.Get();
  // The deal reads the game's record (score, prop stocks, floor) wherever the tray was wired.
  if (game) BindRecord(game->mRecordHolder);
  const Board* board = game ? game->mBoard : nullptr;
  std::function<bool(int)> inUse = mQuestItemUnlock;
  if (!inUse) {
    DataQuest* quests = DataQuest::Instance();
    if (quests)
      inUse = [quests](int s) { return quests->GetQuestItemUnlock(static_cast<ConfigConst::CONTAINER_TYPE>(s)); };
  }
  // Shape s takes bit s, so shape 5 would be 32. Shapes below FIRSTQUESTSHAPE get no bit, and the
  // mask stays 0 when nobody can answer. The 64-bit one matters, since shifting a plain int would
  // fail for high shapes; SHAPECOUNT must not exceed 64.
  uint64_t shapesInUse = 0;
  if (inUse)
    for (int s = ConfigConst::FIRSTQUESTSHAPE; s < ConfigConst::SHAPECOUNT; ++s)
      if (inUse(s)) shapesInUse |= uint64_t{1} << s;
  return GameRules::DealContext(board ? board->Model() : BoardModel{}, *record_, shapesInUse);
}

}  // namespace tess
