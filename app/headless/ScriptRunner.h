#pragma once
#include <iosfwd>
#include <string>

#include "app/headless/ScriptCommand.h"
#include "engine/base/Math.h"

namespace engine {
class Engine;
class SceneObject;
}

namespace app {

// Runs script commands on a live engine. Input goes in as the platform would give it (pointer
// down, moves, up, the back key, app pause), and every command that touches input steps the
// frames it needs; `state` prints one JSON line to `out`, problems go to `err`.
//
//   press / move / release    inject at the mapped position, then one frame
//   drag SLOT ROW COL         press on the slot, six frames of moves to the aim, release: 8 frames
//   tap NAME                  press and release on the button's centre: 2 frames
//   back                      the back key, then one frame
//   pause-app / resume-app    the platform's pause notice; no frame
//   open TEMPLATE             the dialog made from that template, shown over the top view: 1 frame
//   message TITLE | CONTENT   a message box with Cancel and Ok (a "\n" written in CONTENT breaks the line): 1 frame
class ScriptRunner {
 public:
  static constexpr int kDragMoveFrames = 6;
  static constexpr float kDragLift = 2.1f;  // world units a dragged piece floats over the finger

  ScriptRunner(engine::Engine& engine, std::ostream& out, std::ostream& err);

  // 0 when every command ran; 1 at the first command that could not (the message names its
  // line).
  int Run(const Script& script);
  // One command; false (with a message on `err`) when it could not run.
  bool Execute(const ScriptCommand& command);

  bool Drag(int slot, int row, int column);
  bool Tap(const std::string& name);
  bool Open(const std::string& templateName);
  bool Message(const std::string& text);
  bool VideoPaid();
  // Taps the prop's button as a finger would: the prop itself, or its video offer.
  bool Prop(const std::string& which);
  // Presses, moves and releases over board cell (row, column) while a prop is aimed.
  bool Aim(int row, int column);
  bool ToggleInspector();
  bool CloseAd();
  void PrintState();
  bool Shot(const std::string& file);

  // Reference-screen units (1080 x 1920, top-left, y down) to the engine's pixels (bottom-left,
  // y up) on a screen of that size.
  static engine::Vec2 ToScreen(float x, float y, int screenWidth, int screenHeight);

 private:
  // A press and a release on the centre of `object`, through the event system.
  bool PressAndRelease(engine::SceneObject* object);
  bool ExecuteNow(const ScriptCommand& command);
  bool Fail(const std::string& message);
  void Frame();

  engine::Engine& engine_;
  std::ostream& out_;
  std::ostream& err_;
  int line_ = 0;
};

}  // namespace app
