%require "3.8"
%language "c++"
%skeleton "lalr1.cc"
%define api.namespace {spawnscan}
%define api.parser.class {CSpawnGrammar}
%define api.value.type {TokenValue}
%define api.token.raw
%param {CLexerForNPCSpawn& lexer}
%parse-param {CParserForNPCSpawn& parser}

%code requires {
#include "frame/token_value.h"
class CLexerForNPCSpawn;
class CParserForNPCSpawn;
}

%code {
#include "parser_spawn.h"

#include "frame/checker_main.h"
}

%token TERRITORY_BEGIN TERRITORY_END NPC_MAKER_BEGIN NPC_MAKER_END BANNED_TERRITORY
%token NPC_BEGIN NPC_END POS TOTAL RESPAWN RESPAWN_RAND ANYWHERE
%token initial_spawn maximum_npc no ai all when_extinction_create nickname way_points
%token way_point_delays privates ai_parameters random1 random2 maker_spawn spawn_time anytime
%token siege_warfare_start pc_siege_warfare_start agit_attack_warfare_start
%token agit_defend_warfare_start door_open door_close death_time parameters dbname dbsaving
%token on_delete_create
%token <number> INT RESPAWNUNIT
%token <text> STRING
// The lexer reads these, but no rule takes them: wherever one stands the parse stops.
%token TERRITORY_DEFINE_BEGIN TERRITORY_DEFINE_END
%token <decimal> DECIMAL

// The punctuation marks.
%token LBRACE "{" RBRACE "}" LPAREN "(" RPAREN ")" SEMICOLON ";" EQUALS "=" COMMA "," PERCENT "%"

%start spawn_script

%%

spawn_script
  : some_defines
  ;

some_defines
  : some_defines some_define
  | some_define
  ;

// The texts of a block are needed only until the block is reduced.
some_define
  : territory_define { lexer.EndRecord(); }
  | npc_maker { lexer.EndRecord(); }
  ;

territory_define
  : TERRITORY_BEGIN STRING { parser.BeginTerritory($2); } "{" territory_points "}" TERRITORY_END {
      parser.EndTerritory();
    }
  ;

// A corner: x, y, and the lowest and highest ground there. The items of this and the other lists
// are written in the lists' rules rather than as rules of their own: the language is the same,
// and the parser makes one reduction an item, not two.
territory_points
  : territory_points ";" "{" INT ";" INT ";" INT ";" INT "}" {
      parser.AddTerritoryPoint($4, $6, $8, $10);
    }
  | "{" INT ";" INT ";" INT ";" INT "}" { parser.AddTerritoryPoint($2, $4, $6, $8); }
  ;

npc_maker
  : NPC_MAKER_BEGIN territory_indices banned_territory_define initial_spawn_define
    spawn_time_define maximum_npc_define NPC_spawn_defines NPC_MAKER_END { parser.EndMaker(); }
  ;

territory_indices
  : territory_indices ";" STRING { parser.FindTerritory($3); }
  | STRING { parser.FindTerritory($1); }
  ;

banned_territory_define
  : BANNED_TERRITORY "=" "{" banned_territory_list "}"
  | %empty
  ;

banned_territory_list
  : banned_territory_list ";" STRING { parser.FindTerritory($3); }
  | STRING { parser.FindTerritory($1); }
  ;

initial_spawn_define
  : initial_spawn "=" random1
  | initial_spawn "=" random2
  | initial_spawn "=" all
  | %empty
  ;

// Only a window (two integers) counts as a spawn time that needs a maximum NPC count.
spawn_time_define
  : spawn_time "=" "(" INT ";" INT ")" { parser.spawnTimeDefined = true; }
  | spawn_time "=" anytime { parser.spawnTimeDefined = false; }
  | spawn_time "=" siege_warfare_start "(" INT ")" { parser.spawnTimeDefined = false; }
  | spawn_time "=" pc_siege_warfare_start "(" INT ")" { parser.spawnTimeDefined = false; }
  | spawn_time "=" agit_attack_warfare_start "(" STRING ")" { parser.spawnTimeDefined = false; }
  | spawn_time "=" agit_defend_warfare_start "(" STRING ")" { parser.spawnTimeDefined = false; }
  | spawn_time "=" door_open "(" STRING ")" { parser.spawnTimeDefined = false; }
  | spawn_time "=" door_close "(" STRING ")" { parser.spawnTimeDefined = false; }
  | %empty { parser.spawnTimeDefined = false; }
  ;

maximum_npc_define
  : maximum_npc "=" INT { parser.maximumNpcDefined = true; }
  | %empty { parser.maximumNpcDefined = false; }
  ;

NPC_spawn_defines
  : NPC_spawn_defines NPC_spawn_define
  | NPC_spawn_define
  ;

NPC_spawn_define
  : NPC_BEGIN STRING { parser.BeginNpc($2); } property_list NPC_END
  ;

property_list
  : property_list property
  | property
  ;

property
  : POS "=" ANYWHERE
  | POS "=" "{" spawn_point_list "}"
  | TOTAL "=" INT
  | RESPAWN "=" INT RESPAWNUNIT
  | RESPAWN "=" no
  | RESPAWN_RAND "=" INT RESPAWNUNIT
  | ai "=" STRING
  | way_points "=" "{" way_points_list "}"
  | way_point_delays "=" "{" way_point_delays_list "}"
  | nickname "=" STRING
  | privates "=" STRING
  | ai_parameters "=" "{" ai_parameter_list "}"
  | when_extinction_create "=" "{" INT RESPAWNUNIT "," STRING "}"
  | when_extinction_create "=" "{" INT RESPAWNUNIT "," maker_spawn "}"
  | dbname "=" STRING { parser.SetDbName($3); }
  | dbsaving "=" "{" dbsaving_list "}" { parser.CheckDbSaving(); }
  | on_delete_create "(" INT RESPAWNUNIT "," STRING ")"
  | on_delete_create "(" INT RESPAWNUNIT "," "{" string_list "}" ")"
  ;

string_list
  : string_list ";" STRING
  | STRING
  ;

dbsaving_list
  : dbsaving_list ";" dbsaving_prop
  | dbsaving_prop
  ;

dbsaving_prop
  : death_time
  | parameters
  | POS
  ;

way_points_list
  : way_points_list ";" "(" INT ";" INT ";" INT ")"
  | "(" INT ";" INT ";" INT ")"
  ;

way_point_delays_list
  : way_point_delays_list ";" INT RESPAWNUNIT
  | INT RESPAWNUNIT
  ;

ai_parameter_list
  : STRING "=" STRING { parser.SetAiParameter($1, $3); }
  | ai_parameter_list ";" STRING "=" STRING { parser.SetAiParameter($3, $5); }
  ;

// A spawn point with its share of the NPCs ({x;y;z;heading;percent%}), or one point without.
spawn_point_list
  : spawn_point_list ";" "{" INT ";" INT ";" INT ";" INT ";" INT "%" "}"
  | "{" INT ";" INT ";" INT ";" INT ";" INT "%" "}"
  | INT ";" INT ";" INT ";" INT
  ;

%%

void spawnscan::CSpawnGrammar::error(const std::string&) { ReportSyntaxError(); }

// The lexer and the generated parser's small stack functions flattened into the parse loop: a
// call less for every token.
[[gnu::flatten]] int CParserForNPCSpawn::yyparse() {
  spawnscan::CSpawnGrammar grammar(lexer, *this);
  return grammar.parse();
}
