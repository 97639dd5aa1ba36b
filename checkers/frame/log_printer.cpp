/*
 * Formats a message into a thread-local wide string and prints it to standard output in one of
 * three styles chosen at construction. The styles are plain, prefixed with the line counter plus
 * one, or converted to a narrow string and ended with CRLF.
 */
#include "checkers/frame/log_printer.h"

#include <cstdarg>
#include <string>

#include "foundation/text_utils.h"
#include "platform/console.h"
#include "platform/wide_format.h"

const int CLogPrinter::kNoLine = 0;

void CLogPrinter::PrintLog(int /*level*/, const char16_t* format, ...) {
  // Thread-local, so each thread reuses its own buffer from call to call without sharing it.
  thread_local WideString message;
  message.clear();
  va_list args;
  va_start(args, format);
  platform::AppendFormatV(message, format, args);
  va_end(args);
  if (message.empty()) return;
  switch (style_) {
    case Style::kPlain:
      platform::PrintWide(platform::Stream::kOut, u"%s\n", message.c_str());
      break;
    case Style::kLineTagged:
      // The sum is taken unsigned, so a counter at INT_MAX does not overflow a signed int; a
      // counter of 41 prints "[42]".
      platform::PrintWide(platform::Stream::kOut, u"[%d] %s\n",
                          static_cast<int>(static_cast<unsigned>(*lineCounter_) + 1u), message.c_str());
      break;
    case Style::kNarrow: {
      // The message in the ANSI code page, up to its first NUL unit.
      int capacity = static_cast<int>(message.size()) + 1;
      // The first call, with no output buffer, gives the size to allocate; the second call writes
      // into that buffer.
      std::string narrow(static_cast<size_t>(WideToNarrow(message.c_str(), capacity, nullptr, 0)), '\0');
      WideToNarrow(message.c_str(), capacity, narrow.data(), static_cast<int>(narrow.size()));
      platform::PrintNarrow(platform::Stream::kOut, "%s\r\n", narrow.c_str());
      break;
    }
  }
}
