#pragma once
// The one console output layer. Wide text is encoded to UTF-8 (a unit that cannot be
// encoded, such as a lone surrogate, prints as U+FFFD); narrow text is written as it is.
// Standard output is flushed before anything goes to standard error, so the two keep
// their order on a terminal.
#include <cstdarg>
#include <cstddef>

#include "platform/wide_string.h"

namespace platform {

enum class Stream { kOut, kErr };

void WriteWide(Stream stream, const char16_t* units, size_t count);
void WriteNarrow(Stream stream, const char* bytes, size_t count);

// Wide printf (wide_format.h conversions) and narrow printf (C conversions) to a stream.
void PrintWideV(Stream stream, const char16_t* format, va_list args);
void PrintWide(Stream stream, const char16_t* format, ...);
void PrintNarrow(Stream stream, const char* format, ...);

void FlushConsole();

// Appends the UTF-8 form of the units to out.
void AppendUtf8(std::string& out, const char16_t* units, size_t count);

}  // namespace platform
