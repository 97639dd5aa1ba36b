#include "lexer_recipe.h"

#include "checkers/frame/log_printer.h"
#include "checkers/frame/token_values.h"

/*!include:re2c "checkers/frame/scanner.re" */

namespace {

int g_skipBom = 1;
CLogPrinter g_logPrinter;

using Grammar = craftscan::CRecipeGrammar;

/*!conditions:re2c*/

void ReportInvalidChar(char16_t unit) {
  g_logPrinter.PrintLog(0, u"[LEXER_ERROR] Invalid char[%c]", static_cast<int>(unit));
}

}  // namespace

CLexerForrecipe::CLexerForrecipe() : CLexerFrame(g_skipBom) {}

void CLexerForrecipe::BeginScript() { Begin(yycscript); }

Grammar::symbol_type CLexerForrecipe::Lex() {
  for (;;) {
    scan.token = scan.cursor;
    if (bracketNeverCloses_ && condition == yycscript && scan.cursor < scan.limit &&
        *scan.cursor == u'[') {
      // The whole rest of the script is in the buffer already, and holds no "]".
      ++scan.cursor;
      ReportInvalidChar(u'[');
      continue;
    }
    /*!re2c
      identifier = [A-Za-z_] [A-Za-z0-9_]*;

      !include "checkers/frame/nested_comments.re";

      // Keywords match in exact lower case only; "none" is a word no rule accepts.
      <script> "none"          { return Grammar::make_NONE_WORD(); }
      <script> "recipe_begin"  { return Grammar::make_recipe_begin(); }
      <script> "level"         { return Grammar::make_level(); }
      <script> "material"      { return Grammar::make_material(); }
      <script> "npc_fee"       { return Grammar::make_npc_fee(); }
      <script> "catalyst"      { return Grammar::make_catalyst(); }
      <script> "product"       { return Grammar::make_product(); }
      <script> "mp_consume"    { return Grammar::make_mp_consume(); }
      <script> "success_rate"  { return Grammar::make_success_rate(); }
      <script> "item_id"       { return Grammar::make_item_id(); }
      <script> "recipe_end"    { return Grammar::make_recipe_end(); }
      <script> "="             { return Grammar::make_OP_EQ(); }

      // Integers may have leading zeros; after "$" a "0" stands alone.
      <script> "-"? [0-9]+  { return Grammar::make_INT(TextToLong(TokenBegin(), TokenLength())); }
      <script> "$" ("0" | [1-9] [0-9]*) {
        return Grammar::make_INT(TextToLong(TokenBegin() + 1, TokenLength() - 1));
      }
      // Decimals are a token no rule accepts.
      <script> "-"{0,2} [0-9]+ "." [0-9]*  { return Grammar::make_DECIMAL(); }

      // "&" and "/" are tokens no rule accepts.
      <script> [&;{}/]  { return Grammar::symbol_type(TokenUnit(0)); }

      <script> "[" [^\]]* "]" {
        CountNewlines();
        return Grammar::make_STRING(TokenText(1, 1));
      }
      <script> "[" {
        bracketNeverCloses_ = true;
        ReportInvalidChar(u'[');
        continue;
      }
      <script> identifier  { return Grammar::make_IDENTIFIER(); }

      <script> [ \t\r]+ { continue; }
      <script> "\n"     { ++lineNumber; continue; }
      <script> [^]      { ReportInvalidChar(TokenUnit(0)); continue; }
      <script> $        { return Grammar::make_YYEOF(); }
    */
  }
}
