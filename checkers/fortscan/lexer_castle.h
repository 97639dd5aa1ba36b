#pragma once
// The lexer of castledata.txt.
#include "checkers/frame/lexer_frame.h"
#include "parser_castle.hpp"

class CLexerForCastle : public CLexerFrame {
 public:
  explicit CLexerForCastle(CScript& script) : CLexerFrame(script) {}

  // Selects the script condition, in which the script's rules apply; a block comment leaves it
  // and comes back to it.
  void BeginScript();

  // The next token of the script, its value in *value.
  int Lex(TokenValue* value);

  int commentDepth = 0;  // block comments open
};
