#include "lexer_macro.h"

#include "frame/log_printer.h"

/*!include:re2c "frame/scanner.re" */

namespace {

CLogPrinter g_logPrinter;

using Token = expandscan::CMacroGrammar::token;

/*!conditions:re2c*/

}  // namespace

void CLexerForMacro::BeginScript() { Begin(yycscript); }

CLexerForMacro::TokenKind CLexerForMacro::Lex(TokenValue* value) {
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

      <script> line_comment { continue; }
      <script> "/*"         { commentDepth = 1; Begin(yyccomment); continue; }
      <script> "("          { return Token::LPAREN; }
      <script> ")"          { return Token::RPAREN; }
      <script> ","          { return Token::COMMA; }
      // Tokens no rule accepts.
      <script> [&;={}_]     { return Token::YYUNDEF; }
      // A body: everything between the brackets, line ends included; it holds no "[" either.
      <script> "[" [^[\]]* "]" {
        CountNewlines();
        value->SetText(KeepText(1, 1));
        return Token::BRACKET_TEXT;
      }
      <script> [A-Za-z_] [A-Za-z0-9_]* {
        value->SetText(KeepText());
        return Token::IDENTIFIER;
      }
      !use:script_blanks_and_newlines;
      <script> [^] {
        g_logPrinter.PrintLog(u"[LEXER_ERROR] Invalid char = %s", TokenText().c_str());
        continue;
      }
      <script> $            { return Token::YYEOF; }
    */
  }
}
