#pragma once
// The lexer of questdata.txt, read as a stream. Bracket texts carry whole pieces of AI code
// (conditions and handler bodies) and nest; block comments nest too.
#include <cstdint>

#include "frame/lexer_frame.h"
#include "parser_quest.hpp"

class CLexerForQuest : public CLexerFrame {
 public:
  // The grammar's token kinds, the only numbers a lexer returns.
  using TokenKind = missionscan::CQuestGrammar::token_kind_type;

  explicit CLexerForQuest(CScript& script) : CLexerFrame(script) {}

  // Selects the script condition, in which the script's rules apply; main does so before the
  // parse, and a comment or a bracket text comes back to it.
  void BeginScript();

  // The next token of the script, its value in *value.
  TokenKind Lex(TokenValue* value);

  int64_t commentDepth = 0;  // block comments open
  int64_t bracketDepth = 0;  // brackets open in the bracket text being read

 private:
  // Most of a script is bracket text: its units other than brackets are read here in one
  // plain loop, newlines counted, rather than a scanner step at a time. The unit it stops at
  // is read by the scanner next, which notes how far it read.
  void SkipTextUnits();
};
