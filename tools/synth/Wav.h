#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tess::synth {

// 16-bit PCM, interleaved when there is more than one channel.
struct Pcm {
  int rate = 44100;
  int channels = 1;
  std::vector<int16_t> samples;

  double Seconds() const { return channels > 0 && rate > 0 ? double(samples.size()) / channels / rate : 0; }
};

// The canonical 44-byte RIFF/WAVE header followed by little-endian samples.
std::vector<uint8_t> EncodeWav(const Pcm& pcm);
// Reads what EncodeWav writes (and any plain 16-bit PCM WAV); none for anything else.
std::optional<Pcm> DecodeWav(const std::vector<uint8_t>& bytes);

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
std::optional<std::vector<uint8_t>> ReadFile(const std::string& path);

}  // namespace tess::synth
