#include "lexer_spawn.h"

#include "frame/log_printer.h"
#include "spawn_words.h"

/*!include:re2c "frame/scanner_local.re" */

namespace {

CLogPrinter g_logPrinter;

using Token = spawnscan::CSpawnGrammar::token;

}  // namespace

// Keywords match only as written, and there is no word rule: a keyword is matched even where
// letters follow it, and any other letter is an invalid character on its own.
CLexerForNPCSpawn::TokenKind CLexerForNPCSpawn::Lex(TokenValue* value) {
  CLocalScan read(*this);
  for (;;) {
    read.StartToken();
    /*!re2c
      line_comment                  { continue; }
      "territory_define_begin"      { return Token::TERRITORY_DEFINE_BEGIN; }
      "territory_define_end"        { return Token::TERRITORY_DEFINE_END; }
      "territory_begin"             { return Token::TERRITORY_BEGIN; }
      "territory_end"               { return Token::TERRITORY_END; }
      "npcmaker_begin"              { return Token::NPC_MAKER_BEGIN; }
      "npcmaker_end"                { return Token::NPC_MAKER_END; }
      "banned_territory"            { return Token::BANNED_TERRITORY; }
      "npc_begin"                   { return Token::NPC_BEGIN; }
      "npc_end"                     { return Token::NPC_END; }
      "pos"                         { return Token::POS; }
      "total"                       { return Token::TOTAL; }
      "respawn"                     { return Token::RESPAWN; }
      "respawn_rand"                { return Token::RESPAWN_RAND; }
      // Leading zeros are allowed; a value beyond the int range reads as the nearest limit.
      "-"? [0-9]+                   {
        read.Sync();
        value->SetNumber(Integer());
        return Token::INT;
      }
      "-"? [0-9]+ "." [0-9]* ([eE] [+-]? [0-9]+)? / [^] {
        read.Sync();
        value->SetDecimal(Decimal());
        return Token::DECIMAL;
      }
      "anywhere"                    { return Token::ANYWHERE; }
      "initial_spawn"               { return Token::initial_spawn; }
      "maximum_npc"                 { return Token::maximum_npc; }
      "no"                          { return Token::no; }
      "ai_parameters"               { return Token::ai_parameters; }
      "ai"                          { return Token::ai; }
      "all"                         { return Token::all; }
      "when_extinction_create"      { return Token::when_extinction_create; }
      "nickname"                    { return Token::nickname; }
      "random1"                     { return Token::random1; }
      "random2"                     { return Token::random2; }
      "maker_spawn"                 { return Token::maker_spawn; }
      "spawn_time"                  { return Token::spawn_time; }
      "anytime"                     { return Token::anytime; }
      "siege_warfare_start"         { return Token::siege_warfare_start; }
      "pc_siege_warfare_start"      { return Token::pc_siege_warfare_start; }
      "agit_attack_warfare_start"   { return Token::agit_attack_warfare_start; }
      "agit_defend_warfare_start"   { return Token::agit_defend_warfare_start; }
      "door_open"                   { return Token::door_open; }
      "door_close"                  { return Token::door_close; }
      "WayPoints"                   { return Token::way_points; }
      "WayPointDelays"              { return Token::way_point_delays; }
      "Privates"                    { return Token::privates; }
      "dbname"                      { return Token::dbname; }
      "dbsaving"                    { return Token::dbsaving; }
      "death_time"                  { return Token::death_time; }
      "parameters"                  { return Token::parameters; }
      "on_delete_create"            { return Token::on_delete_create; }
      "min"                         { value->SetNumber(kUnitMin); return Token::RESPAWNUNIT; }
      "sec"                         { value->SetNumber(kUnitSec); return Token::RESPAWNUNIT; }
      "hour"                        { value->SetNumber(kUnitHour); return Token::RESPAWNUNIT; }
      "day"                         { value->SetNumber(kUnitDay); return Token::RESPAWNUNIT; }
      bracketed_line {
        read.Sync();
        value->SetText(KeepText(1, 1));
        return Token::STRING;
      }
      bracketed {
        read.Sync();
        CountNewlines();
        value->SetText(KeepText(1, 1));
        return Token::STRING;
      }
      "{"                           { return Token::LBRACE; }
      "}"                           { return Token::RBRACE; }
      "("                           { return Token::LPAREN; }
      ")"                           { return Token::RPAREN; }
      ";"                           { return Token::SEMICOLON; }
      equals_after_blanks           { return Token::EQUALS; }
      ","                           { return Token::COMMA; }
      "%"                           { return Token::PERCENT; }
      // A bracket no other bracket matches is a token no rule accepts.
      [[\]]                         { return Token::YYUNDEF; }
      !use:blanks_and_newlines;
      [^] {
        g_logPrinter.PrintLog(u"invalid char [%c] at line [%lld]", TokenUnit(0), MessageLine());
        continue;
      }
      $                             { return Token::YYEOF; }
    */
  }
}
