#include "lexer_spawn.h"

#include "checkers/frame/log_printer.h"
#include "checkers/frame/token_values.h"
#include "spawn_words.h"

/*!include:re2c "checkers/frame/scanner.re" */

namespace {

int g_skipBom = 1;
CLogPrinter g_logPrinter;

using Grammar = spawnscan::CSpawnGrammar;

}  // namespace

CLexerForNPCSpawn::CLexerForNPCSpawn() : CLexerFrame(g_skipBom, &recentInput_) {}

// Keywords match only as written, and there is no word rule: a keyword is matched even where
// letters follow it, and any other letter is an invalid character on its own.
Grammar::symbol_type CLexerForNPCSpawn::Lex() {
  for (;;) {
    scan.token = scan.cursor;
    /*!re2c
      "//" [^\n]*                   { continue; }
      "territory_define_begin"      { return Grammar::make_TERRITORY_DEFINE_BEGIN(); }
      "territory_define_end"        { return Grammar::make_TERRITORY_DEFINE_END(); }
      "territory_begin"             { return Grammar::make_TERRITORY_BEGIN(); }
      "territory_end"               { return Grammar::make_TERRITORY_END(); }
      "npcmaker_begin"              { return Grammar::make_NPC_MAKER_BEGIN(); }
      "npcmaker_end"                { return Grammar::make_NPC_MAKER_END(); }
      "banned_territory"            { return Grammar::make_BANNED_TERRITORY(); }
      "npc_begin"                   { return Grammar::make_NPC_BEGIN(); }
      "npc_end"                     { return Grammar::make_NPC_END(); }
      "pos"                         { return Grammar::make_POS(); }
      "total"                       { return Grammar::make_TOTAL(); }
      "respawn"                     { return Grammar::make_RESPAWN(); }
      "respawn_rand"                { return Grammar::make_RESPAWN_RAND(); }
      "-"? [0-9]+                   { return Grammar::make_INT(TextToLong(TokenBegin(), TokenLength())); }
      "-"? [0-9]+ "." [0-9]* ([eE] [+-]? [0-9]+)? / [^] {
        return Grammar::make_DECIMAL(TextToDouble(TokenBegin(), TokenLength()));
      }
      "anywhere"                    { return Grammar::make_ANYWHERE(); }
      "initial_spawn"               { return Grammar::make_initial_spawn(); }
      "maximum_npc"                 { return Grammar::make_maximum_npc(); }
      "no"                          { return Grammar::make_no(); }
      "ai_parameters"               { return Grammar::make_ai_parameters(); }
      "ai"                          { return Grammar::make_ai(); }
      "all"                         { return Grammar::make_all(); }
      "when_extinction_create"      { return Grammar::make_when_extinction_create(); }
      "nickname"                    { return Grammar::make_nickname(); }
      "random1"                     { return Grammar::make_random1(); }
      "random2"                     { return Grammar::make_random2(); }
      "maker_spawn"                 { return Grammar::make_maker_spawn(); }
      "spawn_time"                  { return Grammar::make_spawn_time(); }
      "anytime"                     { return Grammar::make_anytime(); }
      "siege_warfare_start"         { return Grammar::make_siege_warfare_start(); }
      "pc_siege_warfare_start"      { return Grammar::make_pc_siege_warfare_start(); }
      "agit_attack_warfare_start"   { return Grammar::make_agit_attack_warfare_start(); }
      "agit_defend_warfare_start"   { return Grammar::make_agit_defend_warfare_start(); }
      "door_open"                   { return Grammar::make_door_open(); }
      "door_close"                  { return Grammar::make_door_close(); }
      "WayPoints"                   { return Grammar::make_way_points(); }
      "WayPointDelays"              { return Grammar::make_way_point_delays(); }
      "Privates"                    { return Grammar::make_privates(); }
      "dbname"                      { return Grammar::make_dbname(); }
      "dbsaving"                    { return Grammar::make_dbsaving(); }
      "death_time"                  { return Grammar::make_death_time(); }
      "parameters"                  { return Grammar::make_parameters(); }
      "on_delete_create"            { return Grammar::make_on_delete_create(); }
      "min"                         { return Grammar::make_RESPAWNUNIT(kUnitMin); }
      "sec"                         { return Grammar::make_RESPAWNUNIT(kUnitSec); }
      "hour"                        { return Grammar::make_RESPAWNUNIT(kUnitHour); }
      "day"                         { return Grammar::make_RESPAWNUNIT(kUnitDay); }
      "[" [^\]]* "]" {
        CountNewlines();
        return Grammar::make_STRING(TokenText(1, 1));
      }
      [%(),;=[\]{}]                 { return Grammar::symbol_type(TokenUnit(0)); }
      [ \t\r]                       { continue; }
      "\n"                          { ++lineNumber; continue; }
      [^] {
        g_logPrinter.PrintLog(0, u"invalid char [%c] at line [%d]", TokenUnit(0), lineNumber + 1);
        continue;
      }
      $                             { return Grammar::make_YYEOF(); }
    */
  }
}
