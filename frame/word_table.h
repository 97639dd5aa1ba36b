#pragma once
// The words a script's fields take, looked up by field and word: a table of rows (field code,
// word, value) arranged once for search. Letter case matters or not as the table is built;
// without it, ASCII letters compare without regard to case, as the scripts' words do.
#include <span>
#include <string_view>

#include "foundation/name_map.h"
#include "platform/wide_string.h"

struct WordRow {
  int fieldCode;
  std::u16string_view word;
  int value;
};

class CWordTable {
 public:
  enum class LetterCase { kIgnored, kExact };

  explicit CWordTable(std::span<const WordRow> rows, LetterCase letterCase = LetterCase::kIgnored);

  // The value of the word in the field, or -1 when the field has no such word. Where a field
  // lists a word twice, the first row counts.
  int Find(int fieldCode, std::u16string_view word) const;

  static char16_t LowerAscii(char16_t unit) {
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + (u'a' - u'A')) : unit;
  }

 private:
  // A key is the field code in two units, then the word as the table compares it: one map
  // serves every field, and a lookup is one hash of a short key.
  static constexpr size_t kCodeUnits = 2;
  static constexpr size_t kLongestOnStack = 128;  // keys of longer words are built on the heap

  // Writes the key of the word in the field to key, which holds kCodeUnits + word.size() units.
  void BuildKey(int fieldCode, std::u16string_view word, char16_t* key) const;

  LetterCase letterCase_;
  size_t longestWord_ = 0;
  CNameMap words_;  // key -> value
};
