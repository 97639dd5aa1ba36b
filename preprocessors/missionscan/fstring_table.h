#pragma once
// The formatted-string table: fstring.txt pairs entry numbers with texts, and a choice of
// questdata.txt given as a number names one of them. The entries are formats, filled in with the
// caller's numbers when they are asked for.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/large_block.h"
#include "platform/wide_string.h"

class CFStringTable {
 public:
  // Entry numbers run from 0 to 1,999,999.
  static constexpr int kMaxCount = 2000000;
  // FString's result holds this many units, its terminator included.
  static constexpr size_t kResultUnits = 1000;

  // Empties the table and loads the file: true when it stopped at the end of the file or at an
  // empty text, false at an entry number out of range (the entries before it stay). A file that
  // is not there is an empty table. One that is there but cannot be opened ("Opening <file>
  // failed: <reason>"), or opens but cannot be read ("Reading <file> failed"), is said and noted
  // (Failed).
  bool Load(const WideString& path);
  // Whether the last Load met a file that could not be opened or read: the table then holds
  // what was read before the error, and the run cannot go on.
  bool Failed() const { return failed_; }

  // The stored text of the entry (ended by a 0 unit, as "%s" reads it), or null when the slot is
  // empty.
  const char16_t* Find(int index) const;

  // The formatted text of the entry with the numbers as its arguments, or an empty text; the
  // result lives until the next call.
  const char16_t* Format(int index, std::initializer_list<int> arguments);

  int MaxIndex() const { return maxIndex_; }

 private:
  // Gives the entry the text that runs from start to the end of units_, ended here by a 0 unit.
  void Store(int index, size_t start);

  // One slot per entry number up to the highest one stored: 0 when empty, otherwise where the
  // text begins in units_, plus 1. Slots past the end are empty, so a run that loads few entries
  // keeps few slots.
  std::vector<size_t> slots_;
  // Units in one block of memory that grows by doubling; a block the size of a large table
  // comes in large pages (platform::AllocateLarge), so filling it takes a few page faults
  // rather than one for every 4 KiB.
  class CUnitBuffer {
   public:
    void Reserve(size_t units);
    void push_back(char16_t unit) { append(&unit, 1); }
    void append(const char16_t* units, size_t count) {
      if (capacity_ - size_ < count) Reserve(std::max({size_t{1024}, capacity_ * 2, size_ + count}));
      std::copy(units, units + count, data_.get() + size_);
      size_ += count;
    }
    size_t size() const { return size_; }
    const char16_t* data() const { return data_.get(); }
    // Takes back the units from size on.
    void resize(size_t size) { size_ = std::min(size_, size); }
    void clear() { size_ = 0; }

   private:
    platform::LargeBlock<char16_t> data_;
    size_t size_ = 0;
    size_t capacity_ = 0;
  };

  // The texts back to back, each followed by a 0 unit: one buffer for all, not an allocation for
  // each. A text stored again for the same number is added anew; the slot takes the new one.
  CUnitBuffer units_;
  int maxIndex_ = 0;  // the highest number stored so far in the run; it only grows
  bool failed_ = false;
  char16_t result_[kResultUnits] = {};
};

extern CFStringTable g_fstringTable;

// Loads fstring.txt (or the file at the path) into g_fstringTable.
bool LoadFString(const WideString& path);

// The entry's text formatted with the numbers, from g_fstringTable.
const char16_t* FString(int index, std::initializer_list<int> arguments);

// Formats a text of the table with numbers for its arguments, as the wide formatter does, into
// out, stopping at limit units. A text of the table is not trusted: every conversion takes the
// next number (0 once they run out), a string conversion prints as a null string does, and
// widths and precisions are bounded by the limit.
void FormatWithNumbers(WideString& out, const char16_t* format, std::initializer_list<int> numbers,
                       size_t limit);
