/*
 * Feeds whole and damaged pictures to the check and compares its verdict, its reason and the size
 * it reads. The PNGs come from SolidPng, and the damaged ones are made by cutting, altering or
 * extending a good one.
 */
#include "sdk/util/PictureFile.h"

#include <gtest/gtest.h>

#include "tests/sdk/promo/TestPictures.h"

namespace KV {
namespace {

using test::SolidPng;

TEST(PictureFile, TellsWholePicturesFromBrokenOnes) {
  const std::string png = SolidPng(3, 2);
  std::string flipped = png;
  // The 3 x 2 picture is 88 bytes long, so this changes byte 44; the IDAT data covers bytes 41 to
  // 71.
  flipped[png.size() / 2] ^= 0x10;  // inside the picture data: its checksum no longer matches
  // The cut at 33 keeps the 8-byte signature and the 25-byte IHDR chunk, and nothing else.
  const struct {
    const char* name;
    std::string bytes;
    bool ok;
  } cases[] = {
      {"a whole PNG", png, true},
      {"a PNG cut short", png.substr(0, png.size() - 5), false},
      {"a PNG cut after its header", png.substr(0, 33), false},
      {"a flipped bit", flipped, false},
      {"bytes after the end chunk", png + "junk", false},
      {"a width past the cap", SolidPng(PictureFile::kMaxSide + 1, 1), false},
      {"a whole JPEG", std::string("\xFF\xD8\xFF\xE0 body \xFF\xD9", 12), true},
      {"a JPEG cut short", std::string("\xFF\xD8\xFF\xE0 body", 10), false},
      {"an error page", "<html>404 Not Found</html>", false},
      {"nothing", "", false},
  };
  for (const auto& c : cases) {
    const PictureCheck check = PictureFile::Check(c.bytes);
    EXPECT_EQ(check.ok, c.ok) << c.name << ": " << check.why;
    // A reason is given exactly when the picture is refused.
    EXPECT_EQ(check.why.empty(), c.ok) << c.name;
  }
  EXPECT_EQ(PictureFile::Check(png).width, 3);
  EXPECT_EQ(PictureFile::Check(png).height, 2);
}

}  // namespace
}  // namespace KV
