#pragma once
// printf-style formatting over UTF-16, with the Windows meaning of the conversions in a wide
// format: %s takes a UTF-16 string (const char16_t*), %c a UTF-16 unit (passed as int);
// %hs / %S take a narrow string, %hc / %C a narrow char; %ls / %ws a UTF-16 string again.
// Integers (%d %i %u %o %x %X, with h, hh, l, ll, I64, I32, z, j, t), floating point
// (%f %F %e %E %g %G %a %A), %p and %% are supported; flags, width and precision (also "*")
// behave as in C. The output has no length limit.
#include <cstdarg>
#include <cstddef>
#include <string>

#include "platform/utf8_writer.h"
#include "platform/wide_string.h"

namespace platform {

// Appends the formatted text to out.
void AppendFormatV(WideString& out, const char16_t* format, va_list args);
void AppendFormat(WideString& out, const char16_t* format, ...);

// Formats straight into a UTF-8 writer (as the console writes it), with no wide text in
// between; the writer may hold text before it and take more after it. A writer made with
// CUtf8Writer::Nul::kEndsText ends the text at its first NUL unit, as printing the wide text with
// "%s" would end it; its UnitCount tells how many units the whole text had.
void FormatUtf8V(CUtf8Writer& out, const char16_t* format, va_list args);

WideString FormatWide(const char16_t* format, ...);

}  // namespace platform
