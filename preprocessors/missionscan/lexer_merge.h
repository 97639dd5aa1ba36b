#pragma once
// The lexer of ai_script.txt, streamed from the file the merge phase opened. It hands the merge
// parser only the tokens the merge grammar needs, and copies every unit of the script to
// ai_merged.txt; the parser's text goes in between, in front of a ")" or "}" or after a "{".
#include <cstdint>
#include <string_view>

#include "frame/lexer_frame.h"
#include "foundation/table_writer.h"
#include "parser_merge.hpp"

class CLexerForMerge : public CLexerFrame {
 public:
  // The grammar's token kinds, the only numbers a lexer returns.
  using TokenKind = missionscan::CMergeGrammar::token_kind_type;

  // Copies go to merged (ai_merged.txt).
  CLexerForMerge(CScript& script, CUtf16LineWriter& merged);

  // Selects the script condition, in which the script's rules apply. The merge phase does so
  // before the parse; a block comment leaves it and comes back to it.
  void BeginScript();

  // The next token of the script, a word's text in *value.
  TokenKind Lex(TokenValue* value) {
    TokenKind token = NextToken(value);
    betweenItems_ = false;
    return token;
  }

  // The parser says it stands between two items of the script, where a word or a "(", ")", ","
  // or ":" would be one more item that does nothing, and a "{" or "}" one that only counts the
  // depth. Until the next token is handed over, the lexer reads on past those (they are copied
  // all the same, their lines and braces counted): the parse is the same without them, and most
  // of a script is made of them. A "}" that closes a class still goes to the parser.
  void BetweenItems() { betweenItems_ = true; }

  // The depth of the braces read: 0 outside classes. The parser counts the braces it is handed
  // (and a class header's "{"), the lexer those it reads past. It wraps around rather than
  // overflow, however unbalanced the braces.
  void OpenBrace() { braceDepth_ = static_cast<int>(static_cast<unsigned>(braceDepth_) + 1u); }
  // Answers whether the depth came back to exactly 0: the class ends there.
  bool CloseBrace() {
    braceDepth_ = static_cast<int>(static_cast<unsigned>(braceDepth_) - 1u);
    return braceDepth_ == 0;
  }

  // What the parser writes goes in front of the token the lexer returned last (a ")" or "}"), or
  // right after it (a "{"), between the units copied before and after it.
  void WriteBeforeToken(std::u16string_view text) { Insert(scan.token, text); }
  void WriteAfterToken(std::u16string_view text) { Insert(scan.cursor, text); }

  // Writes the rest of what the lexer has read; the merge phase calls it when the parse has ended.
  // A ")" or "}" the parse stopped at is not part of the copy: the parser had not taken it.
  void FinishCopy(bool parsed);

  uint32_t commentDepth = 0;  // block comments open

 private:
  // The copy is written in runs: every unit read from copyFrom_ on is still to be copied. A run
  // is written when the parser inserts text, at the end, and before the scanner drops read units
  // from its buffer.
  void CopyUpTo(const char16_t* end) {
    merged_.WriteUnits(std::u16string_view(copyFrom_, static_cast<size_t>(end - copyFrom_)));
    copyFrom_ = end;
  }
  void Insert(const char16_t* at, std::u16string_view text) {
    if (text.empty()) return;
    CopyUpTo(at);
    merged_.WriteUnits(text);
  }
  // re2c's YYFILL: the buffer may move and drop the units before the token.
  int FillCopying() {
    CopyUpTo(scan.token);
    int ended = Fill();
    copyFrom_ = scan.token;
    return ended;
  }

  TokenKind NextToken(TokenValue* value);

  CUtf16LineWriter& merged_;
  const char16_t* copyFrom_;
  bool betweenItems_ = false;
  int braceDepth_ = 0;
};
