#pragma once
// The parser of categorydata.txt; it holds its lexer and writes category_pch.txt.
#include "foundation/table_writer.h"
#include "lexer_category.h"

// The table groupscan writes.
struct CategoryTables {
  CUtf16LineWriter pch{"category_pch.txt"};
};

class CParserForCategory {
 public:
  CParserForCategory(CScript& script, CategoryTables& tables) : lexer(script), tables(tables) {}

  bool create() { return true; }

  // Parses the whole script: 0 when it is accepted, non-zero at the first syntax error.
  int yyparse();

  // A category is defined: it is known from here on and gets the next number.
  void DefineCategory(TextView name);

  CLexerForCategory lexer;
  CategoryTables& tables;
  int categoryCount = 0;  // categories written so far; the next one gets this number
};
