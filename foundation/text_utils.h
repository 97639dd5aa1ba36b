#pragma once
// Small file and text routines: number and code-page conversions, little-endian reads,
// bounded copies and line counting.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "platform/wide_string.h"

// The leading integer of the text as wcstol reads it with a 32-bit long: blanks, an optional
// sign, for base 16 an optional "0x", then digits of the base; no digits gives 0, and a value
// beyond the 32-bit range is clamped to the nearest limit.
int WideToLong(std::u16string_view text, int base);

// Converts a NUL-terminated wide text to the ANSI code page and answers the bytes the result
// needs, terminator included. The text's capacity is not used. When the result is larger than
// the destination, the destination gets as many whole characters as fit and a NUL in its last
// byte (the answer stays the size needed, so a caller can tell); a destination of capacity 0
// (or null) only asks for the size.
int WideToNarrow(const char16_t* text, int textCapacity, char* destination,
                 int destinationCapacity);

// The mirror of WideToNarrow: ANSI text to UTF-16, answering the units needed.
int NarrowToWide(const char* text, int textCapacity, char16_t* destination,
                 int destinationCapacity);

// A heap copy of the text, released with free(); null for a null text or when no memory is
// left.
char* DuplicateString(const char* text);

// One read of 4, 2 or 1 bytes from the file into the destination, in the file's byte order
// (little-endian); true when exactly that many bytes arrived.
bool ReadDword(FILE* file, uint32_t& value);
bool ReadWord(FILE* file, uint16_t& value);
bool ReadByte(FILE* file, uint8_t& value);

// Copies 4, 2 or 1 bytes at the cursor (native byte order) and answers the cursor past them.
const uint8_t* GetDword(const uint8_t* cursor, uint32_t& value);
const uint8_t* GetWord(const uint8_t* cursor, uint16_t& value);
const uint8_t* GetByte(const uint8_t* cursor, uint8_t& value);

// The value in base 10.
WideString IntToWideString(int value);
// The value as "%f" writes it: fixed notation, six digits after the point.
WideString DoubleToWideString(double value);

// Units in the per-thread buffer of CopyToThreadBuffer.
constexpr size_t kThreadBufferUnits = 4096;

// Copies count units of the text into the calling thread's buffer as a bounded wide copy
// does (stops after the text's NUL and pads with NUL up to count; a text of count units or
// more is copied without its NUL) and answers the buffer. A count beyond kThreadBufferUnits
// copies kThreadBufferUnits units; one more NUL unit always follows the buffer, so what it
// holds always reads as a terminated text. The next call on the same thread overwrites it.
char16_t* CopyToThreadBuffer(const char16_t* text, size_t count);

// Writes the text with "A" to "Z" in lower case and a NUL after it to the destination (which
// may be the text itself); answers the text's length in units.
size_t ToLowerAscii(const char16_t* text, char16_t* destination);

// Reads the text as binary digits, the last unit worth 1 and each unit before it twice the
// one after it; "0" adds nothing and any other unit adds its weight. Wraps as 32-bit
// integers do.
int BinaryStringToInt(const char16_t* text);

// The "\n" units of the text. Lexers count the lines of every string and comment with it, and
// some of those are long, so it goes many units at a time.
size_t CountLineFeeds(const char16_t* units, size_t count);
