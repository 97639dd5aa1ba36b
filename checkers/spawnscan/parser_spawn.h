#pragma once
// The parser of npcpos.txt; it holds its lexer and checks territories and makers.
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "lexer_spawn.h"
#include "territory.h"

class CParserForNPCSpawn {
 public:
  bool create() { return lexer.create(); }

  // Parses the whole script: 0 when it is accepted, non-zero at the first syntax error.
  int yyparse();

  // What the grammar's actions do.
  void BeginTerritory(std::u16string_view name);
  void AddTerritoryPoint(int x, int y, int zLow, int zHigh);
  void EndTerritory();
  void FindTerritory(std::u16string_view name);
  void EndMaker();
  void BeginNpc(std::u16string_view name);
  void SetDbName(std::u16string_view name) { dbName.emplace(name); }
  void CheckDbSaving();
  void SetAiParameter(std::u16string_view name, std::u16string_view value);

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
