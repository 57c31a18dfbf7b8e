/*
 * Registers the templates, then builds the camera and a canvas holding the game, quest and loading
 * screens, and last a controller wired to them. The order matters: the two Instantiate calls find
 * their templates by name, so registration comes first, and the controller can only be given
 * screens that already exist. Activating the controller is the final step, since from then on it
 * may use those references.
 */
#include "app/common/GameScene.h"

#include "core/control/UIControl.h"
#include "core/game/GameTemplates.h"
#include "core/game/UIGame.h"
#include "engine/camera/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/UILoadingScene.h"
#include "ui/layout/Layout.h"
#include "core/dialogs/ContinueTemplates.h"
#include "core/dialogs/UIGuideTemplate.h"
#include "core/dialogs/UIQuestTemplate.h"
#include "core/dialogs/UITipRateTemplate.h"
#include "audio/pool/AudioSourcePool.h"
#include "sdk/dialogs/KVDialogTemplates.h"
#include "sdk/promo/SelfAdTemplates.h"
#include "ui/framework/UIButton.h"

namespace app {

namespace {

using engine::Color;
using engine::SceneObject;

// The loading screen over everything: logo, bar frame, the filling bar and its percentage.
SceneObject* BuildLoadingScreen(engine::Engine& e, SceneObject* canvas) {
  namespace L = tess::Layout;
  SceneObject* root = e.GetScene().CreateRectObject("UILoadingScene", canvas);
  L::Stretch(root);
  auto* backdrop = root->AddComponent<engine::Image>();
  backdrop->color = Color::FromBytes(14, 20, 44);
  auto* loading = root->AddComponent<tess::UILoadingScene>();
  L::Picture(e, "Logo", root, "Textures/Loading/logo", {512, 512}, {0, 260});
  L::Picture(e, "BarFrame", root, "Textures/Loading/bar_frame", {820, 72}, {0, -300});
  // Shares the frame's position and is 24 units smaller each way (820 - 796 and 72 - 48), which
  // leaves a 12-unit rim of the frame around a full bar.
  engine::Image* fill = L::Picture(e, "BarFill", root, "Textures/Loading/bar_fill", {796, 48}, {0, -300});
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Horizontal;
  fill->fillOrigin = engine::Image::Left;
  // Filled from the left, the bar starts empty to agree with the "0%" label; an amount of 0.5
  // would show the left 398 of its 796 units.
  fill->SetFillAmount(0);
  loading->mImageProcess = fill;
  engine::Text* text = L::Label(e, "Progress", root, "0%", 44, {400, 80}, {0, -390});
  text->color = Color::FromBytes(220, 228, 255);
  loading->uiLoadingProgress = text;
  return root;
}

}  // namespace

void LoadGameScene(engine::Engine& e) {
  tess::RegisterGameTemplates(e);
  tess::RegisterContinueTemplates(e.GetTemplates());
  tess::RegisterUITipRateTemplate(e.GetTemplates());
  tess::RegisterUIQuestTemplates(e.GetTemplates());
  tess::RegisterUIGuideTemplate(e.GetTemplates());
  // The SDK's dialogs click like the game's buttons.
  KV::RegisterKVDialogTemplates(e.GetTemplates(), [] {
    // The pool is looked up at each click rather than captured here, so it may be created later or
    // be absent; without one the click is silent.
    if (auto* pool = tess::AudioSourcePool::Instance()) pool->PlaySound(tess::UIButton::DEFAULT_AUDIO);
  });
  // Cross-promotion's dialogs, and its unit "own" for when the ad configuration names it.
  KV::RegisterSelfAd(e, [] {
    if (auto* pool = tess::AudioSourcePool::Instance()) pool->PlaySound(tess::UIButton::DEFAULT_AUDIO);
  });

  auto* camera = e.GetScene().CreateObject("Main Camera")->AddComponent<engine::Camera>();
  camera->isMain = true;
  camera->backgroundColor = Color::FromBytes(14, 20, 44);
  // RunDesktop finds this object by the name "Canvas" to attach the simulated ads and the ad
  // inspector, so a rename must be made there too.
  SceneObject* canvas = e.GetScene().CreateRectObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto* scaler = canvas->AddComponent<engine::CanvasScaler>();

  SceneObject* gameScreen = e.GetTemplates().Instantiate(e, "UIGame", canvas);
  // The quest screen lives in the scene from the start, hidden; the start-up prepares its rows.
  SceneObject* questScreen = e.GetTemplates().Instantiate(e, "UIQuest", canvas);
  SceneObject* loadingScreen = BuildLoadingScreen(e, canvas);

  // Inactive until its references are set, so its creation step sees them.
  SceneObject* controlObject = e.GetScene().CreateObject("UIControl", canvas);
  controlObject->SetActive(false);
  auto* control = controlObject->AddComponent<tess::UIControl>();
  control->canvas = canvas;
  control->canvasScaler = scaler;
  // A screen that could not be instantiated leaves a null reference here instead of being
  // dereferenced; the desktop's gameScreenShown check reports false while uiGame is null.
  control->uiGame = gameScreen ? gameScreen->GetComponent<tess::UIGame>() : nullptr;
  control->uiQuest = questScreen ? questScreen->GetComponent<tess::UIDialog>() : nullptr;
  control->uiLoadingScene = loadingScreen ? loadingScreen->GetComponent<tess::UILoadingScene>() : nullptr;
  controlObject->SetActive(true);
}

}  // namespace app
