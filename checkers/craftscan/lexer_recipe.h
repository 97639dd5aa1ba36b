#pragma once
// The lexer of recipe.txt.
#include "frame/lexer_frame.h"
#include "parser_recipe.hpp"

class CLexerForrecipe : public CLexerFrame {
 public:
  // The grammar's token kinds, the only numbers a lexer returns.
  using TokenKind = craftscan::CRecipeGrammar::token_kind_type;

  explicit CLexerForrecipe(CScript& script) : CLexerFrame(script) {}

  // Selects the script condition, in which the script's rules apply; a block comment leaves it
  // and comes back to it.
  void BeginScript();

  // The next token of the script, its value in *value.
  TokenKind Lex(TokenValue* value);

  int commentDepth = 0;  // block comments open

 private:
  // Set once a "[" has found no "]" before the end of the script: no later "[" can find one.
  bool bracketNeverCloses_ = false;
};
