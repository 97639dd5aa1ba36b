#pragma once
// The parser of pc_parameter.txt; it holds its lexer. It uses no name table and writes no file.
#include <string_view>
#include <vector>

#include "frame/checker_main.h"
#include "lexer_pc_param.h"

class CParserForPCParam {
 public:
  CParserForPCParam(CScript& script, NoTables&) : lexer(script) {}

  bool create() { return true; }

  // Parses the whole script: 0 when it is accepted, non-zero at the first syntax error.
  int yyparse();

  CLexerForPCParam lexer;
  // The section being read, as its begin word's stem ("hp_table" and "mp_table" for the
  // per-class tables); the fixed tables leave it as the section before them set it.
  std::u16string_view parsingContext;
  // The numbers of the brace list being read.
  std::vector<double> values;
};
