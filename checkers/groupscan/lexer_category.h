#pragma once
// The lexer of categorydata.txt.
#include "checkers/frame/lexer_frame.h"
#include "parser_category.hpp"

class CLexerForCategory : public CLexerFrame {
 public:
  explicit CLexerForCategory(CScript& script) : CLexerFrame(script) {}

  // The next token of the script, its value in *value.
  int Lex(TokenValue* value);
};
