#pragma once
#include <string>
#include <string_view>

#include "app/headless/ScriptCommand.h"

namespace app {

// Reads a driver script: one command a line, blank lines and '#' comments ignored (a '#' after
// a command starts a comment too). The first bad line stops the parse with its line number.
//
//   frames N            N >= 0 frames of 1/60 s
//   seconds S           frames of 1/60 s until S >= 0 seconds have passed
//   press X Y           pointer down / move / up at a reference-screen position
//   move X Y
//   release X Y
//   drag SLOT ROW COL   drag the piece of tray slot 0..2 so its first square lies over the cell
//   tap NAME            click the active button whose object name or path is NAME
//   back                the back key
//   pause-app           the app goes to the background / comes back
//   resume-app
//   state               print the game's state as one JSON line
//   shot FILE.png       render the current frame off-screen and save it
struct ScriptParseResult {
  Script commands;
  int errorLine = 0;  // 0 when the whole script is good
  std::string error;  // "line 3: frames: expected a whole number >= 0, got 'x'"
  bool Ok() const { return errorLine == 0; }
};

ScriptParseResult ParseScript(std::string_view text);

}  // namespace app
