#include "lexer_recipe.h"

#include "frame/log_printer.h"

/*!include:re2c "frame/scanner.re" */

namespace {

CLogPrinter g_logPrinter;

using Token = craftscan::CRecipeGrammar::token;

/*!conditions:re2c*/

void ReportInvalidChar(char16_t unit) {
  g_logPrinter.PrintLog(u"[LEXER_ERROR] Invalid char[%c]", static_cast<int>(unit));
}

}  // namespace

void CLexerForrecipe::BeginScript() { Begin(yycscript); }

CLexerForrecipe::TokenKind CLexerForrecipe::Lex(TokenValue* value) {
  for (;;) {
    scan.token = scan.cursor;
    if (bracketNeverCloses_ && condition == yycscript && scan.cursor < scan.limit &&
        *scan.cursor == u'[') {
      // The search that failed read to the end of the script, so all that is left is in the
      // buffer, and it holds no "]".
      ++scan.cursor;
      ReportInvalidChar(u'[');
      continue;
    }
    /*!re2c
      identifier = [A-Za-z_] [A-Za-z0-9_]*;

      !use:nested_comments;

      // Keywords match in exact lower case only; "none" is a word no rule accepts.
      <script> "none"          { return Token::NONE_WORD; }
      <script> "recipe_begin"  { return Token::recipe_begin; }
      <script> "level"         { return Token::level; }
      <script> "material"      { return Token::material; }
      <script> "npc_fee"       { return Token::npc_fee; }
      <script> "catalyst"      { return Token::catalyst; }
      <script> "product"       { return Token::product; }
      <script> "mp_consume"    { return Token::mp_consume; }
      <script> "success_rate"  { return Token::success_rate; }
      <script> "item_id"       { return Token::item_id; }
      <script> "recipe_end"    { return Token::recipe_end; }
      <script> equals          { return Token::OP_EQ; }

      // Integers may have leading zeros; after "$" a "0" stands alone.
      <script> "-"? [0-9]+  { value->SetNumber(Integer()); return Token::INT; }
      <script> "$" ("0" | [1-9] [0-9]*)  { value->SetNumber(Integer(1)); return Token::INT; }
      // Decimals are a token no rule accepts.
      <script> "-"{0,2} [0-9]+ "." [0-9]*  { return Token::DECIMAL; }

      <script> "{"    { return Token::LBRACE; }
      <script> "}"    { return Token::RBRACE; }
      <script> ";"    { return Token::SEMICOLON; }
      // "&" and "/" are tokens no rule accepts.
      <script> [&/]   { return Token::YYUNDEF; }

      <script> bracketed_line {
        value->SetText(KeepText(1, 1));
        return Token::STRING;
      }
      <script> bracketed {
        CountNewlines();
        value->SetText(KeepText(1, 1));
        return Token::STRING;
      }
      <script> "[" {
        bracketNeverCloses_ = true;
        ReportInvalidChar(u'[');
        continue;
      }
      <script> identifier  { return Token::IDENTIFIER; }

      !use:script_blanks_and_newlines;
      <script> [^]      { ReportInvalidChar(TokenUnit(0)); continue; }
      <script> $        { return Token::YYEOF; }
    */
  }
}
