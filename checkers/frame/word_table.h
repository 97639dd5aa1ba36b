#pragma once
// The words a script's fields take, looked up by field and word: a table of rows (field code,
// word, value) arranged once for search. Letter case matters or not as the table is built;
// without it, ASCII letters compare without regard to case, as the scripts' words do.
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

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
  struct Field {
    int fieldCode;
    std::unordered_map<std::u16string_view, int> values;  // the words as the table compares them
  };
  const Field* FieldOf(int fieldCode) const;

  static constexpr int kIndexedCodes = 4096;
  static constexpr size_t kLongestLowered = 128;  // longer words are lowered on the heap

  LetterCase letterCase_;
  size_t longestWord_ = 0;
  std::vector<Field> fields_;
  std::vector<int> fieldIndex_;  // field code -> index in fields_, -1 for none
  std::vector<WideString> lowered_;  // the lower-case forms the maps point into
};
