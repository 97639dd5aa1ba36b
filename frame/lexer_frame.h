#pragma once
// What every lexer of the suite shares: the buffer its re2c scanner runs over, the newline
// counter, the start condition, the texts of tokens, and the units read for the recent-input
// report. A program's lexer derives from CLexerFrame, takes its script in its constructor and
// adds its rules (its .re file includes frame/scanner.re, or frame/scanner_local.re, for the
// scanner's settings and the rules every lexer shares).
//
// A whole-copy script is scanned in place: the scanner runs over the copy (which grows in place
// as the file is read) and a token's text is a view of it. A streamed script read ahead is
// scanned in the reader's blocks where they lie, the token read so far moved into the next
// block's head room at a block's end; one pulled (a pipe, a device) is scanned in the lexer's own
// buffer, which keeps the units from the current token on. A streamed token's text is copied to
// the text store.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "frame/recent_input.h"
#include "frame/script.h"
#include "foundation/read_blocks.h"
#include "frame/text_store.h"
#include "frame/token_value.h"
#include "foundation/text_utils.h"
#include "platform/wide_string.h"

class CLogPrinter;

class CLexerFrame {
 public:
  explicit CLexerFrame(CScript& script);
  CLexerFrame(const CLexerFrame&) = delete;
  CLexerFrame& operator=(const CLexerFrame&) = delete;

  // Newlines read so far, in 64 bits: a script of more than 2^32 lines (a stream has no size
  // limit) still gets its true line numbers.
  uint64_t lineNumber = 0;
  uint64_t GetLineNumber() const { return lineNumber; }
  // The line a message names: the newlines read so far plus 1. Messages print it with "%lld",
  // which prints what "%d" prints for any line an int can hold.
  long long MessageLine() const { return static_cast<long long>(lineNumber + 1); }

  // Selects a start condition (BEGIN).
  void Begin(int startCondition) { condition = startCondition; }

  // The last units the scanner had read, up to 100, oldest first. Only lexers whose scanner
  // reads through a read mark (CLocalScan: frame/scanner_local.re) know how far they
  // read.
  CRecentInputRing RecentInput() const;

  // Releases the texts of tokens from records before the previous one (see CTextStore).
  void EndRecord() { texts_.EndRecord(); }

 protected:
  // The scanner's registers (re2c's YYCURSOR, YYLIMIT, YYMARKER, YYCTXMARKER) and the start of
  // the token being matched. The units in [token, limit) are kept; *limit is always 0.
  struct Scan {
    char16_t* token;
    char16_t* cursor;
    char16_t* limit;
    char16_t* marker;
    char16_t* ctxmarker;
  } scan;
  int condition = 0;

  // Pulls more units of the script (re2c's YYFILL): 0 when some arrived, 1 at the end. Kept out
  // of line: the scanner calls it from every state that can meet the sentinel, and once per block
  // is all it runs, so a copy of it at each of those places would only swell the scanner.
  [[gnu::noinline]] int Fill();

  // How far the scanner has read, in lexers that keep the recent-input report: every unit it
  // reads goes through Read, which notes only the unit read last. The scanner reads forward
  // within a token, the next token starts no further on than the last unit read, and it goes
  // back only when it restores a shorter match, so the furthest unit read is the last one or
  // one noted at a restore (NoteRead). A rule that moves the cursor back itself calls NoteRead
  // first.
  //
  // The mark lives in Lex as a local variable, which the compiler keeps in a register: a store
  // to the lexer for every unit read would cost more than the rest of reading it. It is handed
  // to the lexer when Lex returns and around a refill, the only times anything else reads it.
  struct CReadMark {
    explicit CReadMark(CLexerFrame& lexer) : lexer(lexer), last(lexer.lastRead_) {}
    ~CReadMark() { lexer.lastRead_ = last; }
    CReadMark(const CReadMark&) = delete;
    CReadMark& operator=(const CReadMark&) = delete;

