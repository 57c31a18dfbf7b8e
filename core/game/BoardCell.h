#pragma once
#include "engine/base/Callback.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Animator;
class ParticleSystem;
}  // namespace engine

namespace tess {

class NewBlock;

// One of the 64 board squares. A cell is empty (no block, colour -1), previewed (isFilled: a
// dragged square shown at half alpha), settled (mHasBlock), recoloured (settled and shown in a
// dropping piece's colour while its line would clear), cleared (flags false at once, the face
// still shown until its break effect runs), greyed (after game over) or, in the tutorial, closed
// (isTutorialFilled). The "BoardCell" template wires the scene fields.
class BoardCell : public engine::Component {
 public:
  // Tutorial cell kinds, as the tutorial boards list them.
  enum BOARD_TYPE { EmptyType = 0, HasBlockType = 1, HasStarType = 2, FilledType = 3, TipType = 4 };

  static constexpr float CELLSIZE = 80;
  static constexpr const char* GrayState = "Gray";
  static constexpr const char* LetGoState = "LetGo";
  static constexpr const char* CLOSEDSPRITE = "Textures/Board/cell_closed";

  // The "BoardCell" template under `parent`, local position zero, scale one.
  static BoardCell* Create(engine::SceneObject* parent);

  void Init(int row, int column, bool hasBlock, int colorIndex, bool hasStar);
  void InitTutrial(int row, int column, int boardType, int colorIndex);

  // --- previews while a piece is dragged
  void ShowShadow(const NewBlock& block);
  void HideShadow();
  void ShowBlock();
  void ShowCheckRemoveColor(int containerType);
  void RecoverRemoveTemp();

  // --- markers
  void ShowHint();
  void HideHint();
  void ShowPropHint();
  void HidePropHint();
  void ShowGuide();
  void HideGuide();

  // --- effects
  void DeadEffect();
  void BombEffect();
  void Shake(engine::Callback<> finishCallback = {});
  void ActiveGrayState();

  // --- scene fields
  engine::Image* mFace = nullptr;
  engine::SceneObject* mHint = nullptr;
  engine::SceneObject* mGuide = nullptr;
  engine::SceneObject* mPropHint = nullptr;
  // Over a square of a line the held piece would clear: a cue besides the preview's colour,
  // which a player who cannot tell red from green would miss where two colours are close.
  engine::SceneObject* mLineMark = nullptr;
  engine::Animator* mGrayAnimation = nullptr;
  engine::Animator* mLetGoAnimation = nullptr;
  engine::ParticleSystem* mBlockCrash_Star = nullptr;
  engine::ParticleSystem* mBlockCrash_Flash = nullptr;
  engine::ParticleSystem* mBlockCrash_Falldown = nullptr;
  engine::ParticleSystem* mBlockBomb = nullptr;
  engine::ParticleSystem* mBlockBomb_Smoke = nullptr;

  // --- state
  engine::SpritePtr mSprite;
  int mRow = 0;
  int mColumn = 0;
  int mColorIndex = -1;
  int mColorIndexTemp = -1;
  bool mHasStar = false;
  bool mHasBlock = false;
  bool isFilled = false;
  bool isTutorialFilled = false;

 private:
  bool recoloured_ = false;  // the line preview shows this square in another colour

  void ResetLook(int row, int column, int colorIndex);
  void ShowSquare();
  void SetFaceSprite(int colorIndex, bool star);
  void SetFace(engine::Color color);
  void PlaceAt(int row, int column);
  void RestartLetGo();
  void PrepareSheet(engine::ParticleSystem* layer);
  void PrepareBomb();
  void ClearFace();
};

}  // namespace tess
