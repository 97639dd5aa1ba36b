#include "lexer_category.h"

#include "checkers/frame/log_printer.h"
#include "checkers/frame/token_values.h"
#include "foundation/name_table.h"

/*!include:re2c "checkers/frame/scanner.re" */

namespace {

int g_skipBom = 1;
CLogPrinter g_logPrinter;

using Grammar = groupscan::CCategoryGrammar;

}  // namespace

CLexerForCategory::CLexerForCategory() : CLexerFrame(g_skipBom) {}

Grammar::symbol_type CLexerForCategory::Lex() {
  for (;;) {
    scan.token = scan.cursor;
    /*!re2c
      "//" [^\n]*               { continue; }
      "category_define_begin"   { return Grammar::make_CATEGORY_DEFINE_BEGIN(); }
      "category_define_end"     { return Grammar::make_CATEGORY_DEFINE_END(); }
      "category"                { return Grammar::make_CATEGORY(); }
      "name"                    { return Grammar::make_CATEGORY_NAME(); }
      "-"? ("0" | [1-9][0-9]*)  { return Grammar::make_INT(TextToLong(TokenBegin(), TokenLength())); }
      "-"? [0-9]+ "." [0-9]* ([eE] [+-]? [0-9]+)? / [^] {
        return Grammar::make_DECIMAL(TextToDouble(TokenBegin(), TokenLength()));
      }
      "@" [A-Za-z_] [A-Za-z0-9_]* {
        int number = g_precompiledHeader.Find(TokenView(1));
        if (number == -1)
          g_logPrinter.PrintLog(0, u"Undefined word[%s] in precompiled header", TokenText().c_str());
        return Grammar::make_INT(number);
      }
      "[" [^\]]* "]" {
        CountNewlines();
        return Grammar::make_STRING(TokenText(1, 1));
      }
      [%(),;=[\]{}]             { return Grammar::symbol_type(TokenUnit(0)); }
      [ \t\r]                   { continue; }
      "\n"                      { ++lineNumber; continue; }
      [^] {
        g_logPrinter.PrintLog(0, u"invalid char [%s] at line [%d]", TokenText().c_str(), lineNumber + 1);
        continue;
      }
      $                         { return Grammar::make_YYEOF(); }
    */
  }
}
