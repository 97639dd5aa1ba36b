#pragma once
// The parser of skillacquire.txt; it holds its lexer.
#include "lexer_skillacquire.h"

class CParserForSkillAcquire {
 public:
  bool create() { return lexer.create(); }

  // Parses the whole script: 0 when it is accepted, non-zero at the first syntax error.
  int yyparse();

  CLexerForSkillAcquire lexer;
};
