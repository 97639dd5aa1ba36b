#pragma once
// The lexer of castledata.txt: read from the stream main opened.
#include "checkers/frame/char_source.h"
#include "checkers/frame/lexer_frame.h"
#include "parser_castle.hpp"

class CLexerForCastle : public CLexerFrame<CStreamSource> {
 public:
  CLexerForCastle();

  bool create() { return true; }

  // Selects the script condition, in which the script's rules apply. main does so before the
  // parse; a block comment leaves it and comes back to it.
  void BeginScript();

  // The next token of the script.
  fortscan::CCastleGrammar::symbol_type Lex();

  int commentDepth = 0;  // block comments open
};
