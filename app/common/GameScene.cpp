#include "app/common/GameScene.h"

#include <string>

#include "core/control/UIControl.h"
#include "core/game/Board.h"
#include "core/game/BoardTemplates.h"
#include "core/game/Player.h"
#include "core/game/PropManager.h"
#include "core/game/UIGame.h"
#include "engine/camera/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UILoadingScene.h"
#include "ui/continue/ContinueTemplates.h"

namespace app {

namespace {

using engine::Color;
using engine::SceneObject;

constexpr float kTrayY = -620;
constexpr float kSlotSpacing = 330;
constexpr float kBoardY = 60;

void Stretch(SceneObject* o) {
  o->Rt().anchorMin = {0, 0};
  o->Rt().anchorMax = {1, 1};
  o->SetSizeDelta({0, 0});
}

engine::Image* AddImage(engine::Engine& e, SceneObject* parent, const char* name, const char* sprite,
                        engine::Vec2 size, engine::Vec2 position) {
  SceneObject* o = e.GetScene().CreateRectObject(name, parent);
  o->SetSizeDelta(size);
  o->SetAnchoredPosition(position);
  auto* image = o->AddComponent<engine::Image>();
  image->raycastTarget = false;
  if (sprite) image->sprite = e.GetResources().LoadSprite(sprite);
  return image;
}

// The game screen as far as its parts exist: the board, the tray with its three slots and the
// two prop stocks, wired to each other. The screen's own template takes over once registered.
SceneObject* BuildPlainGameScreen(engine::Engine& e, SceneObject* canvas) {
  SceneObject* screen = e.GetScene().CreateRectObject("UIGame", canvas);
  Stretch(screen);
  Stretch(AddImage(e, screen, "Background", "Textures/Game/background", {0, 0}, {0, 0})->GetSceneObject());
  auto* game = screen->AddComponent<tess::UIGame>();

  SceneObject* boardObject = e.GetTemplates().Instantiate(e, "Board", screen);
  auto* board = boardObject ? boardObject->GetComponent<tess::Board>() : nullptr;
  if (board) {
    boardObject->SetAnchoredPosition({0, kBoardY});
    board->mUIGame = game;
    game->mBoard = board;
  }

  SceneObject* tray = e.GetScene().CreateRectObject("Tray", screen);
  tray->SetSizeDelta({1080, 360});
  tray->SetAnchoredPosition({0, kTrayY});
  auto* player = tray->AddComponent<tess::Player>();
  for (int i = 0; i < tess::Player::SLOTCOUNT; ++i) {
    SceneObject* slot = e.GetScene().CreateRectObject("Slot" + std::to_string(i), tray);
    slot->SetSizeDelta({300, 300});
    slot->SetAnchoredPosition({(i - 1) * kSlotSpacing, 0});
    player->mBlockContainerParents[i] = slot;
  }
  player->mUIGame = game;
  game->mPlayer = player;
  game->mPropRow = screen->AddComponent<tess::PropManager>();
  game->mPropBomb = screen->AddComponent<tess::PropManager>();
  return screen;
}

// The loading screen over everything: logo, bar frame, the filling bar and its percentage.
SceneObject* BuildPlainLoadingScreen(engine::Engine& e, SceneObject* canvas) {
  SceneObject* root = e.GetScene().CreateRectObject("UILoadingScene", canvas);
  Stretch(root);
  auto* backdrop = root->AddComponent<engine::Image>();
  backdrop->color = Color::FromBytes(14, 20, 44);
  auto* loading = root->AddComponent<tess::UILoadingScene>();
  AddImage(e, root, "Logo", "Textures/Loading/logo", {512, 512}, {0, 260});
  AddImage(e, root, "BarFrame", "Textures/Loading/bar_frame", {820, 72}, {0, -300});
  engine::Image* fill = AddImage(e, root, "BarFill", "Textures/Loading/bar_fill", {796, 48}, {0, -300});
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Horizontal;
  fill->fillOrigin = engine::Image::Left;
  fill->SetFillAmount(0);
  loading->mImageProcess = fill;
  SceneObject* label = e.GetScene().CreateRectObject("Progress", root);
  label->SetSizeDelta({400, 80});
  label->SetAnchoredPosition({0, -390});
  auto* text = label->AddComponent<engine::Text>();
  text->text = "0%";
  text->fontSize = 44;
  text->color = Color::FromBytes(220, 228, 255);
  loading->uiLoadingProgress = text;
  return root;
}

}  // namespace

SceneObject* BuildGameScreen(engine::Engine& e, SceneObject* canvas) {
  if (e.GetTemplates().Has("UIGame")) return e.GetTemplates().Instantiate(e, "UIGame", canvas);
  return BuildPlainGameScreen(e, canvas);
}

SceneObject* BuildLoadingScreen(engine::Engine& e, SceneObject* canvas) {
  if (e.GetTemplates().Has("UILoadingScene")) return e.GetTemplates().Instantiate(e, "UILoadingScene", canvas);
  return BuildPlainLoadingScreen(e, canvas);
}

void LoadGameScene(engine::Engine& e) {
  tess::RegisterBoardTemplates(e);
  tess::RegisterContinueTemplates(e.GetTemplates());

  auto* camera = e.GetScene().CreateObject("Main Camera")->AddComponent<engine::Camera>();
  camera->isMain = true;
  camera->backgroundColor = Color::FromBytes(14, 20, 44);
  SceneObject* canvas = e.GetScene().CreateRectObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto* scaler = canvas->AddComponent<engine::CanvasScaler>();

  SceneObject* gameScreen = BuildGameScreen(e, canvas);
  SceneObject* loadingScreen = BuildLoadingScreen(e, canvas);

  // Inactive until its references are set, so its creation step sees them.
  SceneObject* controlObject = e.GetScene().CreateObject("UIControl", canvas);
  controlObject->SetActive(false);
  auto* control = controlObject->AddComponent<tess::UIControl>();
  control->canvas = canvas;
  control->canvasScaler = scaler;
  control->uiGame = gameScreen ? gameScreen->GetComponent<tess::UIGame>() : nullptr;
  control->uiLoadingScene = loadingScreen ? loadingScreen->GetComponent<tess::UILoadingScene>() : nullptr;
  controlObject->SetActive(true);
}

}  // namespace app
