#pragma once
// The lexer of skilldata.txt. It scans the whole copy of the script in place.
#include "checkers/frame/lexer_frame.h"
#include "parser_skill.hpp"

class CLexerForSkill : public CLexerFrame {
 public:
  explicit CLexerForSkill(CScript& script);

  // The next token of the script, its value in *value.
  int Lex(TokenValue* value);

  int commentDepth = 0;  // block comments open
};
