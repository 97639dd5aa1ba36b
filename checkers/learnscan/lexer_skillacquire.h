#pragma once
// The lexer of skillacquire.txt: read from the stream main opened.
#include "checkers/frame/char_source.h"
#include "checkers/frame/lexer_frame.h"
#include "checkers/frame/token_value.h"
#include "parser_skillacquire.hpp"

class CLexerForSkillAcquire : public CLexerFrame<CStreamSource> {
 public:
  CLexerForSkillAcquire();

  bool create() { return true; }

  // The next token of the script (its kind; 0 at the end), its value in *value.
  int Lex(TokenValue* value);
};
