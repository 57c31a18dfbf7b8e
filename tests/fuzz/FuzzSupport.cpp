/*
 * Gives fuzz targets a check that aborts on failure and a log switch-off run once by a static
 * initialiser.
 */
#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"
#include "tests/fuzz/FuzzInput.h"

namespace fuzz {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: broken: %s\n", what);
  std::abort();
}

void QuietLog() {
  static const bool once = [] {
    engine::Log::SetEnabled(false);
    return true;
  }();
  (void)once;
}

}  // namespace fuzz
