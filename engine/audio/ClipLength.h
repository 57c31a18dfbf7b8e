#pragma once
#include <string>

namespace engine {

// The length in seconds of a WAV, Ogg Vorbis or MP3 file from its headers (an MP3 is timed from
// its first frame's bit rate), or 0 when the file does not say.
float ClipLengthFromHeaders(const std::string& bytes);

}  // namespace engine
