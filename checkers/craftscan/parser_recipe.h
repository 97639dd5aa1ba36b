#pragma once
// The parser of recipe.txt; it holds its lexer.
#include "lexer_recipe.h"

class CParserForrecipe {
 public:
  bool create() { return lexer.create(); }

  // Parses the whole script: 0 when it is accepted, non-zero at the first syntax error.
  int yyparse();

  // An item of one of a recipe's four lists: it must be in the name tables.
  void CheckItem(const WideString& itemName);

  CLexerForrecipe lexer;
};
