#pragma once
#include <string_view>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/resources/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class CanvasScaler;
}

namespace tess {

class UIDialog;
class UIFloatDialog;
class UIGame;
class UILoadingScene;

// The component that starts the app and opens the game's dialogs. Creation fits the canvas to
// the screen shape and switches the music off; Start runs the start-up behind the loading bar,
// one step per frame:
//
//   step  action                                                        loading target after
//    0    frame rate 60; the controller becomes gUIControl                0
//    1    banner at the bottom; ad glue Init(canvas); the loading bar     10
//    2    -                                                               20
//    3    the block sprites ("Textures/Block")                            30
//    4    -                                                               40
//    5    the game screen's preparation (builds the board)                50
//    6    the widget pool                                                 60
//    7    the quest screen's preparation                                  70
//    8    the tutorial's set-up (its first board)                         80
//    9    -                                                               90
//   10    -                                                               100
//   11    statistics: one more app start; the routine ends                100
//
// The bar counts towards the target one percent per fixed step; at 100 it shows the game screen,
// and once that is shown the upgrade check runs and the banner is asked for.
class UIControl : public engine::Component {
 public:
  // The running engine's controller: none until step 0 and again once the controller is gone.
  struct Current {
    UIControl* Get() const;
    UIControl* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
  };
  static constexpr Current gUIControl{};

  static constexpr int STEPCOUNT = 12;
  static constexpr const char* BLOCKSPRITEFOLDER = "Textures/Block";
  static constexpr const char* kProgressNotSavedTitle = "Progress cannot be saved right now";

  // Width (0) up to the reference shape 1080 x 1920, height (1) on anything wider. Taken at
  // creation and again whenever the screen's size changes (a desktop window reports its size
  // only once it is open, and the player may resize it).
  void CheckCanvasScalerMatch();
  // The first sprite of the block set with that exact name, or none.
  engine::SpritePtr GetSprite(std::string_view spriteName) const;

  // --- dialogs: each opens once; a request while its dialog is open does nothing at all
  void ShowPause();
  void ShowOneMoreChance();
  void ShowContinue();
  // The prop guide for the row clearer (`isrow`) or the bomb; `finishCallback` runs once it closes.
  void ShowGuide(bool isrow, engine::Callback<> finishCallback);
  void ShowHowToplay();
  void ShowRate();
  void ShowVideoOpen();
  void ShowVideoUnavailable();
  // Opens the video tip and asks for a rewarded video; when the video pays, the tip closes at
  // once and `videoFinishedCallback` runs. Ignored while the tip is open.
  void ShowVideoToPay(engine::Callback<> videoFinishedCallback);
  // Shows the quest screen (a full screen, never created here); `closeCallback` runs after the
  // action its next close already had.
  void ShowQuest(engine::Callback<> closeCallback);

  // Gives uiGame the actions that open its next dialogs (the screen never reaches up to the
  // controller). Runs at creation and when the game screen is prepared.
  void HandDialogActionsToGame();

  // --- scene references, set by the scene before the controller is activated
  engine::SceneObject* canvas = nullptr;
  engine::CanvasScaler* canvasScaler = nullptr;
  engine::Ref<UILoadingScene> uiLoadingScene;
  engine::Ref<UIGame> uiGame;
  engine::Ref<UIDialog> uiQuest;

  // --- the open instance of each floating dialog, or none
  engine::Ref<UIFloatDialog> uiPause;
  engine::Ref<UIFloatDialog> uiOneMoreChance;
  engine::Ref<UIFloatDialog> uiContinue;
  engine::Ref<UIFloatDialog> uiGuide;
  engine::Ref<UIFloatDialog> uiTipGuide;
  engine::Ref<UIFloatDialog> uiRate;
  engine::Ref<UIFloatDialog> uiVideoOpen;
  engine::Ref<UIFloatDialog> uiVideoUnavailable;

  std::vector<engine::SpritePtr> mBlockSprite;
  int mLoadingProgress = 0;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int fittedWidth_ = -1, fittedHeight_ = -1;  // the screen the canvas match was taken for

  engine::Routine StartUp();
  void RunStep(int step);
  void BecomeCurrent();
  void StartLoadingBar();
  void OnLoadingComplete();
  void AfterGameScreenShown();
  void TellWhenProgressCannotBeSaved();
  // Creates the dialog from its template under the canvas and shows it, unless one is held;
  // answers whether it opened one now.
  bool Open(engine::Ref<UIFloatDialog>& held, const char* templateName);
};

}  // namespace tess
