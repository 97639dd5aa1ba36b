#pragma once
// The lexer of categorydata.txt.
#include "frame/lexer_frame.h"
#include "parser_category.hpp"

class CLexerForCategory : public CLexerFrame {
 public:
  // The grammar's token kinds, the only numbers a lexer returns.
  using TokenKind = groupscan::CCategoryGrammar::token_kind_type;

  explicit CLexerForCategory(CScript& script) : CLexerFrame(script) {}

  // The next token of the script, its value in *value.
  TokenKind Lex(TokenValue* value);
};
