#pragma once
// A pipe, which a stream reads as it comes rather than ahead: a thread writes the bytes into it
// and closes it. The reading end is the stream's; it is read to its end before the feed goes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

namespace test_support {

class CPipeFeed {
 public:
  explicit CPipeFeed(const std::string& bytes) {
    int ends[2];
    EXPECT_EQ(0, ::pipe(ends));
    reading_ = ::fdopen(ends[0], "rb");
    writer_ = std::thread([end = ends[1], bytes] {
      for (size_t done = 0; done < bytes.size();) {
        ssize_t written = ::write(end, bytes.data() + done, bytes.size() - done);
        if (written <= 0) break;
        done += static_cast<size_t>(written);
      }
      ::close(end);
    });
  }
  ~CPipeFeed() { writer_.join(); }
  CPipeFeed(const CPipeFeed&) = delete;
  CPipeFeed& operator=(const CPipeFeed&) = delete;
  FILE* Reading() const { return reading_; }

 private:
  FILE* reading_ = nullptr;
  std::thread writer_;
};

}  // namespace test_support
