#pragma once
// Scrambles a fixed-size password buffer into a buffer of the same size that holds no zero
// byte. Every byte of the input is used, also those after the password's NUL, so callers
// clear the buffer before they put the password in it. Both answer true.
#include <cstdint>

constexpr int kPassword16Bytes = 16;
constexpr int kPassword32Bytes = 32;

bool ScramblePassword16(const uint8_t* input, uint8_t* output);
bool ScramblePassword32(const uint8_t* input, uint8_t* output);
