// tessarine-events [--data-dir DIR] [--json]: prints the analytics event log that the game keeps
// in its data folder (the player's own unless DIR is given), oldest first, as a table or as JSON
// lines. It only reads: a running game may keep logging meanwhile. Exit 0 when the log was read,
// 1 when there is none or it cannot be read, 2 on a wrong command line.
#include <iostream>
#include <string>

#include "engine/platform/DataFolder.h"
#include "engine/runtime/Engine.h"
#include "tools/events/EventLogPrint.h"

int main(int argc, char** argv) {
  std::string folder;
  tools::EventLogFormat format = tools::EventLogFormat::Table;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--json") {
      format = tools::EventLogFormat::JsonLines;
    } else if (arg == "--data-dir" && i + 1 < argc) {
      folder = argv[++i];
    } else {
      std::cerr << "usage: tessarine-events [--data-dir DIR] [--json]\n";
      return 2;
    }
  }
  if (folder.empty()) folder = engine::PlayerDataFolder(engine::EngineConfig{});
  return tools::PrintEventLog(folder, format, std::cout, std::cerr);
}
