#pragma once
// The lexer of pc_parameter.txt. It reads a copy of the whole script, loaded when it is created.
#include "checkers/frame/char_source.h"
#include "checkers/frame/lexer_frame.h"
#include "checkers/frame/token_value.h"
#include "parser_pc_param.hpp"

class CLexerForPCParam : public CLexerFrame<CMemorySource> {
 public:
  CLexerForPCParam();

  // Loads the script: "..\Script\pc_parameter.txt" when that file is there, else
  // "pc_parameter.txt".
  bool create();

  // The next token of the script (its kind; 0 at the end), its value in *value.
  int Lex(TokenValue* value);
};
