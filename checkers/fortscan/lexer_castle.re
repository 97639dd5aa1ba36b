#include "lexer_castle.h"

#include "checkers/frame/log_printer.h"
#include "checkers/frame/token_values.h"

/*!include:re2c "checkers/frame/scanner.re" */

namespace {

int g_skipBom = 1;
CLogPrinter g_logPrinter;

using Grammar = fortscan::CCastleGrammar;

/*!conditions:re2c*/

}  // namespace

CLexerForCastle::CLexerForCastle() : CLexerFrame(g_skipBom) {}

void CLexerForCastle::BeginScript() { Begin(yycscript); }

Grammar::symbol_type CLexerForCastle::Lex() {
  for (;;) {
    scan.token = scan.cursor;
    /*!re2c
      identifier = [A-Za-z_] [A-Za-z0-9_]*;

      !include "checkers/frame/nested_comments.re";

      // Keywords match in exact lower case only; "none" is a word no rule accepts.
      <script> "none"                        { return Grammar::make_NONE_WORD(); }
      <script> "castle_begin"                { return Grammar::make_castle_begin(); }
      <script> "agit_begin"                  { return Grammar::make_agit_begin(); }
      <script> "residence_territory"         { return Grammar::make_residence_territory(); }
      <script> "battlefield_territory"       { return Grammar::make_battlefield_territory(); }
      <script> "headquarter_territory"       { return Grammar::make_headquarter_territory(); }
      <script> "domain_territory"            { return Grammar::make_domain_territory(); }
      <script> "manor_territory"             { return Grammar::make_manor_territory(); }
      <script> "owner_restart_point"         { return Grammar::make_owner_restart_point(); }
      <script> "chao_restart_point"          { return Grammar::make_chao_restart_point(); }
      <script> "mercenary_point_list"        { return Grammar::make_mercenary_point_list(); }
      <script> "other_restart_village_list"  { return Grammar::make_other_restart_village_list(); }
      <script> "banish_point_list"           { return Grammar::make_banish_point_list(); }
      <script> "owning_npc_list"             { return Grammar::make_owning_npc_list(); }
      <script> "additional_npc_list"         { return Grammar::make_additional_npc_list(); }
      <script> "boss_npc_list"               { return Grammar::make_boss_npc_list(); }
      <script> "agit_list"                   { return Grammar::make_agit_list(); }
      <script> "next_siege"                  { return Grammar::make_next_siege(); }
      <script> "siege_term"                  { return Grammar::make_siege_term(); }
      <script> "residence_state"             { return Grammar::make_residence_state(); }
      <script> "residence_gate_list"         { return Grammar::make_residence_gate_list(); }
      <script> "breakable_wall_list"         { return Grammar::make_breakable_wall_list(); }
      <script> "holything"                   { return Grammar::make_holything(); }
      <script> "residence_grade"             { return Grammar::make_residence_grade(); }
      <script> "tax_rate"                    { return Grammar::make_tax_rate(); }
      <script> "tax_sysget_rate"             { return Grammar::make_tax_sysget_rate(); }
      <script> "castle_end"                  { return Grammar::make_castle_end(); }
      <script> "agit_end"                    { return Grammar::make_agit_end(); }
      // The three states a residence can be in.
      <script> "initial" | "normal" | "siege"  { return Grammar::make_RESIDENCE_STATE(); }
      <script> "="                           { return Grammar::make_OP_EQ(); }

      // Integers may have leading zeros; after "$" a "0" stands alone.
      <script> "-"? [0-9]+  { return Grammar::make_INT(TextToLong(TokenBegin(), TokenLength())); }
      <script> "$" ("0" | [1-9] [0-9]*) {
        return Grammar::make_INT(TextToLong(TokenBegin() + 1, TokenLength() - 1));
      }
      // Decimals are a token no rule accepts.
      <script> "-"{0,2} [0-9]+ "." [0-9]*  { return Grammar::make_DECIMAL(); }

      // "&" is a token no rule accepts; "/" separates the figures of a siege date.
      <script> [&;{}/]  { return Grammar::symbol_type(TokenUnit(0)); }

      // A name holds no bracket of either kind.
      <script> "[" [^[\]]* "]" {
        CountNewlines();
        return Grammar::make_STRING(TokenText(1, 1));
      }
      <script> identifier  { return Grammar::make_WORD(); }

      <script> [ \t\r]+ { continue; }
      <script> "\n"     { ++lineNumber; continue; }
      <script> [^] {
        g_logPrinter.PrintLog(0, u"[LEXER_ERROR] Invalid char[%c]", static_cast<int>(TokenUnit(0)));
        continue;
      }
      <script> $        { return Grammar::make_YYEOF(); }
    */
  }
}
