/*
 * Builds one hash map per field code, from each word to its value, and answers lookups by field
 * code and word. When case is ignored, both the keys and the looked-up words have their ASCII
 * letters lowered. Field codes from 0 to 4095 reach their map through a direct index, and other
 * codes fall back to a linear scan of the fields. The lowered keys are owned by lowered_, and the
 * maps hold views into them.
 */
#include "checkers/frame/word_table.h"

#include <algorithm>

CWordTable::CWordTable(std::span<const WordRow> rows, LetterCase letterCase) : letterCase_(letterCase) {
  // Reserved for every row, so push_back never reallocates; a reallocation could move the strings
  // that earlier map keys already view.
  lowered_.reserve(rows.size());
  for (const WordRow& row : rows) {
    longestWord_ = std::max(longestWord_, row.word.size());
    std::u16string_view key = row.word;
    if (letterCase_ == LetterCase::kIgnored) {
      WideString lower(row.word);
      for (char16_t& unit : lower) unit = LowerAscii(unit);
      lowered_.push_back(std::move(lower));
      key = lowered_.back();
    }
    auto field = std::find_if(fields_.begin(), fields_.end(),
                              [&](const Field& f) { return f.fieldCode == row.fieldCode; });
    if (field == fields_.end()) {
      fields_.push_back({row.fieldCode, {}});
      field = fields_.end() - 1;
    }
    field->values.emplace(key, row.value);  // a word listed again keeps its first value
  }
  // Small field codes find their words without a search.
  for (size_t i = 0; i < fields_.size(); ++i) {
    int code = fields_[i].fieldCode;
    if (code < 0 || code >= kIndexedCodes) continue;
    // Grows the index as needed, filling the new slots with -1 for codes that no field uses.
    if (fieldIndex_.size() <= static_cast<size_t>(code)) fieldIndex_.resize(static_cast<size_t>(code) + 1, -1);
    fieldIndex_[static_cast<size_t>(code)] = static_cast<int>(i);
  }
}

const CWordTable::Field* CWordTable::FieldOf(int fieldCode) const {
  if (fieldCode >= 0 && static_cast<size_t>(fieldCode) < fieldIndex_.size()) {
    int index = fieldIndex_[static_cast<size_t>(fieldCode)];
    return index < 0 ? nullptr : &fields_[static_cast<size_t>(index)];
  }
  for (const Field& field : fields_)
    if (field.fieldCode == fieldCode) return &field;
  return nullptr;
}

int CWordTable::Find(int fieldCode, std::u16string_view word) const {
  // A word longer than every row cannot match, so it is rejected before any field is looked up or
  // any letter is lowered.
  if (word.size() > longestWord_) return -1;
  const Field* field = FieldOf(fieldCode);
  if (field == nullptr) return -1;
  if (letterCase_ == LetterCase::kExact) {
    auto found = field->values.find(word);
    return found == field->values.end() ? -1 : found->second;
  }
  // Words of up to 128 units are lowered into this stack buffer. For example, "Heavy" is looked up
  // as "heavy"; only longer words are copied to the heap.
  char16_t lower[kLongestLowered];
  if (word.size() > kLongestLowered) {
    WideString longer(word);
    for (char16_t& unit : longer) unit = LowerAscii(unit);
    auto found = field->values.find(longer);
    return found == field->values.end() ? -1 : found->second;
  }
  for (size_t i = 0; i < word.size(); ++i) lower[i] = LowerAscii(word[i]);
  auto found = field->values.find(std::u16string_view(lower, word.size()));
  return found == field->values.end() ? -1 : found->second;
}
