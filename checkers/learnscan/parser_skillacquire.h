#pragma once
// The parser of skillacquire.txt; it holds its lexer. It writes no table.
#include "frame/checker_main.h"
#include "lexer_skillacquire.h"

class CParserForSkillAcquire {
 public:
  CParserForSkillAcquire(CScript& script, NoTables&) : lexer(script) {}

  bool create() { return true; }

  // Parses the whole script: 0 when it is accepted, non-zero at the first syntax error.
  int yyparse();

  // A skill or item name that no table holds is reported with the line being read.
  void CheckName(TextView name) const;

  CLexerForSkillAcquire lexer;
};
