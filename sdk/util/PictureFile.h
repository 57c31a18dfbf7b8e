#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace KV {

// Whether some bytes are a whole picture the renderer can draw: a PNG whose chunks run from its
// header to its end chunk with every checksum right, or a JPEG from its start marker to its end
// marker. A download cut off or damaged on the way fails; the pixels are not decoded, which
// would cost far more than a check at every start may.
struct PictureCheck {
  bool ok = false;
  std::string why;  // what was wrong; empty when ok
  int width = 0;    // from a PNG's header; 0 for a JPEG
  int height = 0;
};

class PictureFile {
 public:
  // Larger pictures are refused: a phone cannot show them and a cache must not hold them.
  static constexpr int kMaxSide = 8192;

  static PictureCheck Check(std::string_view bytes);
  // Reads at most `maxBytes` of the file; a longer file fails.
  static PictureCheck CheckFile(const std::string& path, std::size_t maxBytes = 8u * 1024u * 1024u);
};

}  // namespace KV
