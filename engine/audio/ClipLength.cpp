/*
 * The leading bytes pick the parser: RIFF/WAVE, then OggS, and anything else is scanned for an MP3
 * frame, since an MP3 need not begin with a signature. Each parser checks that a field lies inside
 * the data before reading it, and answers 0 when it finds nothing to time by.
 */
#include "engine/audio/ClipLength.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// The caller checks that four bytes are there. Going through uint8_t stops a signed char from
// spreading its sign bit: 44 AC 00 00 reads as 44100.
uint32_t Le32(const std::string& s, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(s[at])) | static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24;
}

uint64_t Le64(const std::string& s, size_t at) {
  return static_cast<uint64_t>(Le32(s, at)) | static_cast<uint64_t>(Le32(s, at + 4)) << 32;
}

bool At(const std::string& s, size_t at, const char* tag) {
  const size_t n = std::strlen(tag);
  return at + n <= s.size() && s.compare(at, n, tag) == 0;
}

float WavLength(const std::string& s) {
  uint32_t byteRate = 0;
  // Chunks start after "RIFF", the size and "WAVE". Each has a four-byte tag, a four-byte size and
  // its body.
  size_t at = 12;
  while (at + 8 <= s.size()) {
    const uint32_t size = Le32(s, at + 4);
    if (At(s, at, "fmt ") && at + 20 <= s.size()) byteRate = Le32(s, at + 16);
    if (At(s, at, "data")) {
      // The rate comes from "fmt ", so a data chunk met before it cannot be timed.
      if (byteRate == 0) return 0;
      // A truncated file plays what it holds.
      const uint64_t held = s.size() - (at + 8);
      return static_cast<float>(static_cast<double>(size < held ? size : held) / byteRate);
    }
    // Chunk bodies are padded to an even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
    at += 8 + static_cast<size_t>(size) + (size & 1);
  }
  return 0;
}

float OggLength(const std::string& s) {
  // The identification header follows the first page's segment table: 0x01 "vorbis", version,
  // channels, then the sample rate.
  if (s.size() < 27) return 0;
  // Byte 26 counts the segments, one table byte each. With one segment the packet starts at 28 and
  // the sample rate at 40.
  const size_t packet = 27 + static_cast<uint8_t>(s[26]);
  if (!At(s, packet, "\x01vorbis") || packet + 16 > s.size()) return 0;
  const uint32_t rate = Le32(s, packet + 12);
  if (rate == 0) return 0;
  // The last page's granule position counts the samples of the whole stream.
  const size_t last = s.rfind("OggS");
  // The search always finds a page, as the caller matched "OggS" at the start. The position takes
  // 8 bytes from offset 6; 96000 samples at 48000 Hz give 2 seconds.
  if (last + 14 > s.size()) return 0;
  return static_cast<float>(static_cast<double>(Le64(s, last + 6)) / rate);
}

float Mp3Length(const std::string& s) {
  size_t at = 0;
  if (At(s, 0, "ID3") && s.size() >= 10) {
    // The tag size holds 7 bits per byte: 0, 0, 2, 1 means 2 * 128 + 1 = 257, so the scan starts
    // at 267, past tag data that could look like a frame.
    at = 10 + ((static_cast<size_t>(s[6] & 0x7f) << 21) | (static_cast<size_t>(s[7] & 0x7f) << 14) |
               (static_cast<size_t>(s[8] & 0x7f) << 7) | static_cast<size_t>(s[9] & 0x7f));
  }
  static const int kBitratesV1L3[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
  static const int kBitratesV2L3[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
  for (; at + 4 <= s.size(); ++at) {
    const auto b1 = static_cast<uint8_t>(s[at]), b2 = static_cast<uint8_t>(s[at + 1]), b3 = static_cast<uint8_t>(s[at + 2]);
    if (b1 != 0xff || (b2 & 0xe0) != 0xe0) continue;
    const int version = (b2 >> 3) & 3, layer = (b2 >> 1) & 3;
    if (layer != 1 || version == 1) continue;  // layer III only; 1 is reserved
    const int kbps = (version == 3 ? kBitratesV1L3 : kBitratesV2L3)[b3 >> 4];
    // Indexes 0 and 15 give no usable rate, so the scan moves on.
    if (kbps == 0) continue;
    // At 128 kbps, 160000 remaining bytes give 10 seconds; with a varying bit rate this is an
    // estimate.
    return static_cast<float>(static_cast<double>(s.size() - at) * 8 / (kbps * 1000.0));
  }
  return 0;
}

}  // namespace

float ClipLengthFromHeaders(const std::string& bytes) {
  if (At(bytes, 0, "RIFF") && At(bytes, 8, "WAVE")) return WavLength(bytes);
  if (At(bytes, 0, "OggS")) return OggLength(bytes);
  return Mp3Length(bytes);
}

}  // namespace engine
