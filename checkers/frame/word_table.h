#pragma once
// The keywords of a lexer whose vocabulary comes in families (class names with "_begin" and
// "_end", numbered words, ...): the lexer matches any identifier-shaped text and looks it up
// here, and a text the table lacks stays an identifier. As every keyword is identifier-shaped,
// this gives what one rule per keyword would: the longest match, case included.
#include <deque>
#include <string_view>
#include <unordered_map>

#include "platform/wide_string.h"

struct CWord {
  int token;        // the token kind the word gives
  int value;        // the token's value, when it carries one
  bool carriesValue;
};

class CWordTable {
 public:
  // Adds a word whose token carries a value, or one whose token carries none. A word already
  // in the table keeps its first entry, as the earlier of two equally long rules wins.
  void Add(std::u16string_view word, int token, int value) { Insert(word, CWord{token, value, true}); }
  void Add(std::u16string_view word, int token) { Insert(word, CWord{token, 0, false}); }

  // The entry of the word, or nullptr when the text is no keyword.
  const CWord* Find(std::u16string_view text) const {
    auto found = words_.find(text);
    return found == words_.end() ? nullptr : &found->second;
  }

 private:
  void Insert(std::u16string_view word, CWord entry) {
    if (words_.contains(word)) return;
    const WideString& kept = texts_.emplace_back(word);
    words_.emplace(std::u16string_view(kept), entry);
  }

  std::deque<WideString> texts_;  // a deque keeps every text in place as the table grows
  std::unordered_map<std::u16string_view, CWord> words_;
};
