#pragma once
// Turning matched text into token values.
#include <cstddef>

#include "platform/wide_string.h"

// The text as a base-10 integer, as wcstol reads it with a 32-bit long: an optional sign and
// digits; a value beyond the 32-bit range is clamped to the nearest limit.
int TextToLong(const char16_t* text, size_t length);

// The text, an optional "-" and digits as the integer rules match them, as a base-10 integer
// read digit by digit in 32-bit arithmetic: a value beyond the 32-bit range wraps modulo 2^32,
// and the "-" negates the result. The digits are not checked again.
int TextToWrappedInt(const char16_t* text, size_t length);

// The text as wcstod reads it (digits, point, exponent); anything after the number is ignored.
double TextToDouble(const char16_t* text, size_t length);
