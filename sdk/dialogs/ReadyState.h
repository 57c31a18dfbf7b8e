#pragma once

namespace KV {

// The steps of a KVDialog's opening and closing.
enum class ReadyState {
  IDLE = 0,
  READY = 1,
  OPEN_ANIM_START = 2,
  OPEN_ANIM_PLAYING = 3,
  OPEN_ANIM_COMPLETE = 4,
  WILL_CLOSE = 5,
  CLOSE_ANIM_START = 6,
  CLOSE_ANIM_PLAYING = 7,
  CLOSE_ANIM_COMPLETE = 8,
  HIDDEN = 9,
};

const char* ReadyStateName(ReadyState state);

}  // namespace KV
