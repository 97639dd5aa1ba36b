#include "lexer_macro.h"

#include "checkers/frame/log_printer.h"

/*!include:re2c "checkers/frame/scanner.re" */

namespace {

int g_skipBom = 1;
CLogPrinter g_logPrinter;

using Token = expandscan::CMacroGrammar::token;

/*!conditions:re2c*/

}  // namespace

CLexerForMacro::CLexerForMacro() : CLexerFrame(g_skipBom) {}

void CLexerForMacro::BeginScript() { Begin(yycscript); }

int CLexerForMacro::Lex(expandscan::CMacroGrammar::value_type& value) {
  for (;;) {
    scan.token = scan.cursor;
    /*!re2c
      // Block comments nest; the definitions condition comes back when the outermost one closes.
      <comment> "/*"  { ++commentDepth; continue; }
      <comment> "*/"  {
        if (--commentDepth == 0) Begin(yycscript);
        continue;
      }
      <comment> "\n"  { ++lineNumber; continue; }
      <comment> [^]   { continue; }
      <comment> $     { return Token::YYEOF; }

      // A line comment ends at a line end or at the end of the file.
      <script> "//" [^\n]*  { continue; }
      <script> "/*"         { commentDepth = 1; Begin(yyccomment); continue; }
      <script> [&(),;={}_]  { return TokenUnit(0); }
      // A body: everything between the brackets, line ends included.
      <script> "[" [^[\]]* "]" {
        CountNewlines();
        value.text = TokenView(1, 1);
        return Token::BRACKET_TEXT;
      }
      <script> [A-Za-z_] [A-Za-z0-9_]* {
        value.text = TokenView();
        return Token::IDENTIFIER;
      }
      <script> [ \t\r]      { continue; }
      <script> "\n"         { ++lineNumber; continue; }
      <script> [^] {
        g_logPrinter.PrintLog(0, u"[LEXER_ERROR] Invalid char = %s", TokenText().c_str());
        continue;
      }
      <script> $            { return Token::YYEOF; }
    */
  }
}
