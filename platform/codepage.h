#pragma once
// Conversion between UTF-16 and the ANSI code page, in the calling shape of the Windows
// functions. The ANSI code page is the character set of the locale named by the environment
// (LC_ALL, then LC_CTYPE, then LANG; the part between "." and "@", as in "ko_KR.EUC-KR"); it
// is UTF-8 when none is set, when the locale is "C" or "POSIX", or when the locale names no
// character set. A character set that the C library cannot convert also counts as UTF-8.
//
// Both functions take the source length in units (bytes), or -1 for a NUL-terminated source,
// whose terminator is then converted too and counted in the result. With a destination size
// of 0 they answer the size the result needs. Otherwise they convert into the destination and
// answer the size written; when the result does not fit they answer 0, and the destination
// holds the whole characters that fit followed by NUL up to its end.
//
// Units that cannot be converted are replaced, as Windows does: a lone surrogate becomes
// U+FFFD in UTF-8 and "?" in other character sets; an invalid byte sequence of the source
// becomes U+FFFD.
#include <string>

namespace platform {

// The character set of the ANSI code page, "UTF-8" or as the locale names it.
std::string AnsiCharset();

int WideCharToMultiByte(const char16_t* source, int sourceUnits, char* destination,
                        int destinationBytes);
int MultiByteToWideChar(const char* source, int sourceBytes, char16_t* destination,
                        int destinationUnits);

}  // namespace platform
