#pragma once
// The lexer of ai_macro.txt, the macro definitions.
#include "frame/lexer_frame.h"
#include "parser_macro.hpp"

class CLexerForMacro : public CLexerFrame {
 public:
  // The grammar's token kinds, the only numbers a lexer returns.
  using TokenKind = expandscan::CMacroGrammar::token_kind_type;

  explicit CLexerForMacro(CScript& script) : CLexerFrame(script) {}

  // Selects the definitions condition, in which the definitions' rules apply. main does so
  // before the parse; a block comment leaves it and comes back to it.
  void BeginScript();

  // The next token of the definitions, its value in *value.
  TokenKind Lex(TokenValue* value);

  int commentDepth = 0;  // block comments open
};
