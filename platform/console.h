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

// Makes sure the descriptors of standard input, output and error are open (on the null device
// when they are closed), so that no file a program opens takes their place. Called first thing.
void OpenStandardStreams();

// Flushes standard output and error and answers whether everything written to them arrived;
// when standard output failed, says so on standard error.
bool CloseConsole();

// Appends the UTF-8 form of the units to out.
void AppendUtf8(std::string& out, const char16_t* units, size_t count);

}  // namespace platform
