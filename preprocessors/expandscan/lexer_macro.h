#pragma once
// The lexer of ai_macro.txt, the macro definitions: read from the stream main opened.
#include "checkers/frame/char_source.h"
#include "checkers/frame/lexer_frame.h"
#include "parser_macro.hpp"

class CLexerForMacro : public CLexerFrame<CStreamSource> {
 public:
  CLexerForMacro();

  bool create() { return true; }

  // Selects the definitions condition, in which the definitions' rules apply. main does so
  // before the parse; a block comment leaves it and comes back to it.
  void BeginScript();

  // The next token: its kind, its text (if any) in value.
  int Lex(expandscan::CMacroGrammar::value_type& value);

  int commentDepth = 0;  // block comments open
};
