#pragma once
#include <functional>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/speaker/Speaker.h"
#include "core/config/ConfigConst.h"
#include "core/control/UIControl.h"
#include "core/game/BlockContainer.h"
#include "core/game/Board.h"
#include "core/game/BoardCell.h"
#include "core/game/GameTemplates.h"
#include "core/game/NewBlock.h"
#include "core/game/Player.h"
#include "core/game/PropManager.h"
#include "core/game/UIGame.h"
#include "engine/camera/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/framework/UIFloatDialog.h"
#include "tests/core/GameSceneParts.h"
#include "tests/core/SimVideo.h"
#include "tests/core/UIGameSpy.h"
#include "tests/support/SpeakerPlays.h"
#include "tests/support/TestDataFolder.h"

namespace tess::testing {

// A headless app as the start-up leaves it: main camera, canvas with its scaler, the game screen
// from its template, prepared and shown, and an app controller that opens plain stand-in dialogs
// ("UIPause", "UIOneMoreChance", "UIContinue") so a test sees which one opened and when.
class ScreenRig : public GameCanvas {
 public:
  using CT = ConfigConst::CONTAINER_TYPE;
  static constexpr double kDt = 1.0 / 60;

  // `beforeStart` runs on the bare engine first (a test installs its own store there).
  ScreenRig(const std::string& dataDir, int width = 1080, int height = 1920,
            const std::function<void(engine::Engine&)>& beforeStart = {})
      : e(Config(dataDir, width, height)) {
    ShapeSimAds(e, AdFill::None);
    if (beforeStart) beforeStart(e);
    RegisterGameScreenSpy(e);
    RegisterGameTemplates(e);
    for (const char* name : {"UIPause", "UIOneMoreChance", "UIContinue"}) RegisterStandInDialog(e, name);
    camera = e.GetScene().CreateObject("Main Camera")->AddComponent<engine::Camera>();
    camera->isMain = true;
    static_cast<GameCanvas&>(*this) = MakeGameCanvas(e);
    // A controller with no screens of its own: it only becomes the current one and opens dialogs.
    control = AddController(e, *this);
    e.StepFrames(UIControl::STEPCOUNT + 1);
    spy = static_cast<UIGameSpy*>(game);
    control->uiGame = game;
    control->HandDialogActionsToGame();
    game->InitWidgets();
    game->Show(true);
    e.StepFrames(2);
    // A fresh data folder is a first play, which opens the tutorial; the rig plays the first
    // ordinary game, so it ends the tutorial at once, as its last board ends it.
    if (game->isTutorial) game->NextAnimation(false, false, {});
  }

  static std::string DataDir(bool fresh = true) { return test_support::TestDataFolder("core-game", fresh); }

  // --- arranging a position
  // '#' a square, '*' a square with a star, anything else free; colour index `color`.
  void SetBoard(std::initializer_list<std::string_view> rows, int color = 7) {
    board->StartNewGame();
    int r = 0;
    for (std::string_view row : rows) {
      for (int c = 0; c < 8 && c < static_cast<int>(row.size()); ++c)
        if (row[c] == '#' || row[c] == '*') board->SetSquare(r, c, true, color, row[c] == '*');
      ++r;
    }
  }
  // The tray holds exactly these shapes (-1 leaves a slot empty), at rest.
  void SetTray(std::vector<int> types, std::vector<bool> stars = {}) {
    player->DestoryBlockContainer();
    stars.resize(types.size(), false);
    player->StartNewGameFromData(types, stars, player->mCurrentBlockFloor);
    e.StepSeconds(0.4);  // the slide-in
  }
  BlockContainer* Piece(int slot) const {
    for (BlockContainer* c : player->GetBlockContainerList())
      if (c->GetSceneObject()->Parent() == player->mBlockContainerParents[slot]) return c;
    return nullptr;
  }

  // --- the finger, in screen pixels
  engine::Vec2 ScreenOf(engine::Vec3 world) const {
    const engine::Vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  engine::Vec2 SlotPoint(int slot) const { return ScreenOf(player->mBlockContainerParents[slot]->Position()); }
  void Press(engine::Vec2 at) { e.GetInput().PointerDown(at), e.Frame(kDt); }
  void Move(engine::Vec2 at) { e.GetInput().PointerMove(at), e.Frame(kDt); }
  void Release(engine::Vec2 at) { e.GetInput().PointerUp(at), e.Frame(kDt); }
  // Presses the piece in `slot`, drags it in drag mode and stops with its first square over cell
  // (row, column) (any cell, on the board or not, when `row` is out of range: the finger ends on
  // `offBoard`); answers the finger's last position, still held.
  engine::Vec2 DragTo(int slot, int row, int column, engine::Vec2 offBoard = {540, 1700}) {
    const engine::Vec2 start = SlotPoint(slot);
    Press(start);
    Move({start.x + 100, start.y + 200});  // far enough to be a drag also with rotation on
    e.StepFrames(10);                      // the drag scale (0.1 s) ends
    BlockContainer* piece = Piece(slot);
    engine::Vec2 to = offBoard;
    if (row >= 0 && row < 8 && piece && piece->firstBlock) {
      const engine::Vec3 offset = piece->firstBlock->GetSceneObject()->Position() - piece->GetSceneObject()->Position();
      const engine::Vec3 cell = board->GetPosition(row, column);
      to = ScreenOf({cell.x - offset.x, cell.y - offset.y - BlockContainer::LIFT, 0});
    }
    Move(to);
    return to;
  }
  void Drop(int slot, int row, int column) { Release(DragTo(slot, row, column)); }

  // --- reading
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const auto& row : board->allBoardCellList) {
      std::string s;
      for (const BoardCell* cell : row) s += cell->mHasBlock ? (cell->mHasStar ? '*' : '#') : '.';
      rows.push_back(s);
    }
    return rows;
  }
  bool Open(const engine::Ref<UIFloatDialog>& dialog) const { return dialog && dialog->GetDialogActiveSelf(); }
  int Sounds(const std::string& effect) { return test_support::SpeakerPlays(e, effect); }

  engine::Engine e;
  engine::Camera* camera = nullptr;
  UIControl* control = nullptr;
  UIGameSpy* spy = nullptr;  // the game screen, with its record of calls

 private:
  static engine::EngineConfig Config(const std::string& dataDir, int width, int height) {
    engine::EngineConfig config;
    config.dataDir = dataDir;
    config.screenWidth = width;
    config.screenHeight = height;
    return config;
  }
};

// One rig per test, in its own data folder.
class ScreenTest : public ::testing::Test {
 protected:
  using CT = ConfigConst::CONTAINER_TYPE;
  static constexpr int I(CT t) { return static_cast<int>(t); }
  ScreenTest() : rig(std::make_unique<ScreenRig>(ScreenRig::DataDir())) {}
  // The app quits and starts again on the same data folder.
  void Relaunch() {
    const std::string dir = ScreenRig::DataDir(false);
    rig.reset();
    rig = std::make_unique<ScreenRig>(dir);
  }
  std::unique_ptr<ScreenRig> rig;
};

}  // namespace tess::testing
