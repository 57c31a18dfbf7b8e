/*
 * Drives one board square through its life: reset, previewed under a dragged piece, settled,
 * recoloured by a line preview, then broken or bombed. Init or InitTutrial comes first and brings
 * the cell to a known state; ShowShadow then previews a square, and HideShadow takes it back or
 * ShowBlock makes it stay. mSprite and mColorIndexTemp hold the settled look, so a preview can
 * overwrite the face and mColorIndex and still be undone. The break effects take their colour from
 * mColorIndex, so they run before ClearFace sets it to -1.
 */
#include "core/game/BoardCell.h"

#include <string>

#include "core/config/ConfigConst.h"
#include "core/game/BlockSprites.h"
#include "core/game/NewBlock.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"

namespace tess {

namespace {
constexpr engine::Color kWhite = engine::Color::White();
constexpr engine::Color kWhiteClear{1, 1, 1, 0};

void SetActive(engine::SceneObject* o, bool active) {
  if (o) o->SetActive(active);
}
void HideIfShown(engine::SceneObject* o) {
  if (o && o->ActiveSelf()) o->SetActive(false);
}
}  // namespace

// The parent must not be null, as its engine is read at once. Returns null when the template
// yields no object.
BoardCell* BoardCell::Create(engine::SceneObject* parent) {
  engine::Engine& engine = parent->GetEngine();
  engine::SceneObject* object = engine.GetTemplates().Instantiate(engine, "BoardCell", parent);
  if (!object) return nullptr;
  object->SetLocalPosition({0, 0, 0});
  object->SetLocalScale(engine::Vec3::One());
  return object->GetComponent<BoardCell>();
}

void BoardCell::Init(int row, int column, bool hasBlock, int colorIndex, bool hasStar) {
  ResetLook(row, column, colorIndex);
  isTutorialFilled = false;
  HideGuide();
  mHasBlock = hasBlock;
  mHasStar = hasStar;
  // ShowSquare picks its sprite from mHasStar and mColorIndex, so both must be set by now.
  if (mHasBlock) ShowSquare();
  PlaceAt(row, column);
}

void BoardCell::InitTutrial(int row, int column, int boardType, int colorIndex) {
  // The target marker is left as it is: the tutorial hides it itself (CloseTutrialGuide).
  ResetLook(row, column, colorIndex);
  isTutorialFilled = boardType == FilledType;
  // A star square counts as a block too; a closed cell does not, and only isTutorialFilled tells
  // it from an empty one.
  mHasBlock = boardType == HasBlockType || boardType == HasStarType;
  mHasStar = boardType == HasStarType;
  if (boardType == TipType) ShowGuide();
  if (mHasBlock) ShowSquare();
  // A closed cell looks closed: a new player must tell it from a free one at a glance.
  if (isTutorialFilled && mFace) {
    mFace->sprite = GetEngine().GetResources().LoadSprite(CLOSEDSPRITE);
    SetFace(kWhite);
  }
  PlaceAt(row, column);
}

// Borrows the piece's colour, star and sprite. A settled cell is skipped, so a preview cannot
// overwrite what it holds.
void BoardCell::ShowShadow(const NewBlock& block) {
  if (mHasBlock) return;
  mHasStar = block.mHasStar;
  mColorIndex = block.mTypeIndex;
  if (mFace) {
    mFace->sprite = block.mInitSprict;
    mFace->color = {1, 1, 1, 0.5f};
  }
  isFilled = true;
  RestartLetGo();
}

// A settled cell gets its remembered sprite and colour back; any other cell is emptied, whatever
// preview it held.
void BoardCell::HideShadow() {
  if (mHasBlock) {
    SetFace(kWhite);
    if (mFace) mFace->sprite = mSprite;
    mColorIndex = mColorIndexTemp;
    return;
  }
  SetFace(kWhiteClear);
  isFilled = false;
  mHasStar = false;
  mHasBlock = false;
  mColorIndex = -1;
}

// Settles what ShowShadow left on the face: only alpha is raised, from 0.5 to 1, and the sprite on
// show becomes the one to restore later.
void BoardCell::ShowBlock() {
  if (mFace) {
    mFace->color.a = 1;
    mSprite = mFace->sprite;
  }
  mHasBlock = true;
  isFilled = false;
  // HideShadow and RecoverRemoveTemp put a settled square back to this colour, so it must be
  // the square's own even when no line preview recoloured it.
  mColorIndexTemp = mColorIndex;
}

// A square of colour 2 previewed as 5 and then as 3 keeps mColorIndexTemp at 2 while mColorIndex
// goes 2, 5, 3; RecoverRemoveTemp then brings back 2. mSprite is not touched, so the old face can
// return as well.
void BoardCell::ShowCheckRemoveColor(int containerType) {
  if (!mHasBlock) return;
  // Only the first recolouring of a preview remembers the square's own colour; a second one
  // would remember the preview's, and the square would keep it (and be saved with it).
  if (!recoloured_) mColorIndexTemp = mColorIndex;
  recoloured_ = true;
  SetActive(mLineMark, true);
  SetFaceSprite(containerType, mHasStar);
  mColorIndex = containerType;
}

// Does no harm to a settled square that was not recoloured, since ShowSquare and ShowBlock leave
// mColorIndexTemp equal to its own colour.
void BoardCell::RecoverRemoveTemp() {
  if (!mHasBlock) return;
  if (mFace) mFace->sprite = mSprite;
  mColorIndex = mColorIndexTemp;
  recoloured_ = false;
  HideIfShown(mLineMark);
}

void BoardCell::ShowHint() { SetActive(mHint, true); }
void BoardCell::HideHint() { HideIfShown(mHint); }
void BoardCell::ShowPropHint() { SetActive(mPropHint, true); }
void BoardCell::HidePropHint() { HideIfShown(mPropHint); }
void BoardCell::ShowGuide() { SetActive(mGuide, true); }
void BoardCell::HideGuide() { HideIfShown(mGuide); }

void BoardCell::DeadEffect() {
  // Colour -1 means there is nothing to break, and it must not reach the COLOR_INDEX lookup.
  if (mColorIndex != -1) {
    if (mBlockCrash_Star) mBlockCrash_Star->Restart();
    if (mBlockCrash_Flash) {
      mBlockCrash_Flash->main.startColor = ConfigConst::COLOR_INDEX[mColorIndex];
      mBlockCrash_Flash->Restart();
    }
    PrepareSheet(mBlockCrash_Falldown);
    if (mBlockCrash_Falldown) mBlockCrash_Falldown->Restart();
  }
  ClearFace();
}

void BoardCell::BombEffect() {
  PrepareBomb();
  ClearFace();
}

// The flags drop at once, so the cell counts as empty during the 1.2 second shake, but mColorIndex
// stays because BombEffect needs it at the end. If the cell is gone by then, finishCallback is not
// run.
void BoardCell::Shake(engine::Callback<> finishCallback) {
  isFilled = false;
  mHasStar = false;
  mHasBlock = false;
  engine::Ref<BoardCell> self(this);
  engine::TweenShakePosition(*GetSceneObject(), 1.2f, 10.f, 10, 90.f, true)
      .SetEase(engine::Ease::OutBack)
      .OnComplete([self, finishCallback] {
        if (!self) return;
        self->BombEffect();
        if (finishCallback) finishCallback();
      });
}

void BoardCell::ActiveGrayState() {
  if (!mGrayAnimation) return;
  mGrayAnimation->GetSceneObject()->SetActive(true);
  mGrayAnimation->Play(GrayState, 0);
}

// --- internals

void BoardCell::ResetLook(int /*row*/, int /*column*/, int colorIndex) {
  // Resets the look only: mHasBlock, mHasStar, isTutorialFilled and the guide are left to the
  // caller, because Init and InitTutrial treat them differently.
  SetFace(engine::Color::Clear());
  HideHint();
  HidePropHint();
  if (mGrayAnimation) HideIfShown(mGrayAnimation->GetSceneObject());
  mSprite = nullptr;
  isFilled = false;
  mColorIndex = colorIndex;
  mColorIndexTemp = -1;
  recoloured_ = false;
  HideIfShown(mLineMark);
  RestartLetGo();
}

void BoardCell::ShowSquare() {
  SetFace(kWhite);
  SetFaceSprite(mColorIndex, mHasStar);
  // Remembered after the sprite is chosen, as HideShadow and RecoverRemoveTemp restore from it.
  mSprite = mFace ? mFace->sprite : nullptr;
  mColorIndexTemp = mColorIndex;
}

void BoardCell::SetFaceSprite(int colorIndex, bool star) {
  if (!mFace) return;
  std::string name = star ? ConfigConst::StarSpriteName(colorIndex) : ConfigConst::BlockSpriteName(colorIndex);
  mFace->sprite = FindBlockSprite(GetEngine(), name);
}

void BoardCell::SetFace(engine::Color color) {
  if (mFace) mFace->color = color;
}

void BoardCell::PlaceAt(int row, int column) {
  mRow = row;
  mColumn = column;
  engine::SceneObject* o = GetSceneObject();
  // Rows run downwards while y points up, hence the minus: row 2, column 3 lands at (240, -160).
  o->SetAnchoredPosition({column * CELLSIZE, -row * CELLSIZE});
  o->SetName("Block-" + std::to_string(row) + "-" + std::to_string(column));
}

void BoardCell::RestartLetGo() {
  if (mLetGoAnimation) mLetGoAnimation->Play(LetGoState, 0);
}

// Sets the layer to play one row of a sheet 6 tiles wide and 7 high, the row being chosen by
// mColorIndex, so it must run before ClearFace. The object is off while the settings change.
void BoardCell::PrepareSheet(engine::ParticleSystem* layer) {
  if (!layer) return;
  engine::SceneObject* o = layer->GetSceneObject();
  o->SetActive(false);
  auto& sheet = layer->textureSheetAnimation;
  sheet.enabled = true;
  sheet.numTilesX = 6;
  sheet.numTilesY = 7;
  sheet.mode = engine::ParticleSheetMode::Grid;
  sheet.timeMode = engine::ParticleSheetTimeMode::Lifetime;
  sheet.animation = engine::ParticleSheetAnimation::SingleRow;
  sheet.rowMode = engine::ParticleSheetRowMode::Custom;
  sheet.rowIndex = ConfigConst::ParticleRow(mColorIndex);
  o->SetActive(true);
}

void BoardCell::PrepareBomb() {
  PrepareSheet(mBlockBomb);
  if (mBlockBomb_Smoke && mColorIndex != -1)
    mBlockBomb_Smoke->main.startColor = ConfigConst::COLOR_INDEX[mColorIndex];
  if (mBlockBomb) mBlockBomb->Restart();
}

void BoardCell::ClearFace() {
  mColorIndex = -1;
  recoloured_ = false;
  HideIfShown(mLineMark);
  SetFace(kWhiteClear);
}

}  // namespace tess
