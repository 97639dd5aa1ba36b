#pragma once
// The lexer of itemdata.txt. It reads a copy of the whole script, loaded when it is created.
#include "checkers/frame/char_source.h"
#include "checkers/frame/legacy_lexer_frame.h"
#include "item_fields.h"
#include "parser_object.hpp"

class CLexerForObject : public CLegacyLexerFrame<CMemorySource> {
 public:
  CLexerForObject();

  // Loads the script: "..\Script\itemdata.txt" when that file is there, else "itemdata.txt".
  bool create();

  // The next token of the script.
  gearscan::CObjectGrammar::symbol_type Lex();

 private:
  // The unit after the matched text, or -1 at the end of the script.
  int PeekNext();
  // The token for a decimal that the script's end or a further "." follows.
  gearscan::CObjectGrammar::symbol_type DecimalBeforePoint();
};
