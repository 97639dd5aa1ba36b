#pragma once
// The parser of castledata.txt; it holds its lexer. It writes no table.
#include "frame/checker_main.h"
#include "lexer_castle.h"

class CParserForCastle {
 public:
  CParserForCastle(CScript& script, NoTables&) : lexer(script) {}

  bool create() {
    lexer.BeginScript();
    return true;
  }

  // Parses the whole script: 0 when it is accepted, non-zero at the first syntax error or at
  // the first NPC that no name table holds.
  int yyparse();

  // A residence's name is known to the checks from its header on.
  void RegisterResidence(TextView name);
  // An owned or additional NPC: false, after its message, when no table holds it.
  bool CheckNpc(TextView npcName);

  CLexerForCastle lexer;
  // The parse stopped at an NPC no table holds: the run ends with status 1 and nothing more.
  bool stopped = false;
};
