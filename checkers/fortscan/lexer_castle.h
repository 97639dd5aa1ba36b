#pragma once
// The lexer of castledata.txt.
#include "frame/lexer_frame.h"
#include "parser_castle.hpp"

class CLexerForCastle : public CLexerFrame {
 public:
  // The grammar's token kinds, the only numbers a lexer returns.
  using TokenKind = fortscan::CCastleGrammar::token_kind_type;

  explicit CLexerForCastle(CScript& script) : CLexerFrame(script) {}

  // Selects the script condition, in which the script's rules apply; a block comment leaves it
  // and comes back to it.
  void BeginScript();

  // The next token of the script, its value in *value.
  TokenKind Lex(TokenValue* value);

  int commentDepth = 0;  // block comments open
};
