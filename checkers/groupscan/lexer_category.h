#pragma once
// The lexer of categorydata.txt: read from the stream main opened.
#include "checkers/frame/char_source.h"
#include "checkers/frame/lexer_frame.h"
#include "parser_category.hpp"

class CLexerForCategory : public CLexerFrame<CStreamSource> {
 public:
  CLexerForCategory();

  bool create() { return true; }

  // The next token of the script.
  groupscan::CCategoryGrammar::symbol_type Lex();
};
