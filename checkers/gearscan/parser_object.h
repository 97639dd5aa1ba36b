#pragma once
// The parser of itemdata.txt; it holds its lexer.
#include "foundation/table_writer.h"
#include "lexer_object.h"
#include "platform/wide_string.h"

class CParserForObject {
 public:
  // Loads the script for the lexer; false when it cannot be loaded.
  bool create() { return lexer.create(); }

  // Parses the whole script: 0 when it is accepted, non-zero at the first syntax error or at an
  // item skill that no name table holds.
  int yyparse();

  CLexerForObject lexer;
  int currentItemId = 0;            // id of the last item header; its category lines carry it
  bool undefinedItemSkill = false;  // the parse stopped at an item skill no table holds

  // The table line being formatted, kept to spare an allocation per line.
  WideString tableLine;
};

// item_pch.txt and item_pch2.txt, opened by main.
extern CUtf16LineWriter g_pchFile;
extern CUtf16LineWriter g_pch2File;
void WriteItemPch(const char16_t* text);
void WriteItemPch2(const char16_t* text);
