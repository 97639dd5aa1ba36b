/*
 * Puts every row into one map under a key made by BuildKey, and Find builds its key the same way,
 * so field code layout and case folding match on both sides. The constructor also records the
 * longest word, so Find can turn away longer words before it builds or hashes a key.
 */
#include "frame/word_table.h"

#include <algorithm>
#include <cstdint>

CWordTable::CWordTable(std::span<const WordRow> rows, LetterCase letterCase) : letterCase_(letterCase) {
  WideString key;
  for (const WordRow& row : rows) {
    longestWord_ = std::max(longestWord_, row.word.size());
    key.resize(kCodeUnits + row.word.size());
    BuildKey(row.fieldCode, row.word, key.data());
    // A word listed again keeps its first value.
    if (words_.Find(key) == nullptr) words_.Set(key, row.value);
  }
}

void CWordTable::BuildKey(int fieldCode, std::u16string_view word, char16_t* key) const {
  // The code is split into two 16-bit units, low half first: -1 becomes 0xFFFF, 0xFFFF, so a
  // negative code still gives a distinct key.
  uint32_t code = static_cast<uint32_t>(fieldCode);
  key[0] = static_cast<char16_t>(code);
  key[1] = static_cast<char16_t>(code >> 16);
  if (letterCase_ == LetterCase::kExact) {
    std::copy(word.begin(), word.end(), key + kCodeUnits);
  } else {
    for (size_t i = 0; i < word.size(); ++i) key[kCodeUnits + i] = LowerAscii(word[i]);
  }
}

int CWordTable::Find(int fieldCode, std::u16string_view word) const {
  // No row has a longer word: most words a field does not take end here.
  if (word.size() > longestWord_) return -1;
  size_t units = kCodeUnits + word.size();
  const int* value;
  if (word.size() <= kLongestOnStack) {
    char16_t key[kCodeUnits + kLongestOnStack];
    BuildKey(fieldCode, word, key);
    value = words_.Find(std::u16string_view(key, units));
  } else {
    WideString key(units, u'\0');
    BuildKey(fieldCode, word, key.data());
    value = words_.Find(key);
  }
  return value == nullptr ? -1 : *value;
}
