// The headless runner: the engine on its headless backends, stepped at 60 frames per second.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/runtime/Engine.h"

int main(int argc, char** argv) {
  int frames = 60;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--frames") == 0) frames = std::atoi(argv[i + 1]);
  engine::Engine e;
  e.StepFrames(frames);
  std::printf("tessarine-headless: ran %d frames (t = %.3f s); the game window is not built yet\n",
              frames, e.GetClock().Time());
  return 0;
}
