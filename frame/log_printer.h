#pragma once
// The console message printer. Each lexer and parser source has its own.
#include <cstdint>

#include "platform/wide_string.h"

class CLogPrinter {
 public:
  enum class Style {
    kPlain,       // wide "%s\n"
    kLineTagged,  // wide "[<line>] %s\n": the line counter plus 1 (64 bits, never cut to an int)
    kNarrow,      // converted to the ANSI code page, narrow "%s\r\n"
  };

  explicit CLogPrinter(Style style = Style::kPlain) : style_(style) {}

  // Formats the message and prints it; an empty message prints nothing.
  // A message is printed whole, however long it formats.
  void PrintLog(const char16_t* format, ...);

  // Line-tagged printers read this counter at each message: a lexer's newline counter
  // (CLexerFrame::lineNumber).
  void SetLineCounter(const uint64_t* counter) { lineCounter_ = counter; }

 private:
  static const uint64_t kNoLine;

  Style style_;
  const uint64_t* lineCounter_ = &kNoLine;
};
