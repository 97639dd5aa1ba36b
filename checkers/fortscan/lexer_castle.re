#include "lexer_castle.h"

#include "frame/log_printer.h"

/*!include:re2c "frame/scanner.re" */

namespace {

CLogPrinter g_logPrinter;

using Token = fortscan::CCastleGrammar::token;

/*!conditions:re2c*/

}  // namespace

void CLexerForCastle::BeginScript() { Begin(yycscript); }

CLexerForCastle::TokenKind CLexerForCastle::Lex(TokenValue* value) {
  for (;;) {
    scan.token = scan.cursor;
    /*!re2c
      identifier = [A-Za-z_] [A-Za-z0-9_]*;

      !use:nested_comments;

      // Keywords match in exact lower case only; "none" is a word no rule accepts.
      <script> "none"                        { return Token::NONE_WORD; }
      <script> "castle_begin"                { return Token::castle_begin; }
      <script> "agit_begin"                  { return Token::agit_begin; }
      <script> "residence_territory"         { return Token::residence_territory; }
      <script> "battlefield_territory"       { return Token::battlefield_territory; }
      <script> "headquarter_territory"       { return Token::headquarter_territory; }
      <script> "domain_territory"            { return Token::domain_territory; }
      <script> "manor_territory"             { return Token::manor_territory; }
      <script> "owner_restart_point"         { return Token::owner_restart_point; }
      <script> "chao_restart_point"          { return Token::chao_restart_point; }
      <script> "mercenary_point_list"        { return Token::mercenary_point_list; }
      <script> "other_restart_village_list"  { return Token::other_restart_village_list; }
      <script> "banish_point_list"           { return Token::banish_point_list; }
      <script> "owning_npc_list"             { return Token::owning_npc_list; }
      <script> "additional_npc_list"         { return Token::additional_npc_list; }
      <script> "boss_npc_list"               { return Token::boss_npc_list; }
      <script> "agit_list"                   { return Token::agit_list; }
      <script> "next_siege"                  { return Token::next_siege; }
      <script> "siege_term"                  { return Token::siege_term; }
      <script> "residence_state"             { return Token::residence_state; }
      <script> "residence_gate_list"         { return Token::residence_gate_list; }
      <script> "breakable_wall_list"         { return Token::breakable_wall_list; }
      <script> "holything"                   { return Token::holything; }
      <script> "residence_grade"             { return Token::residence_grade; }
      <script> "tax_rate"                    { return Token::tax_rate; }
      <script> "tax_sysget_rate"             { return Token::tax_sysget_rate; }
      <script> "castle_end"                  { return Token::castle_end; }
      <script> "agit_end"                    { return Token::agit_end; }
      // The three states a residence can be in.
      <script> "initial" | "normal" | "siege"  { return Token::RESIDENCE_STATE; }
      <script> equals                        { return Token::OP_EQ; }

      // Integers may have leading zeros; after "$" a "0" stands alone.
      <script> "-"? [0-9]+  {
        value->SetNumber(Integer());
        return Token::INT;
      }
      <script> "$" ("0" | [1-9] [0-9]*)  {
        value->SetNumber(Integer(1));
        return Token::INT;
      }
      // Decimals are a token no rule accepts.
      <script> "-"{0,2} [0-9]+ "." [0-9]*  { return Token::DECIMAL; }

      <script> "{"  { return Token::LBRACE; }
      <script> "}"  { return Token::RBRACE; }
      <script> ";"  { return Token::SEMICOLON; }
      // "/" separates the figures of a siege date; "&" is a token no rule accepts.
      <script> "/"  { return Token::SLASH; }
      <script> "&"  { return Token::YYUNDEF; }

      // A name holds no bracket of either kind.
      <script> bracketed_flat_line {
        value->SetText(KeepText(1, 1));
        return Token::STRING;
      }
      <script> bracketed_flat {
        CountNewlines();
        value->SetText(KeepText(1, 1));
        return Token::STRING;
      }
      <script> identifier  { return Token::WORD; }

      !use:script_blanks_and_newlines;
      <script> [^] {
        g_logPrinter.PrintLog(u"[LEXER_ERROR] Invalid char[%c]", static_cast<int>(TokenUnit(0)));
        continue;
      }
      <script> $        { return Token::YYEOF; }
    */
  }
}
