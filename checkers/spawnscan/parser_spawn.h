#pragma once
// The parser of npcpos.txt; it holds its lexer and checks territories and makers.
#include <map>
#include <memory>
#include <optional>

#include "frame/checker_main.h"
#include "lexer_spawn.h"
#include "territory.h"

class CParserForNPCSpawn {
 public:
  CParserForNPCSpawn(CScript& script, NoTables&) : lexer(script) {}

  bool create() { return true; }

  // Parses the whole script: 0 when it is accepted, non-zero at the first syntax error.
  int yyparse();

  // What the grammar's actions do.
  void BeginTerritory(TextView name);
  void AddTerritoryPoint(int x, int y, int zLow, int zHigh);
  void EndTerritory();
  void FindTerritory(TextView name);
  void EndMaker();
  void BeginNpc(TextView name);
  void SetDbName(TextView name) { dbName.emplace(name.View()); }
  void CheckDbSaving();
  void SetAiParameter(TextView name, TextView value);

  CLexerForNPCSpawn lexer;
  // The territory being defined; a territory is needed only until its convexity is checked.
  std::unique_ptr<CTerritory> currentTerritory;
  bool spawnTimeDefined = false;   // the maker gave a spawn_time window
  bool maximumNpcDefined = false;  // the maker gave maximum_npc
  // The dbname of the NPC definition being read; an empty name is a name given.
  std::optional<WideString> dbName;
  // Every AI parameter of the script by name, the last value given winning.
  std::map<WideString, WideString, std::less<>> aiParams;
};
