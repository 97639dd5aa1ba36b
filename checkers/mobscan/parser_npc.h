#pragma once
// The parser of npcdata.txt; it holds its lexer and writes the NPC tables.
#include "foundation/table_writer.h"
#include "lexer_npc.h"

// The tables mobscan writes: the NPCs numbered by id, and the categories of each NPC.
struct NpcTables {
  CUtf16LineWriter pch{"npc_pch.txt"};
  CUtf16LineWriter pch2{"npc_pch2.txt"};
};

class CParserForNPC {
 public:
  // Points the parser's messages at the lexer's line counter.
  CParserForNPC(CScript& script, NpcTables& tables);

  bool create() { return true; }

  // Parses the whole script: 0 when it is accepted, non-zero at the first syntax error.
  int yyparse();
  // A failed parse, after the units the lexer had read: the line and the last NPC id.
  void ReportFailure(long long line) const;

  // What the grammar's actions do.
  void DefineNpc(TextView classWord, int id, TextView name);
  void CheckWord(int fieldCode, TextView word);
  void WriteCategory(int category);
  // The item of a drop list, and of a goods list: each with its message when no table holds it.
  void CheckDropItem(TextView name);
  void CheckGoodItem(TextView name);

  CLexerForNPC lexer;
  NpcTables& tables;
  // The id of the most recent NPC header, printed when a parse fails. A parse that fails before
  // the first header prints 0, as no NPC has been read yet.
  int lastNpcId = 0;
  int currentNpcId = 0;  // the id of the NPC being read, the second column of category lines

 private:
  void CheckItemName(TextView name, const char16_t* message);
};
