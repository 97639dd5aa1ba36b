#include "frame/lexer_frame.h"

#include "frame/log_printer.h"
#include "frame/stale_memory.h"
#include "frame/token_values.h"
#include "foundation/name_table.h"

CLexerFrame::CLexerFrame(CScript& script) : script_(script), wholeCopy_(script.IsWholeCopy()) {
  if (wholeCopy_) {
    base_ = script.Units();
    char16_t* limit = base_ + script.UnitCount();
    scan = Scan{base_, base_, limit, base_, base_};
  } else {
    buffer_.reset(new char16_t[BufferUnits() + 1]);
    base_ = buffer_.get();
    end_ = base_ + BufferUnits() + 1;
    scan = Scan{base_, base_, base_, base_, base_};
    *base_ = 0;
  }
  readEnd_ = base_;
  lastRead_ = base_;
}

int CLexerFrame::Fill() {
  if (ended_) return 1;
  if (wholeCopy_) {
    // The copy grows in place as the file is read: nothing moves but the limit.
    size_t added = script_.ReadMore();
    scan.limit += added;
    if (added == 0) ended_ = true;
    return added > 0 ? 0 : 1;
  }
  // The buffer may move: the furthest unit read so far is noted before it does.
  NoteRead();
  if (script_.HasBlocks()) return FillFromBlock();
  // A block at a time, with room for the sentinel 0 after it.
  if (static_cast<size_t>(end_ - scan.limit) < BufferUnits() / 2 + 1) MakeRoom(BufferUnits() / 2 + 1);
  size_t added = script_.Pull(scan.limit, static_cast<size_t>(end_ - scan.limit) - 1);
  scan.limit += added;
  *scan.limit = 0;
  if (added == 0) ended_ = true;
  return added > 0 ? 0 : 1;
}

int CLexerFrame::FillFromBlock() {
  // A block may hold no unit (the byte-order mark alone, or an odd last byte): the scan passes
  // through it to the next, so that a fill that does not end the script always adds units.
  for (;;) {
    size_t units = 0;
    char16_t* block = script_.TakeBlock(&units);
    if (block == nullptr) {
      ended_ = true;
      return 1;
    }
    size_t keep = static_cast<size_t>(scan.limit - scan.token);
    // The block the scan was in, if any, is given back once the token has left it.
    if (keep <= ReadBlocks().headUnits) {
      // The usual case: the token read so far goes into the block's head room, just before the
      // block's units, and the scan goes on there.
      MoveToken(block - keep);
      assert(!inBlock_ || ScanHasLeftBlock());
      if (inBlock_) script_.ReleaseBlock();
      inBlock_ = true;
#ifndef NDEBUG
      blockBegin_ = block - ReadBlocks().headUnits;
      blockEnd_ = block + units + 1;
#endif
    } else {
      // A token longer than the head room goes on in the lexer's own buffer, the block's units
      // copied after it; the scan comes back to the blocks after the token.
      MakeRoom(units + 1);
      std::memcpy(scan.limit, block, units * sizeof(char16_t));
      assert(!inBlock_ || ScanHasLeftBlock());
      if (inBlock_) script_.ReleaseBlock();
      script_.ReleaseBlock();
      inBlock_ = false;
    }
    scan.limit += units;
    *scan.limit = 0;
    if (units > 0) return 0;
  }
}

#ifndef NDEBUG
bool CLexerFrame::ScanHasLeftBlock() const {
  auto outside = [&](const char16_t* p) { return p < blockBegin_ || p >= blockEnd_; };
  return outside(scan.token) && outside(scan.cursor) && outside(scan.limit) &&
         outside(scan.marker) && outside(scan.ctxmarker) && outside(readEnd_) &&
         outside(lastRead_);
}
#endif

void CLexerFrame::MakeRoom(size_t needed) {
  size_t keep = static_cast<size_t>(scan.limit - scan.token);
  size_t capacity = static_cast<size_t>(end_ - buffer_.get());
  bool fits = keep + needed <= capacity;
  // In sanitizer builds the token always moves to a buffer of its own and the one it leaves is
  // freed, so a view of a unit before the token is caught (see stale_memory.h) instead of
  // reading the units that would take its place.
  if (fits && !stale_memory::kPoisoned) {
    MoveToken(buffer_.get());
    return;
  }
  size_t grownCapacity = fits ? capacity : std::max(capacity * 2, keep + needed);
  std::unique_ptr<char16_t[]> grown(new char16_t[grownCapacity]);
  MoveToken(grown.get());
  buffer_ = std::move(grown);
  end_ = buffer_.get() + grownCapacity;
}

