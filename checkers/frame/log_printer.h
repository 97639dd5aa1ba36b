#pragma once
// The console message printer. Each lexer and parser source has its own.
#include <cstdint>

#include "platform/wide_string.h"

class CLogPrinter {
 public:
  enum class Style {
    kPlain,       // wide "%s\n"
    kLineTagged,  // wide "[%d] %s\n", the line counter plus 1 first
    kNarrow,      // converted to the ANSI code page, narrow "%s\r\n"
  };

  explicit CLogPrinter(Style style = Style::kPlain) : style_(style) {}

  // Formats the message (the level is not used) and prints it; an empty message prints nothing.
  // A message is printed whole, however long it formats.
  void PrintLog(int level, const char16_t* format, ...);

  // Line-tagged printers read this counter at each message.
  void SetLineCounter(const int* counter) { lineCounter_ = counter; }
  // A lexer's newline counter (CLexerFrame::lineNumber), read as the same 32 bits.
  void SetLineCounter(const uint32_t* counter) { lineCounter_ = reinterpret_cast<const int*>(counter); }

 private:
  static const int kNoLine;

  Style style_;
  const int* lineCounter_ = &kNoLine;
};
