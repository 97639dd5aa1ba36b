#pragma once
// The keywords of a lexer whose vocabulary comes in families (class names with "_begin" and
// "_end", numbered words, ...) too large for one rule a word: the lexer matches any
// identifier-shaped text and looks it up here, and a text the table lacks stays an identifier.
// As every keyword is identifier-shaped, this gives what one rule per keyword would: the longest
// match, letter case included. (A field's words, looked up once the field is known, are
// CWordTable's business.)
#include <cstdint>
#include <cstring>
#include <deque>
#include <string_view>
#include <vector>

#include "platform/wide_string.h"

struct CKeyword {
  int token;  // the token kind the word gives
  int value;  // the token's value (0 for a word whose token carries none)
};

class CKeywordTable {
 public:
  // Adds the word. A word already in the table keeps its first entry, as the earlier of two
  // equally long rules wins.
  void Add(std::u16string_view word, int token, int value = 0) { Insert(word, CKeyword{token, value}); }

  // The entry of the word, or nullptr when the text is no keyword.
  const CKeyword* Find(std::u16string_view text) const {
    if (text.size() > longest_ || slots_.empty()) return nullptr;
    size_t mask = slots_.size() - 1;
    for (size_t i = Hash(text) & mask;; i = (i + 1) & mask) {
      const CSlot& slot = slots_[i];
      if (slot.word.data() == nullptr) return nullptr;
      if (slot.word.size() == text.size() && SameUnits(slot.word.data(), text.data(), text.size()))
        return &slot.entry;
    }
  }

 private:
  struct CSlot {
    std::u16string_view word;  // empty slot: no data
    CKeyword entry;
  };

  // Compares four units at a time in place: keywords are short, and a call to memcmp for each
  // would cost more than the comparing.
  static bool SameUnits(const char16_t* a, const char16_t* b, size_t count) {
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
      uint64_t left, right;
      std::memcpy(&left, a + i, sizeof left);
      std::memcpy(&right, b + i, sizeof right);
      if (left != right) return false;
    }
    for (; i < count; ++i)
      if (a[i] != b[i]) return false;
    return true;
  }

  // The length and the first and last two units tell the words of a family apart well enough;
  // the search compares whole words anyway.
  static uint32_t Hash(std::u16string_view text) {
    size_t n = text.size();
    if (n == 0) return 0;
    uint32_t hash = static_cast<uint32_t>(n) * 0x9E3779B1u;
    hash ^= text[0] * 0x85EBCA6Bu ^ text[n - 1] * 0xC2B2AE35u;
    if (n > 1) hash ^= text[1] * 0x27D4EB2Fu ^ text[n - 2] * 0x165667B1u;
    return hash ^ (hash >> 13);
  }

  void Insert(std::u16string_view word, CKeyword entry) {
    if (Find(word) != nullptr) return;
    if ((count_ + 1) * 4 > slots_.size()) Grow();
    const WideString& kept = texts_.emplace_back(word);
    Place(CSlot{kept, entry});
    ++count_;
    if (word.size() > longest_) longest_ = word.size();
  }

  void Place(const CSlot& slot) {
    size_t mask = slots_.size() - 1;
    size_t i = Hash(slot.word) & mask;
    while (slots_[i].word.data() != nullptr) i = (i + 1) & mask;
    slots_[i] = slot;
  }

  // Doubles the slots (at most a quarter of them are ever in use, so every search ends quickly).
  void Grow() {
    std::vector<CSlot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, CSlot{});
    for (const CSlot& slot : old)
      if (slot.word.data() != nullptr) Place(slot);
  }

  std::deque<WideString> texts_;  // a deque keeps every text in place as the table grows
  std::vector<CSlot> slots_;
  size_t count_ = 0;
  size_t longest_ = 0;
};
