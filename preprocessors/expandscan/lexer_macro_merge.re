#include "lexer_macro_merge.h"

#include "parser_macro_merge.h"

/*!include:re2c "checkers/frame/scanner.re" */

namespace {

int g_skipBom = 1;

using Token = expandscan::CMacroMergeGrammar::token;

/*!conditions:re2c*/

}  // namespace

CLexerForMacroMerge::CLexerForMacroMerge() : CLexerFrame(g_skipBom) {}

void CLexerForMacroMerge::BeginScript() { Begin(yycscript); }

int CLexerForMacroMerge::Lex(expandscan::CMacroMergeGrammar::value_type& value) {
  for (;;) {
    scan.token = scan.cursor;
    /*!re2c
      // Every unit but blanks, line ends and ( ) * , / ; < > (NUL and lone surrogates included).
      word_unit = [^\t\n\r ()*,/;<>];

      // Block comments nest; the script condition comes back when the outermost one closes.
      // Inside one only "\n" ends a line.
      <comment> "/*"          { g_mergedFile.WriteScript(ScriptText()); ++commentDepth; continue; }
      <comment> "*/"          {
        g_mergedFile.WriteScript(ScriptText());
        if (--commentDepth == 0) Begin(yycscript);
        continue;
      }
      <comment> "\n"          { g_mergedFile.WriteScript(ScriptText()); ++lineNumber; continue; }
      <comment> [^*/\n]+ | [^] { g_mergedFile.WriteScript(ScriptText()); continue; }
      <comment> $             { return Token::YYEOF; }

      // A line comment ends at a line end (a "\r" before it belongs to the comment) or at the
      // end of the script.
      <script> "//" [^\n]*    { g_mergedFile.WriteScript(ScriptText()); continue; }
      <script> "/*"           {
        g_mergedFile.WriteScript(ScriptText());
        commentDepth = 1;
        Begin(yyccomment);
        continue;
      }
      // Only as a whole word: "MACROS" or "Macro" is a word.
      <script> "MACRO"        { return Token::MACRO; }
      // A bracketed text; when word units go on right after its "]", the whole run is a word.
      <script> "[" [^[\]]* "]" {
        CountNewlines();
        value.text = ScriptText(1, 1);
        return Token::BRACKET_TEXT;
      }
      <script> [*;/]          { g_mergedFile.WriteScript(ScriptText()); continue; }
      <script> [(),<>]        { value.text = ScriptText(); return TokenUnit(0); }
      // "\r\n" and "\n\r" end one line each, as do a lone "\r" and a lone "\n".
      <script> "\r\n" | "\n\r" | "\r" | "\n" {
        g_mergedFile.WriteScript(ScriptText());
        ++lineNumber;
        continue;
      }
      <script> [ \t]+         { g_mergedFile.WriteScript(ScriptText()); continue; }
      <script> word_unit+     { value.text = ScriptText(); return Token::AI_WORD; }
      <script> $              { return Token::YYEOF; }
    */
  }
}