    // The unit at `unit`.
    char16_t Read(const char16_t* unit) {
      last = unit + 1;
      return *unit;
    }
    void NoteRead() {
      if (last > lexer.readEnd_) lexer.readEnd_ = last;
    }
    // Fill, which notes the units read and may move the buffer (and the mark with it).
    int Fill() {
      lexer.lastRead_ = last;
      int ended = lexer.Fill();
      last = lexer.lastRead_;
      return ended;
    }

    CLexerFrame& lexer;
    const char16_t* last;  // one past the unit read last
  };
  void NoteRead() {
    if (lastRead_ > readEnd_) readEnd_ = lastRead_;
  }

  // The scanner's registers as locals of Lex, and the read mark. In a lexer built into the parse
  // loop, registers kept in the lexer are loaded and stored through its address for every unit
  // read; as locals the compiler keeps them in machine registers. Lex begins with
  // `CLocalScan read(*this);` (see frame/scanner_local.re) and starts each token with
  // read.StartToken(). The registers go back to the lexer when Lex returns and around a refill
  // (which may move them with the buffer), and by read.Sync(), which an action calls before it
  // reads the matched text through the lexer (TokenView, Integer, KeepText, CountNewlines and
  // the like).
  struct CLocalScan {
    explicit CLocalScan(CLexerFrame& lexer) : lexer(lexer), mark(lexer), cursor(lexer.scan.cursor) {}
    ~CLocalScan() { Sync(); }  // the mark is handed back after this
    CLocalScan(const CLocalScan&) = delete;
    CLocalScan& operator=(const CLocalScan&) = delete;

    void StartToken() {
      lexer.scan.token = cursor;
#ifndef NDEBUG
      lexer.registersOut_ = true;
#endif
    }
    void Sync() {
      lexer.scan.cursor = cursor;
#ifndef NDEBUG
      lexer.registersOut_ = false;
#endif
    }
    char16_t Peek() { return mark.Read(cursor); }
    void NoteRead() { mark.NoteRead(); }
    int Fill() {
      lexer.scan.cursor = cursor;
      lexer.scan.marker = marker;
      lexer.scan.ctxmarker = ctxmarker;
      int ended = mark.Fill();
      cursor = lexer.scan.cursor;
      marker = lexer.scan.marker;
      ctxmarker = lexer.scan.ctxmarker;
      return ended;
    }

    CLexerFrame& lexer;
    CReadMark mark;
    char16_t* cursor;
    // Set by the scanner before it reads them; they start where the scan is, so that a refill
    // before then moves them with the buffer as it moves the cursor.
    char16_t* marker = cursor;
    char16_t* ctxmarker = cursor;
  };

  // The matched text (yytext, yyleng).
  const char16_t* TokenBegin() const { return scan.token; }
  size_t TokenLength() const {
    assert(!registersOut_ && "the action reads the match before read.Sync()");
    return static_cast<size_t>(scan.cursor - scan.token);
  }
  char16_t TokenUnit(size_t index) const { return scan.token[index]; }
  // The matched text, less dropFront units at its start and dropBack at its end: as a view of
  // the scan buffer (valid until the next token), or as a string of its own.
  std::u16string_view TokenView(size_t dropFront = 0, size_t dropBack = 0) const {
    return {scan.token + dropFront, TokenLength() - dropFront - dropBack};
  }
  WideString TokenText(size_t dropFront = 0, size_t dropBack = 0) const {
    return WideString(TokenView(dropFront, dropBack));
  }
  // The same text as a token value that stays valid while the parser may hold it.
  TextView KeepText(size_t dropFront = 0, size_t dropBack = 0) {
    std::u16string_view text = TokenView(dropFront, dropBack);
    if (wholeCopy_) return {text.data(), text.size()};
    return texts_.Keep(text);
  }

