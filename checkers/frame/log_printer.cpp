#include "checkers/frame/log_printer.h"

#include <cstdarg>
#include <string>

#include "platform/console.h"
#include "platform/wide_format.h"

const int CLogPrinter::kNoLine = 0;

void CLogPrinter::PrintLog(int /*level*/, const char16_t* format, ...) {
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
      platform::PrintWide(platform::Stream::kOut, u"[%d] %s\n", *lineCounter_ + 1, message.c_str());
      break;
    case Style::kNarrow: {
      // The console's code page here is UTF-8.
      std::string narrow;
      platform::AppendUtf8(narrow, message.data(), message.size());
      narrow += "\r\n";
      platform::WriteNarrow(platform::Stream::kOut, narrow.data(), narrow.size());
      break;
    }
  }
}
