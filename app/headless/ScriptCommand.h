#pragma once
#include <string>
#include <vector>

namespace app {

// One line of a driver script. Positions are reference-screen units (1080 x 1920, origin
// top-left, y down); they are mapped to the engine's pixels only when the command runs.
struct ScriptCommand {
  enum class Kind { Frames, Seconds, Press, Move, Release, Drag, Tap, Back, PauseApp, ResumeApp, State, Shot, VideoPaid, Open, Message, Prop, Aim, Ads, Inspector, AdClose };

  Kind kind = Kind::Frames;
  int line = 0;         // 1-based line of the script, for messages
  int count = 0;        // frames
  double seconds = 0;   // seconds
  float x = 0, y = 0;   // press, move, release
  int slot = 0, row = 0, column = 0;  // drag; aim: row and column
  std::string text;     // tap: the button's name or path; shot: the PNG file; open: the template;
                        // message: "TITLE | CONTENT"; prop: "row" or "bomb"
};

using Script = std::vector<ScriptCommand>;

}  // namespace app
