// The headless driver on a data folder that cannot be written, as a read-only folder is met on a
// device (no file can be made there, the journal's index cannot be mapped), through the store's
// fault-injecting file layer: the screenshot of the notice the game then shows is made with it
// (docs/shots/make.sh). Running as root, a folder's modes would not stop the store.
#include <iostream>
#include <string>
#include <vector>

#include "app/headless/HeadlessApp.h"
#include "tests/engine/prefs/FaultyVfs.h"

int main(int argc, char** argv) {
  test_support::FaultyVfs vfs;
  vfs.faults.nothingCreated = true;
  vfs.faults.sharedMemoryFails = true;
  std::vector<std::string> args(argv + 1, argv + argc);
  return app::RunHeadless(args, std::cout, std::cerr);
}