  // Bracketed strings and one-line "/* */" comments for scripts where an unclosed one must not
  // cost a scan of the rest for every "[" or "/*" that follows (the regular expressions
  // `bracketed` and `line_block_comment` would rescan it each time).
  //
  // After a rule has matched "[": extends the match through the next "]", newlines included
  // and counted. When the script ends first, the match stays the "[" alone, no newline is
  // counted and the answer is false; no later "[" can be closed either, so those answer false
  // at once.
  bool ExtendToClosingBracket();
  // After a rule has matched "/*": extends the match through the first "*/" before the next
  // newline. When the line (or the script) ends first, the match shrinks to the "/" alone and
  // the answer is false; a later "/*" on the same line answers false at once.
  bool ExtendToCommentEndOnLine();

  // Adds the newlines of the matched text to lineNumber.
  void CountNewlines() {
    lineNumber += CountLineFeeds(scan.token, TokenLength());
  }

  // The matched text, an optional "-" and one or more digits as every integer rule matches
  // them, as an integer as wcstol reads it: a value beyond the 32-bit range clamped to the
  // nearest limit.
  int Integer(size_t dropFront = 0) const;
  // The matched text, an optional "-" and digits, as an integer read digit by digit in 32-bit
  // arithmetic: a value beyond the 32-bit range wraps modulo 2^32, and the "-" negates the
  // result.
  int WrappedInteger(size_t dropFront = 0) const;
  // The matched text as a decimal, as wcstod reads it.
  double Decimal(size_t dropFront = 0) const;
  // An "@" reference: the number the name tables hold for the name after dropFront units, or
  // -1 with "Undefined word[<matched text>] in precompiled header" when none does.
  int Reference(CLogPrinter& printer, size_t dropFront = 1) const;

 private:
  // The scan buffer of a streamed script to begin with (it grows for a longer token).
  static size_t BufferUnits() { return ReadBlocks().pulledUnits; }

  // Moves the token read so far to the start of the lexer's own buffer with room for needed
  // units after it, growing the buffer when the token itself fills it.
  void MakeRoom(size_t needed);
  // Fill for a stream read ahead: the scan moves on to the next block where it lies.
  int FillFromBlock();
  // Moves the units from the token to the limit to `to`, and the scan with them; the units
  // before the token leave it.
  void MoveToken(char16_t* to);

  CScript& script_;
  bool wholeCopy_;
  char16_t* base_;  // the start of the scanned units
  std::unique_ptr<char16_t[]> buffer_;  // streamed scripts: the scan buffer
  char16_t* end_ = nullptr;             // its end
  bool ended_ = false;
  bool inBlock_ = false;  // a stream read ahead: the scan is in a block of the script's
  CTextStore texts_;
  bool noClosingBracket_ = false;           // a "[" found no "]" before the script's end
  char16_t* noCommentEndBefore_ = nullptr;  // a "/*" found no "*/" before this point

  // For the recent-input report: the end of the units the scanner has read, and the last units
  // a streamed script dropped from the buffer before base_.
  const char16_t* readEnd_ = nullptr;
  const char16_t* lastRead_ = nullptr;  // one past the unit read last (CReadMark)
#ifndef NDEBUG
  bool registersOut_ = false;  // a CLocalScan holds the registers: scan.cursor is behind
  // The block of the script the scan is in, its head room included: nothing of the scan may
  // point into it once it is given back.
  const char16_t* blockBegin_ = nullptr;
  const char16_t* blockEnd_ = nullptr;
  bool ScanHasLeftBlock() const;
#endif
  CRecentInputRing dropped_;
};

// The lexer call the generated parsers make (Bison's yylex with %param): the lexer's Lex. The
// grammars use raw token numbers (api.token.raw): the parser takes the number as its symbol kind
// and indexes its tables with it, untranslated, so a lexer returns its grammar's token kinds only
// (its TokenKind), YYUNDEF for a unit that no rule accepts, never a character code.
template <class Lexer>
int yylex(TokenValue* value, Lexer& lexer) {
  return lexer.Lex(value);
}
