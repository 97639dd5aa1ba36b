// Counting line ends many units at a time: every length, and counts past what a lane holds.
#include <gtest/gtest.h>

#include <string>

#include "line_feeds.h"

namespace {

TEST(ExpandscanLineFeeds, EveryLengthAroundTheLanes) {
  for (size_t length : {size_t{0}, size_t{1}, size_t{15}, size_t{16}, size_t{17}, size_t{33}}) {
    std::u16string text(length, u'\n');
    EXPECT_EQ(CountLineFeeds(text.data(), text.size()), length) << length;
    // Only "\n" counts: "\r", and units whose low byte is 0x0A, do not.
    std::u16string mixed;
    for (size_t i = 0; i < length; ++i) mixed += i % 3 == 0 ? u'\n' : i % 3 == 1 ? u'\r' : u'\u010A';
    EXPECT_EQ(CountLineFeeds(mixed.data(), mixed.size()), (length + 2) / 3) << length;
  }
}

TEST(ExpandscanLineFeeds, MoreThanALaneCanHold) {
  // Every unit a line end, for more rows of sixteen than a 16-bit counter takes.
  std::u16string text(16 * 70000 + 7, u'\n');
  EXPECT_EQ(CountLineFeeds(text.data(), text.size()), text.size());
}

}  // namespace
