// The headless driver: the whole app on the headless backends (no window, null audio), stepped
// by a script or played by a bot. docs/headless.md describes the protocol.
#include <iostream>
#include <string>
#include <vector>

#include "app/headless/HeadlessApp.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return app::RunHeadless(args, std::cout, std::cerr);
}
