/*
 * Tests ScramblePassword16 and ScramblePassword32, which turn a 16- or 32-byte input into an
 * output of the same size and answer true. The outputs are pinned to fixed hex strings, and random
 * and all-zero inputs are checked to give no zero byte. The first 16 bytes of the 32-byte form
 * match the 16-byte form, and bytes after the password's terminating NUL still change the output.
 */
#include "foundation/password_scrambler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

// The high nibble is written first, so the byte 0xB1 gives "b1".
std::string Hex(const uint8_t* bytes, int count) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (int i = 0; i < count; ++i) {
    hex.push_back(kDigits[bytes[i] >> 4]);
    hex.push_back(kDigits[bytes[i] & 0xF]);
  }
  return hex;
}

// Stored scrambles depend on the constants: these outputs must never change.
TEST(PasswordScrambler, KnownOutputs) {
  struct Case {
    const char* password;  // cleared buffer, then the password
    int size;
    const char* scrambled;
  };
  const Case cases[] = {
      {"", 16, "b1d68096fa9e3cef2a6c1ce1e8a7fd48"},
      {"secret", 16, "472130ff1c32b3c9b11c796c4e2145c1"},
      {"", 32, "b1d68096fa9e3cef2a6c1ce1e8a7fd48f99ec8deb2d674a7622454a9a0efb55a"},
      {"a longer password here", 32,
       "a3207110f0d3ea84c10f73ecb95adcd465551d60789d1e63a6e0906d642b71c4"},
  };
  for (const Case& c : cases) {
    // The buffer is zeroed so bytes past the password are 0. It is 32 bytes so that either form
    // can read it.
    uint8_t input[32] = {};
    uint8_t output[32];
    std::memcpy(input, c.password, std::strlen(c.password));
    EXPECT_TRUE(c.size == 16 ? ScramblePassword16(input, output)
                             : ScramblePassword32(input, output));
    EXPECT_EQ(Hex(output, c.size), c.scrambled) << c.password;
  }
}

TEST(PasswordScrambler, NeverWritesAZeroByte) {
  std::mt19937 random(12345);
  uint8_t input[32];
  uint8_t output[32];
  for (int round = 0; round < 2000; ++round) {
    // Every third round uses an all-zero input, the rest random bytes.
    for (uint8_t& byte : input) byte = static_cast<uint8_t>(round % 3 == 0 ? 0 : random());
    ScramblePassword16(input, output);
    for (int i = 0; i < 16; ++i) ASSERT_NE(output[i], 0) << round;
    ScramblePassword32(input, output);
    for (int i = 0; i < 32; ++i) ASSERT_NE(output[i], 0) << round;
  }
}

TEST(PasswordScrambler, TheWideFormStartsAsTheNarrowOne) {
  std::mt19937 random(99);
  for (int round = 0; round < 100; ++round) {
    uint8_t input[32];
    for (uint8_t& byte : input) byte = static_cast<uint8_t>(random());
    uint8_t narrow[16], wide[32];
    ScramblePassword16(input, narrow);
    ScramblePassword32(input, wide);
    // Only the first halves are compared; the 16-byte form writes no more.
    EXPECT_EQ(Hex(narrow, 16), Hex(wide, 16));
  }
}

TEST(PasswordScrambler, BytesAfterThePasswordCount) {
  uint8_t clean[16] = {'p', 'w', 0};
  // dirty differs only in its last byte, well after the NUL that ends "pw", so a changed output
  // shows that every input byte is scrambled.
  uint8_t dirty[16] = {'p', 'w', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'x'};
  uint8_t a[16], b[16];
  ScramblePassword16(clean, a);
  ScramblePassword16(dirty, b);
  EXPECT_NE(Hex(a, 16), Hex(b, 16));
  // In the wide form the second half of the input shapes the second half of the output.
  uint8_t wideClean[32] = {'p', 'w'};
  uint8_t wideDirty[32] = {'p', 'w'};
  // Byte 20 lies in the second half of the input. The first 16 output bytes stay equal and the
  // last 16 differ.
  wideDirty[20] = 'x';
  uint8_t c[32], d[32];
  ScramblePassword32(wideClean, c);
  ScramblePassword32(wideDirty, d);
  EXPECT_EQ(Hex(c, 16), Hex(d, 16));
  EXPECT_NE(Hex(c + 16, 16), Hex(d + 16, 16));
}

}  // namespace
