/*
 * Checks the Utils helpers for text, random numbers, region and files. The text cases are tables
 * of input and expected value and need no engine; the random and data-path tests start one, since
 * the seed and the data folder come from its config. File tests go through UtilsFileTest, which
 * hands each test an emptied folder of its own, and they look at the disk directly as well as
 * through Utils.
 */
#include "sdk/util/Utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>

#include "engine/base/Log.h"
#include "engine/runtime/Engine.h"

namespace KV {
namespace {
namespace fs = std::filesystem;

TEST(UtilsTest, GetUrlParameter) {
  // A part counts only if splitting it at '=' gives two pieces, and the key must match in case. A
  // missing key and an empty value both give empty text, so a caller cannot tell them apart. A
  // fragment is not part of the value: id=7#frag gives 7.
  struct Case {
    const char* url;
    const char* key;
    const char* value;
  } cases[] = {
      {"https://a.example/p?id=a.b&x=1", "id", "a.b"},
      {"https://a.example/p?id=a.b&x=1", "x", "1"},
      {"https://a.example/p?id=a=b&x=1", "id", ""},        // three pieces: skipped
      {"https://a.example/p?id=1&id=2", "id", "2"},        // the last one wins
      {"https://a.example/p?id=1&id=a=b", "id", "1"},      // a skipped part does not clear it
      {"https://a.example/p?ID=1", "id", ""},
      {"https://a.example/p?id", "id", ""},
      {"https://a.example/p", "id", ""},
      {"https://a.example/p?id=", "id", ""},
      {"https://a.example/p?x=1&id=7#frag", "id", "7"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utils::GetUrlParameter(c.url, c.key), c.value) << c.url << " [" << c.key << "]";
}

TEST(UtilsTest, ParserInt) {
  // The -1 is the fallback passed in, so it marks text refused as a whole: 12abc does not give 12.
  // Blanks around the number are accepted, but not between sign and digits. 2147483648 is one
  // above the int maximum and is refused, not wrapped.
  struct Case {
    const char* text;
    int value;
  } cases[] = {
      {"42", 42}, {"-17", -17}, {"+5", 5}, {" 8 ", 8}, {"", -1}, {"abc", -1}, {"12abc", -1}, {"1.5", -1},
      {"2147483647", 2147483647}, {"2147483648", -1}, {"+-3", -1}, {"- 3", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(Utils::ParserInt(c.text, -1), c.value) << '"' << c.text << '"';
}

TEST(UtilsTest, SplitStrKeepsEmptyPiecesAndAnswersNoneForEmptyText) {
  EXPECT_FALSE(Utils::SplitStr("").has_value());
  EXPECT_EQ(Utils::SplitStr("a,b,,c"), (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_EQ(Utils::SplitStr("one"), (std::vector<std::string>{"one"}));
}

TEST(UtilsTest, Md5SumOfUtf8Bytes) {
  // MD5 padding adds one marker byte and an 8-byte length, so 56 + 1 + 8 = 65 no longer fits a
  // 64-byte block. The last text is three characters in five bytes, which shows that bytes are
  // hashed, not characters.
  struct Case {
    std::string text;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      // 56 and 64 bytes: the padding spills into a second block
      {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
      {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
      {"\xc3\xa9t\xc3\xa9", "deaf6a1e9612a4d8c221e68ee23d58d2"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utils::Md5Sum(c.text), c.digest) << c.text.size() << " bytes";
}

TEST(UtilsTest, ShuffleIsASeededPermutation) {
  // Each call starts its own engine from the given seed, so the random sequence begins anew and
  // equal seeds can be compared.
  auto shuffled = [](uint64_t seed) {
    engine::EngineConfig config;
    config.seed = seed;
    engine::Engine e(config);
    std::vector<int> v(20);
    std::iota(v.begin(), v.end(), 0);
    Utils::Shuffle(v);
    return v;
  };
  const auto a = shuffled(1), again = shuffled(1), other = shuffled(2);
  EXPECT_EQ(a, again);
  EXPECT_NE(a, other);
  // Sorting must bring back 0 to 19, which shows that no element was lost or doubled.
  auto sorted = a;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> identity(20);
  std::iota(identity.begin(), identity.end(), 0);
  EXPECT_EQ(sorted, identity);
  EXPECT_NE(a, identity);
}

TEST(UtilsTest, GetRandomIntStaysBelowMax) {
  engine::Engine e;
  bool seen[5] = {};
  // The chance that one given value never shows in 500 even draws from five is 0.8^500, below
  // 1e-48, so a gap points to a wrong range and not to bad luck.
  for (int i = 0; i < 500; ++i) {
    const int v = Utils::GetRandomInt(5);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 5);
    seen[v] = true;
  }
  EXPECT_TRUE(std::all_of(std::begin(seen), std::end(seen), [](bool b) { return b; }));
  EXPECT_EQ(Utils::GetRandomInt(0), 0);
}

TEST(UtilsTest, NotAndroidMeansNoCountryAndNoRestriction) {
  engine::LogCapture log;
  EXPECT_EQ(Utils::GetCountry(), "");
  EXPECT_FALSE(Utils::IsAdRestrictArea());
  EXPECT_TRUE(log.Contains("[KV] AdSdk Utils, countryCode: , IsAdRestrictArea: False"));
  EXPECT_EQ(Utils::countryCodes.size(), 29u);
}

class UtilsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the test's name, so tests running side by side do not share files. It is
    // emptied at the start and not at the end, which leaves the files of a failed test in place.
    root = fs::path(TESS_BINARY_DIR) / "tmp" / "kv_util_files" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root);
    fs::create_directories(root);
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  fs::path root;
};

TEST_F(UtilsFileTest, CreateFileMakesItsFolderAndReplacesOldContent) {
  const std::string path = (root / "cache" / "pics" / "a.png").string();
  // The length 11 is spelled out because of the zero byte: built from the bare literal, the string
  // would stop after "first" and binary content would go untested.
  ASSERT_TRUE(Utils::CreateFile(path, std::string("first\0bytes", 11)));
  EXPECT_EQ(Read(path), std::string("first\0bytes", 11));
  ASSERT_TRUE(Utils::CreateFile(path, "2nd"));
  EXPECT_EQ(Read(path), "2nd");
  EXPECT_TRUE(Utils::isFileExists(path));
  EXPECT_FALSE(Utils::isFileExists((root / "cache").string()));  // a folder is not a file
  // A single entry means that replacing the file left no temporary or backup copy beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(root / "cache" / "pics"), fs::directory_iterator{}), 1);
}

TEST_F(UtilsFileTest, CreateFileReplacesALinkInsteadOfWritingThroughIt) {
  const fs::path outside = root / "outside.txt";
  Utils::CreateFile(outside.string(), "keep me");
  fs::create_symlink(outside, root / "link.txt");
  ASSERT_TRUE(Utils::CreateFile((root / "link.txt").string(), "new"));
  EXPECT_EQ(Read(outside), "keep me");
  EXPECT_FALSE(fs::is_symlink(root / "link.txt"));
  EXPECT_EQ(Read(root / "link.txt"), "new");
}

TEST_F(UtilsFileTest, PathsThatStepOutAreRefused) {
  engine::LogCapture log;
  // The path climbs two levels from root/sub and so names a file beside root. The exists checks
  // below look there, so a refusal that still wrote something would be noticed.
  const std::string escaping = (root / "sub" / ".." / ".." / "escaped.txt").string();
  EXPECT_FALSE(Utils::CreateFile(escaping, "x"));
  EXPECT_FALSE(Utils::CreateFolder((root / ".." / "up").string()));
  EXPECT_FALSE(Utils::CopyFile(escaping, (root / "c.txt").string()));
  EXPECT_FALSE(Utils::CreateFile("", "x"));
  EXPECT_FALSE(fs::exists(root.parent_path() / "escaped.txt"));
  EXPECT_FALSE(fs::exists(root.parent_path() / "up"));
  // One refusal for each of the four calls, so the empty path is turned down by the same rule.
  EXPECT_EQ(log.Count("refused the path"), 4);
}

TEST_F(UtilsFileTest, DeleteFileRemovesOnlyAnExistingFile) {
  const std::string file = (root / "f.bin").string();
  Utils::CreateFile(file, "x");
  EXPECT_TRUE(Utils::DeleteFile(file));
  EXPECT_FALSE(Utils::isFileExists(file));
  EXPECT_FALSE(Utils::DeleteFile(file));
  Utils::CreateFolder((root / "dir").string());
  EXPECT_FALSE(Utils::DeleteFile((root / "dir").string()));
  EXPECT_TRUE(fs::is_directory(root / "dir"));
}

TEST_F(UtilsFileTest, CopyFileCopiesBytesAndReportsAMissingSource) {
  const std::string from = (root / "from.txt").string(), to = (root / "to.txt").string();
  Utils::CreateFile(from, "payload");
  Utils::CreateFile(to, "old");
  EXPECT_TRUE(Utils::CopyFile(from, to));
  EXPECT_EQ(Read(to), "payload");
  engine::LogCapture log;
  EXPECT_FALSE(Utils::CopyFile((root / "missing").string(), to));
  EXPECT_TRUE(log.Contains("Utils.CopyFile: cannot read"));
  // The target still holds the earlier payload: a missing source has to be noticed before the
  // target is touched.
  EXPECT_EQ(Read(to), "payload");
}

TEST(UtilsDataPathTest, IsTheEnginesDataFolder) {
  engine::Engine e([] {
    engine::EngineConfig config;
    config.dataDir = "/tmp/kv-data-here";
    return config;
  }());
  EXPECT_EQ(Utils::GetDataPath(), "/tmp/kv-data-here");
}

}  // namespace
}  // namespace KV
