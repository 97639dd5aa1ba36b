#pragma once
// The parser of npcdata.txt; it holds its lexer and writes the NPC tables.
#include <string_view>

#include "foundation/table_writer.h"
#include "lexer_npc.h"

class CParserForNPC {
 public:
  // Points the parser's messages at the lexer's line counter and loads the script. False when
  // the script cannot be loaded.
  bool create();

  // Parses the whole script: 0 when it is accepted, non-zero at the first syntax error.
  int yyparse();

  // What the grammar's actions do.
  void DefineNpc(std::u16string_view classWord, int id, std::u16string_view name);
  void CheckWord(int fieldCode, std::u16string_view word);
  void WriteCategory(int category);
  void CheckItemName(std::u16string_view name, const char16_t* message);

  CLexerForNPC lexer;
  // The id of the most recent NPC header, printed when a parse fails. A parse that fails before
  // the first header prints 0, as no NPC has been read yet.
  int lastNpcId = 0;
  int currentNpcId = 0;  // the id of the NPC being read, the second column of category lines

 private:
  WideString line_;  // the table line being formatted
};

// npc_pch.txt and npc_pch2.txt, opened by main.
extern CUtf16LineWriter g_pchFile;
extern CUtf16LineWriter g_pch2File;
void WriteNpcPch(const char16_t* text);
void WriteNpcPch2(const char16_t* text);

// The value a word stands for in the field, or -1 when the field has no such word; letter case
// does not matter.
int FindWordValue(int fieldCode, std::u16string_view word);
