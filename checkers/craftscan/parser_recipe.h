#pragma once
// The parser of recipe.txt; it holds its lexer. It writes no table.
#include "frame/checker_main.h"
#include "lexer_recipe.h"

class CParserForrecipe {
 public:
  CParserForrecipe(CScript& script, NoTables&) : lexer(script) {}

  bool create() {
    lexer.BeginScript();
    return true;
  }

  // Parses the whole script: 0 when it is accepted, non-zero at the first syntax error.
  int yyparse();

  // An item of one of a recipe's four lists: it must be in the name tables.
  void CheckItem(TextView itemName);

  CLexerForrecipe lexer;
};
