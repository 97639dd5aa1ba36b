// ai_mmerged.txt as it is written: in blocks on a thread of their own, over an earlier file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "merged_output.h"

namespace {

namespace fs = std::filesystem;

class ExpandscanMergedOutput : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("expandscan_output_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
    path_ = (folder_ / "ai_mmerged.txt").string();
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Read() const {
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path folder_;
  std::string path_;
};

std::string Bytes(std::u16string_view text) {
  return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

// Pieces of every size, script views that follow one another and others between them, over
// several blocks: every unit arrives, in order.
TEST_F(ExpandscanMergedOutput, ManyBlocksArriveWholeAndInOrder) {
  std::u16string script;
  for (int i = 0; script.size() < (size_t{5} << 20); ++i) script += static_cast<char16_t>(0x20 + i % 7919);
  std::u16string expected = u"\xFEFF";
  CMergedOutput merged(path_.c_str());
  ASSERT_TRUE(merged.Open());
  size_t at = 0;
  for (size_t step = 1; at < script.size(); step = step * 3 % 100003 + 1) {
    size_t length = std::min(step, script.size() - at);
    std::u16string_view piece(script.data() + at, length);
    merged.WriteScript(piece);
    expected += piece;
    at += length;
    if (step % 5 == 0) {
      std::u16string other(step % 997, u'e');
      merged.Write(other);
      expected += other;
    }
  }
  EXPECT_TRUE(merged.Close());
  EXPECT_TRUE(Read() == Bytes(expected));  // a mismatch would print megabytes
}

// An earlier, longer output is written over and cut to the new length.
TEST_F(ExpandscanMergedOutput, LongerEarlierFileIsCutToTheNewLength) {
  {
    std::ofstream earlier(path_, std::ios::binary);
    earlier << std::string(100000, 'z');
  }
  CMergedOutput merged(path_.c_str());
  ASSERT_TRUE(merged.Open());
  merged.Write(u"new");
  EXPECT_TRUE(merged.Close());
  EXPECT_EQ(Read(), Bytes(u"\xFEFFnew"));
}

// Every write fails on a full device: the close reports it.
TEST_F(ExpandscanMergedOutput, FailedWritesAreReported) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  CMergedOutput merged("/dev/full");
  ASSERT_TRUE(merged.Open());
  std::u16string text(size_t{9} << 20, u'x');
  merged.Write(text);
  EXPECT_FALSE(merged.Close());
}

TEST_F(ExpandscanMergedOutput, NeverOpenedClosesAsAFailure) {
  CMergedOutput merged(path_.c_str());
  merged.Write(u"goes nowhere");
  EXPECT_FALSE(merged.Close());
  EXPECT_FALSE(fs::exists(path_));
}

}  // namespace
