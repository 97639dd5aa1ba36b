#pragma once
// Scripts and tables are sequences of 16-bit units; every unit value is carried unchanged.
#include <cstdint>
#include <string>

using WideString = std::u16string;

// Four units read as one 64-bit word: whether any of them is 0 (the word less 1 in each lane
// borrows into a lane's top bit only from a lane that was 0).
inline bool HasNulUnit(uint64_t four) {
  return ((four - 0x0001000100010001ull) & ~four & 0x8000800080008000ull) != 0;
}
