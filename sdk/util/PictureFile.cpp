/*
 * Decides from raw bytes whether a picture arrived whole, without decoding its pixels. CheckFile
 * loads a file under a size limit and passes the bytes to Check, which picks the PNG or JPEG test
 * by the leading bytes. The PNG test walks the chunks in order and verifies every checksum, while
 * the JPEG test looks only at the two ends. A refusal goes through Fail, which leaves ok false and
 * carries the reason.
 */
#include "sdk/util/PictureFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace KV {
namespace {

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

// Built once, on the first call. Entry n is what the byte n becomes after eight shift steps, so
// entry 128 is 0xEDB88320: seven plain shifts bring it to 1, and the eighth applies the
// polynomial.
const std::array<uint32_t, 256>& CrcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

uint32_t Crc32(std::string_view bytes) {
  const auto& table = CrcTable();
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// The caller must make sure that at + 3 lies inside the bytes. Without the unsigned char step a
// byte of 0x80 or more would be sign-extended and fill the higher bits. The bytes 00 00 00 0D give
// 13.
uint32_t BigEndian32(std::string_view bytes, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
         static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

PictureCheck Fail(std::string why) {
  PictureCheck result;
  result.why = std::move(why);
  return result;
}

PictureCheck CheckPng(std::string_view bytes) {
  PictureCheck result;
  size_t at = kPngSignature.size();
  bool sawHeader = false, sawData = false;
  while (true) {
    // 12 is the fixed cost of a chunk: length, type and checksum at 4 bytes each. The position
    // never passes the end, so the subtraction cannot wrap.
    if (bytes.size() - at < 12) return Fail("the PNG ends before its end chunk");
    const uint32_t length = BigEndian32(bytes, at);
    // Compares with what is left instead of adding to length, which could overflow for a huge
    // value. It also keeps the reads below in bounds: with 20 bytes left, a length of 8 is the
    // largest that passes.
    if (length > bytes.size() - at - 12) return Fail("a PNG chunk runs past the end of the file");
    const std::string_view type = bytes.substr(at + 4, 4);
    const std::string_view typeAndData = bytes.substr(at + 4, 4 + length);
    // The checksum covers the type and the data but not the length field.
    if (Crc32(typeAndData) != BigEndian32(bytes, at + 8 + length)) return Fail("a PNG chunk's checksum is wrong");
    const std::string_view data = bytes.substr(at + 8, length);
    if (!sawHeader) {
      if (type != "IHDR" || length != 13) return Fail("the PNG does not start with its header");
      // Clamped before the cast, because a value above the int range could turn negative. Anything
      // too large becomes 8193, which the range test still refuses.
      result.width = static_cast<int>(std::min<uint32_t>(BigEndian32(data, 0), PictureFile::kMaxSide + 1));
      result.height = static_cast<int>(std::min<uint32_t>(BigEndian32(data, 4), PictureFile::kMaxSide + 1));
      if (result.width < 1 || result.height < 1 || result.width > PictureFile::kMaxSide ||
          result.height > PictureFile::kMaxSide)
        return Fail("the PNG's size is out of range");
      sawHeader = true;
    }
    sawData = sawData || type == "IDAT";
    at += 12 + length;
    if (type == "IEND") break;
  }
  if (!sawData) return Fail("the PNG has no picture data");
  if (at != bytes.size()) return Fail("bytes follow the PNG's end chunk");
  result.ok = true;
  return result;
}

PictureCheck CheckJpeg(std::string_view bytes) {
  if (bytes.size() < 4 || bytes.substr(bytes.size() - 2) != std::string_view("\xFF\xD9", 2))
    return Fail("the JPEG ends before its end marker");
  PictureCheck result;
  result.ok = true;
  return result;
}

}  // namespace

PictureCheck PictureFile::Check(std::string_view bytes) {
  if (bytes.starts_with(kPngSignature)) return CheckPng(bytes);
  if (bytes.starts_with(std::string_view("\xFF\xD8\xFF", 3))) return CheckJpeg(bytes);
  return Fail(bytes.empty() ? "the file is empty" : "neither a PNG nor a JPEG");
}

PictureCheck PictureFile::CheckFile(const std::string& path, std::size_t maxBytes) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return Fail("cannot read " + path);
  if (size > maxBytes) return Fail("the file is larger than a picture may be");
  std::string bytes(static_cast<size_t>(size), '\0');
  std::ifstream in(path, std::ios::binary);
  // A read shorter than the size found above sets the stream's fail state, so a file that shrank
  // in between counts as unreadable.
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!in) return Fail("cannot read " + path);
  return Check(bytes);
}

}  // namespace KV
