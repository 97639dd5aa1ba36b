#pragma once
// The parser of categorydata.txt; it holds its lexer.
#include "checkers/frame/line_writer.h"
#include "lexer_category.h"

class CParserForCategory {
 public:
  bool create() { return lexer.create(); }

  // Parses the whole script: 0 when it is accepted, non-zero at the first syntax error.
  int yyparse();

  CLexerForCategory lexer;
  int categoryCount = 0;  // categories written so far; the next one gets this number
};

// category_pch.txt, opened by main.
extern CUtf16LineWriter g_pchFile;
void WriteCategoryPch(const char16_t* text);
