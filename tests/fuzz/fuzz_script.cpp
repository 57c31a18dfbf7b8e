// The headless driver's script (a file named on its command line): parsed whole, or stopped at
// the first bad line with that line's number and a reason.
#include "app/headless/ScriptParser.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const app::ScriptParseResult result = app::ParseScript(fuzz::Text(data, size));
  fuzz::Require(result.Ok() == result.error.empty(), "a stopped parse says why, a whole one does not");
  fuzz::Require(result.errorLine >= 0, "a line number is never negative");
  return 0;
}
