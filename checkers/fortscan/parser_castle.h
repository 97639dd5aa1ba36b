#pragma once
// The parser of castledata.txt; it holds its lexer.
#include "lexer_castle.h"

class CParserForCastle {
 public:
  bool create() { return lexer.create(); }

  // Parses the whole script: 0 when it is accepted, non-zero at the first syntax error or at
  // the first NPC that no name table holds (undefinedNpc tells which).
  int yyparse();

  // A residence's name is known to the checks from its header on.
  void RegisterResidence(const WideString& name);
  // An owned or additional NPC: false, after its message, when no table holds it.
  bool CheckNpc(const WideString& npcName);

  CLexerForCastle lexer;
  bool undefinedNpc = false;  // the parse stopped at an NPC no table holds
};
