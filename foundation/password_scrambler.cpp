#include "foundation/password_scrambler.h"

#include <cstring>

namespace {

// The scrambler's constants: one multiplier and one addend for each 32-bit word of the first
// 16 input bytes, and the byte that stands for a zero in the output. Stored scrambles depend
// on them: never change them.
struct ScramblerConstants {
  uint32_t multipliers[4];
  uint32_t addends[4];
  uint8_t zeroReplacement;
};

constexpr ScramblerConstants kScrambler = {
    {0x9E3779B1u, 0x85EBCA77u, 0xC2B2AE3Du, 0x27D4EB2Fu},
    {0x165667B1u, 0xD3A2646Cu, 0xFD7046C5u, 0xB55A4F09u},
    0x5A,
};

uint32_t LittleEndianWord(const uint8_t* bytes) {
  return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
         uint32_t{bytes[3]} << 24;
}

// Key word j of the input words at bytes: word j times multiplier j plus addend j, laid out
// little-endian into key.
void DeriveKey(const uint8_t* bytes, uint8_t* key) {
  for (int j = 0; j < 4; ++j) {
    uint32_t word =
        LittleEndianWord(bytes + 4 * j) * kScrambler.multipliers[j] + kScrambler.addends[j];
    for (int k = 0; k < 4; ++k) key[4 * j + k] = static_cast<uint8_t>(word >> (8 * k));
  }
}

void Scramble(const uint8_t* input, uint8_t* output, const uint8_t* key, int size) {
  std::memcpy(output, input, static_cast<size_t>(size));
  output[0] ^= key[0];
  for (int i = 1; i < size; ++i) output[i] ^= output[i - 1] ^ key[i];
  for (int i = 0; i < size; ++i)
    if (output[i] == 0) output[i] = kScrambler.zeroReplacement;
}

}  // namespace

bool ScramblePassword16(const uint8_t* input, uint8_t* output) {
  uint8_t key[kPassword16Bytes];
  DeriveKey(input, key);
  Scramble(input, output, key, kPassword16Bytes);
  return true;
}

bool ScramblePassword32(const uint8_t* input, uint8_t* output) {
  // The first half of the key comes from the first 16 bytes as in the 16-byte form, so the
  // first 16 output bytes match it; the second half comes the same way from bytes 16 to 31,
  // so the whole password shapes the key.
  uint8_t key[kPassword32Bytes];
  DeriveKey(input, key);
  DeriveKey(input + 16, key + 16);
  Scramble(input, output, key, kPassword32Bytes);
  return true;
}
