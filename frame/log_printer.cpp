#include "frame/log_printer.h"

#include <charconv>
#include <cstdarg>
#include <cstring>
#include <string>

#include "foundation/text_utils.h"
#include "platform/console.h"
#include "platform/wide_format.h"

const uint64_t CLogPrinter::kNoLine = 0;

void CLogPrinter::PrintLog(const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  switch (style_) {
    case Style::kPlain:
      // "%s\n": the message up to its first NUL unit and a newline, formatted once.
      platform::PrintWideLine(platform::Stream::kOut, {}, format, args, "\n");
      break;
    case Style::kLineTagged: {
      // "[<line>] %s\n", the line counter plus 1 first, all its digits.
      char prefix[32] = "[";
      uint64_t line = *lineCounter_ + 1;
      char* end = std::to_chars(prefix + 1, prefix + sizeof prefix - 2, line).ptr;
      *end++ = ']';
      *end++ = ' ';
      platform::PrintWideLine(platform::Stream::kOut, std::string_view(prefix, end - prefix), format,
                              args, "\n");
      break;
    }
    case Style::kNarrow: {
      thread_local WideString message;
      message.clear();
      platform::AppendFormatV(message, format, args);
      if (message.empty()) break;
      // The message in the ANSI code page, up to its first NUL unit, and "\r\n".
      thread_local std::string narrow;
      int capacity = static_cast<int>(message.size()) + 1;
      narrow.assign(static_cast<size_t>(WideToNarrow(message.c_str(), capacity, nullptr, 0)), '\0');
      WideToNarrow(message.c_str(), capacity, narrow.data(), static_cast<int>(narrow.size()));
      narrow.resize(std::strlen(narrow.c_str()));
      narrow += "\r\n";
      platform::WriteNarrow(platform::Stream::kOut, narrow.data(), narrow.size());
      break;
    }
  }
  va_end(args);
}
