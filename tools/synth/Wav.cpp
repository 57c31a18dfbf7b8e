/*
 * Converts Pcm to the bytes of a WAV file and back, and moves byte vectors to and from disk.
 * Numbers are built and split a byte at a time, low byte first, so the result doesn't depend on
 * the machine's byte order. Encoding and disk access are separate steps: EncodeWav's bytes go to
 * WriteFile, and ReadFile's bytes go to DecodeWav.
 */
#include "tools/synth/Wav.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace tess::synth {
namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v & 0xFF));
  out.push_back(uint8_t((v >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Byte by byte: g++ 12 at -O3 warns falsely about a four-byte range insert here.
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

// The Get helpers and IsTag don't check bounds; DecodeWav tests the length before it calls them.
uint32_t Get16(const std::vector<uint8_t>& in, size_t at) { return uint32_t(in[at]) | uint32_t(in[at + 1]) << 8; }
uint32_t Get32(const std::vector<uint8_t>& in, size_t at) { return Get16(in, at) | Get16(in, at + 2) << 16; }
bool IsTag(const std::vector<uint8_t>& in, size_t at, const char* tag) { return std::memcmp(&in[at], tag, 4) == 0; }

}  // namespace

std::vector<uint8_t> EncodeWav(const Pcm& pcm) {
  const uint32_t dataBytes = uint32_t(pcm.samples.size() * 2);
  const uint32_t blockAlign = uint32_t(pcm.channels * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // RIFF counts what follows its own first 8 bytes: one mono sample makes dataBytes 2, so 38 here
  // and 46 bytes in all.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, uint32_t(pcm.channels));
  Put32(out, uint32_t(pcm.rate));
  Put32(out, uint32_t(pcm.rate) * blockAlign);
  Put16(out, blockAlign);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (int16_t s : pcm.samples) Put16(out, uint16_t(s));
  return out;
}

std::optional<Pcm> DecodeWav(const std::vector<uint8_t>& in) {
  if (in.size() < 12 || !IsTag(in, 0, "RIFF") || !IsTag(in, 8, "WAVE")) return std::nullopt;
  Pcm pcm;
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= in.size()) {
    const uint32_t size = Get32(in, at + 4);
    const size_t body = at + 8;
    // The loop condition keeps body within the input, so this subtraction can't wrap below zero.
    if (size > in.size() - body) return std::nullopt;
    if (IsTag(in, at, "fmt ")) {
      if (size < 16 || Get16(in, body) != 1 || Get16(in, body + 14) != 16) return std::nullopt;
      pcm.channels = int(Get16(in, body + 2));
      pcm.rate = int(Get32(in, body + 4));
      haveFormat = pcm.channels > 0 && pcm.rate > 0;
    } else if (IsTag(in, at, "data")) {
      if (!haveFormat) return std::nullopt;
      pcm.samples.resize(size / 2);
      for (size_t i = 0; i < pcm.samples.size(); ++i) pcm.samples[i] = int16_t(Get16(in, body + 2 * i));
      return pcm;
    }
    // Chunks start on even offsets: a 5-byte body is followed by a pad byte, so 6 bytes are
    // skipped.
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // A failed open leaves the stream in a failed state, so the write does nothing and this gives
  // false.
  return bool(out);
}

std::optional<std::vector<uint8_t>> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tess::synth