void CLexerFrame::MoveToken(char16_t* to) {
  // The units before the token leave the scan; they go on in the recent-input report.
  size_t before = static_cast<size_t>(scan.token - base_);
  for (const char16_t* unit = scan.token - std::min<size_t>(before, CRecentInputRing::kSlots);
       unit < scan.token; ++unit)
    dropped_.Record(*unit);
  char16_t* from = scan.token;
  std::memmove(to, from, static_cast<size_t>(scan.limit - from) * sizeof(char16_t));
  // Every place in the scan moves with the token; one before it comes to its start.
  auto move = [&](auto*& p) {
    p = to + std::max<ptrdiff_t>(p - from, 0);
  };
  move(scan.cursor);
  move(scan.limit);
  move(scan.marker);
  move(scan.ctxmarker);
  if (noCommentEndBefore_ != nullptr) move(noCommentEndBefore_);
  move(readEnd_);
  lastRead_ = readEnd_;
  scan.token = to;
  base_ = to;
}

bool CLexerFrame::ExtendToClosingBracket() {
  if (noClosingBracket_) return false;
  // Most bracketed strings are short names: the newlines are counted on the way to the "]"
  // rather than in a second pass.
  uint64_t newlines = 0;
  for (;;) {
    char16_t* unit = scan.cursor;
    for (; unit != scan.limit && *unit != u']'; ++unit) newlines += *unit == u'\n';
    if (unit != scan.limit) {
      scan.cursor = unit + 1;
      readEnd_ = std::max<const char16_t*>(readEnd_, scan.cursor);
      lineNumber += newlines;
      return true;
    }
    scan.cursor = scan.limit;
    if (Fill() != 0) break;
  }
  readEnd_ = std::max<const char16_t*>(readEnd_, scan.limit);
  noClosingBracket_ = true;
  scan.cursor = scan.token + 1;
  return false;
}

bool CLexerFrame::ExtendToCommentEndOnLine() {
  if (scan.token < noCommentEndBefore_) {
    scan.cursor = scan.token + 1;
    return false;
  }
  for (;;) {
    // A "*/" counts when its "*" is not the one of the "/*".
    char16_t* stop = scan.cursor;
    while (stop != scan.limit && *stop != u'\n' &&
           !(*stop == u'/' && stop[-1] == u'*' && stop - 1 > scan.token + 1))
      ++stop;
    if (stop != scan.limit) {
      readEnd_ = std::max<const char16_t*>(readEnd_, stop + 1);
      if (*stop == u'/') {
        scan.cursor = stop + 1;
        return true;
      }
      noCommentEndBefore_ = stop;
      break;
    }
    scan.cursor = scan.limit;
    if (Fill() != 0) {
      readEnd_ = std::max<const char16_t*>(readEnd_, scan.limit);
      noCommentEndBefore_ = scan.limit;
      break;
    }
  }
  scan.cursor = scan.token + 1;
  return false;
}

CRecentInputRing CLexerFrame::RecentInput() const {
  CRecentInputRing ring = dropped_;
  // The units delivered: up to the furthest one read, never the sentinel at the limit.
  const char16_t* end = std::min<const char16_t*>(std::max(readEnd_, lastRead_), scan.limit);
  const char16_t* from = end - std::min<ptrdiff_t>(end - base_, CRecentInputRing::kSlots);
  for (const char16_t* unit = from; unit < end; ++unit) ring.Record(*unit);
  return ring;
}

int CLexerFrame::Integer(size_t dropFront) const {
  const char16_t* text = scan.token + dropFront;
  size_t length = TokenLength() - dropFront;
  // The rule has matched the digits already: nine or fewer are read directly, as they cannot
  // leave the int range.
  size_t first = length > 0 && text[0] == u'-' ? 1 : 0;
  if (length > first && length - first <= 9) {
    int value = static_cast<int>(DigitsValue(text + first, length - first));
    return first == 1 ? -value : value;
  }
  return TextToLong(text, length);
}

int CLexerFrame::WrappedInteger(size_t dropFront) const {
  return TextToWrappedInt(scan.token + dropFront, TokenLength() - dropFront);
}

double CLexerFrame::Decimal(size_t dropFront) const {
  return TextToDouble(scan.token + dropFront, TokenLength() - dropFront);
}

int CLexerFrame::Reference(CLogPrinter& printer, size_t dropFront) const {
  int number = g_precompiledHeader.Find(TokenView(dropFront));
  if (number == -1)
    printer.PrintLog(u"Undefined word[%s] in precompiled header", TokenText().c_str());
  return number;
}
