#pragma once
// The lexer of recipe.txt: read from the stream main opened.
#include "checkers/frame/char_source.h"
#include "checkers/frame/lexer_frame.h"
#include "parser_recipe.hpp"

class CLexerForrecipe : public CLexerFrame<CStreamSource> {
 public:
  CLexerForrecipe();

  bool create() { return true; }

  // Selects the script condition, in which the script's rules apply. main does so before the
  // parse; a block comment leaves it and comes back to it.
  void BeginScript();

  // The next token of the script.
  craftscan::CRecipeGrammar::symbol_type Lex();

  int commentDepth = 0;  // block comments open

 private:
  // Set once a "[" has found no "]" before the end of the script: no later "[" can find one.
  bool bracketNeverCloses_ = false;
};
