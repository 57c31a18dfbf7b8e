#pragma once
#include <cstdint>
#include <string>

namespace engine::testing {

inline void PutLe(std::string& s, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A mono 8-bit PCM WAV of `seconds` at 8000 Hz.
inline std::string Wav(double seconds) {
  const uint32_t rate = 8000, samples = static_cast<uint32_t>(seconds * rate);
  std::string s = "RIFF";
  PutLe(s, 36 + samples, 4);
  s += "WAVEfmt ";
  PutLe(s, 16, 4);
  PutLe(s, 1, 2);     // PCM
  PutLe(s, 1, 2);     // mono
  PutLe(s, rate, 4);
  PutLe(s, rate, 4);  // byte rate
  PutLe(s, 1, 2);
  PutLe(s, 8, 2);
  s += "data";
  PutLe(s, samples, 4);
  s.append(samples, '\x80');
  return s;
}

inline std::string OggPage(uint64_t granule, const std::string& packet) {
  std::string s = "OggS";
  s.push_back(0);
  s.push_back(0);
  PutLe(s, granule, 8);
  PutLe(s, 1, 4);  // serial
  PutLe(s, 0, 4);  // sequence
  PutLe(s, 0, 4);  // checksum, not read
  s.push_back(1);
  s.push_back(static_cast<char>(packet.size()));
  return s + packet;
}

// An Ogg Vorbis stream whose headers say `seconds` at 44100 Hz (no real audio).
inline std::string Ogg(double seconds) {
  std::string id("\x01vorbis", 7);
  PutLe(id, 0, 4);      // version
  id.push_back(2);      // channels
  PutLe(id, 44100, 4);  // rate
  id.append(14, '\0');
  return OggPage(0, id) + OggPage(0, "comment") + OggPage(static_cast<uint64_t>(seconds * 44100), "audio");
}

// An MP3 of 128 kbit/s frames filling `seconds`, behind an ID3 tag of 20 bytes.
inline std::string Mp3(double seconds) {
  std::string s("ID3\x03\x00\x00\x00\x00\x00\x14", 10);
  s.append(20, '\0');
  const size_t body = static_cast<size_t>(seconds * 128000 / 8);
  std::string frames("\xff\xfb\x90\x64", 4);
  frames.resize(body, '\0');
  return s + frames;
}

}  // namespace engine::testing
