#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// The one entry point of a fuzz target: libFuzzer calls it with each input it makes, and the
// debug build's replay program (ReplayMain.cpp) with each file of the target's corpus.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Aborts with `what` when a property every input must keep is broken: libFuzzer keeps the
// input, and the replay fails on it.
void Require(bool holds, const char* what);

// Silences the engine's log once per process: a target reads millions of bad inputs, each of
// which writes its line, and printing them would be most of the run.
void QuietLog();

}  // namespace fuzz
