#include "lexer_macro_merge.h"

#include "merged_output.h"

/*!include:re2c "checkers/frame/scanner.re" */

namespace {

using Token = expandscan::CMacroMergeGrammar::token;

/*!conditions:re2c*/

}  // namespace

void CLexerForMacroMerge::BeginScript() { Begin(yycscript); }

void CLexerForMacroMerge::Echo() { merged_.WriteScript(KeepText()); }

int CLexerForMacroMerge::Lex(TokenValue* value) {
  for (;;) {
    scan.token = scan.cursor;
    /*!re2c
      // Every unit but blanks, line ends and ( ) * , / ; < > (NUL and lone surrogates included).
      word_unit = [^\t\n\r ()*,/;<>];

      // Block comments nest; the script condition comes back when the outermost one closes.
      // Inside one only "\n" ends a line.
      <comment> "/*"  { Echo(); ++commentDepth; continue; }
      <comment> "*/"  {
        Echo();
        if (--commentDepth == 0) Begin(yycscript);
        continue;
      }
      <comment> "\n"  { Echo(); ++lineNumber; continue; }
      <comment> [^*/\n]+ | [^] { Echo(); continue; }
      <comment> $     { return Token::YYEOF; }

      // A line comment takes a "\r" before its line end.
      <script> line_comment { Echo(); continue; }
      <script> "/*"   { Echo(); commentDepth = 1; Begin(yyccomment); continue; }
      // Only as a whole word: "MACROS" or "Macro" is a word.
      <script> "MACRO" { return Token::MACRO; }
      // A bracketed text; when word units go on right after its "]", the whole run is a word.
      <script> "[" [^[\]]* "]" {
        CountNewlines();
        value->text = KeepText(1, 1);
        return Token::BRACKET_TEXT;
      }
      <script> [*;/]  { Echo(); continue; }
      <script> [(),<>] { value->text = KeepText(); return TokenUnit(0); }
      // "\r\n" and "\n\r" end one line each, as do a lone "\r" and a lone "\n".
      <script> "\r\n" | "\n\r" | "\r" | "\n" { Echo(); ++lineNumber; continue; }
      <script> [ \t]+ { Echo(); continue; }
      <script> word_unit+ { value->text = KeepText(); return Token::AI_WORD; }
      <script> $      { return Token::YYEOF; }
    */
  }
}
