#pragma once
// What every lexer of the suite shares: the buffer its re2c scanner runs over, filled on
// demand from the lexer's character source (NextChar), the newline counter and the start
// condition. A program's lexer derives from CLegacyLexerFrame<its source> and adds its rules
// (its .re file includes checkers/frame/scanner.re for the scanner's settings).
#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/wide_string.h"

template <class Source>
class CLegacyLexerFrame {
 public:
  // The arguments construct the character source.
  template <class... SourceArgs>
  explicit CLegacyLexerFrame(SourceArgs&&... sourceArgs) : source(std::forward<SourceArgs>(sourceArgs)...) {
    Reset();
  }
  CLegacyLexerFrame(const CLegacyLexerFrame&) = delete;
  CLegacyLexerFrame& operator=(const CLegacyLexerFrame&) = delete;

  // The next unit of the script, or -1 at its end.
  int NextChar() { return source.NextChar(); }

  int GetLineNumber() const { return lineNumber; }

  // Selects a start condition (BEGIN).
  void Begin(int startCondition) { condition = startCondition; }

  int lineNumber = 0;  // newlines read so far; messages print it plus 1
  Source source;

 protected:
  // The scanner's registers (re2c's YYCURSOR, YYLIMIT, YYMARKER, YYCTXMARKER) and the start of
  // the token being matched. The units in [token, limit) are kept; limit always holds 0.
  struct Scan {
    char16_t* token;
    char16_t* cursor;
    char16_t* limit;
    char16_t* marker;
    char16_t* ctxmarker;
  } scan;
  int condition = 0;

  // Pulls more units from the source (re2c's YYFILL): 0 when some arrived, 1 at the end.
  int Fill() {
    if (ended_) return 1;
    size_t pull = source.PullCount();
    if (static_cast<size_t>(end_ - scan.limit) < pull + 1) MakeRoom(pull + 1);
    size_t added = 0;
    if constexpr (requires { source.Pull(scan.limit, pull); }) {
      // A source that can hand over many units at once.
      added = source.Pull(scan.limit, pull);
      scan.limit += added;
      if (added == 0) ended_ = true;
    } else {
      for (; added < pull; ++added) {
        int unit = source.NextChar();
        if (unit < 0) {
          ended_ = true;
          break;
        }
        *scan.limit++ = static_cast<char16_t>(unit);
      }
    }
    *scan.limit = 0;
    return added > 0 ? 0 : 1;
  }

  // The matched text (yytext, yyleng).
  const char16_t* TokenBegin() const { return scan.token; }
  size_t TokenLength() const { return static_cast<size_t>(scan.cursor - scan.token); }
  // The matched text, less dropFront units at its start and dropBack at its end.
  WideString TokenText(size_t dropFront = 0, size_t dropBack = 0) const {
    return WideString(scan.token + dropFront, scan.cursor - dropBack);
  }
  std::u16string_view TokenView(size_t dropFront = 0, size_t dropBack = 0) const {
    return std::u16string_view(scan.token + dropFront, TokenLength() - dropFront - dropBack);
  }
  char16_t TokenUnit(size_t index) const { return scan.token[index]; }
  // The matched text, less dropFront units at its start and dropBack at its end, where it stands
  // in the source's copy of the script (sources that keep one): it holds as long as the copy.
  std::u16string_view ScriptText(size_t dropFront = 0, size_t dropBack = 0) const {
    return source.CopiedUnits(static_cast<size_t>(scan.limit - scan.token) - dropFront,
                              TokenLength() - dropFront - dropBack);
  }

  // Adds the newlines of the matched text to lineNumber.
  void CountNewlines() {
    lineNumber += static_cast<int>(std::count(scan.token, scan.cursor, u'\n'));
  }

 private:
  static constexpr size_t kInitialSize = 1 << 16;

  void Reset() {
    buffer_.reset(new char16_t[kInitialSize]);
    end_ = buffer_.get() + kInitialSize;
    char16_t* start = buffer_.get();
    scan = Scan{start, start, start, start, start};
    *start = 0;
  }

  // Drops the units before the token; grows the buffer when the token itself fills it.
  void MakeRoom(size_t needed) {
    char16_t* base = buffer_.get();
    size_t keep = static_cast<size_t>(scan.limit - scan.token);
    size_t capacity = static_cast<size_t>(end_ - base);
    size_t shift = static_cast<size_t>(scan.token - base);
    char16_t* target = base;
    if (keep + needed > capacity) {
      size_t newCapacity = std::max(capacity * 2, keep + needed);
      char16_t* grown = new char16_t[newCapacity];
      std::memcpy(grown, scan.token, keep * sizeof(char16_t));
      Rebase(base, grown, shift);
      buffer_.reset(grown);
      end_ = grown + newCapacity;
      return;
    }
    std::memmove(target, scan.token, keep * sizeof(char16_t));
    Rebase(base, target, shift);
  }

  // Moves every register from the old block to the new one, the token landing at its start.
  void Rebase(char16_t* oldBase, char16_t* newBase, size_t shift) {
    auto move = [&](char16_t*& p) {
      ptrdiff_t offset = (p - oldBase) - static_cast<ptrdiff_t>(shift);
      p = newBase + std::max<ptrdiff_t>(offset, 0);
    };
    move(scan.cursor);
    move(scan.limit);
    move(scan.marker);
    move(scan.ctxmarker);
    scan.token = newBase;
  }

  std::unique_ptr<char16_t[]> buffer_;
  char16_t* end_ = nullptr;
  bool ended_ = false;
};
