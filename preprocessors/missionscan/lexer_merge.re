#include "lexer_merge.h"

/*!include:re2c "checkers/frame/scanner.re" */

namespace {

int g_skipBom = 1;

using Grammar = missionscan::CMergeGrammar;

/*!conditions:re2c*/

}  // namespace

CLexerForMerge::CLexerForMerge() : CLexerFrame(g_skipBom) {}

bool CLexerForMerge::create(CUtf16LineWriter& merged) {
  merged_ = &merged;
  g_skipBom = 1;
  return true;
}

void CLexerForMerge::BeginScript() { Begin(yycscript); }

Grammar::symbol_type CLexerForMerge::Lex() {
  for (;;) {
    scan.token = scan.cursor;
    /*!re2c
      // Every unit but these belongs to a word: digits, ";", "=", quotes, brackets, NUL, ...
      word = [^\t\n\r ()*,/:{}]+;

      // Block comments nest; the script condition comes back when the outermost one closes.
      // Only a line feed counts a line in a comment.
      <comment> "/*"        { Echo(); ++commentDepth; continue; }
      <comment> "*/"        {
        Echo();
        if (--commentDepth == 0) Begin(yycscript);
        continue;
      }
      <comment> "\n"        { Echo(); ++lineNumber; continue; }
      <comment> [^*/\n]+    { Echo(); continue; }
      <comment> [^]         { Echo(); continue; }
      // A comment still open at the end of the script takes the rest of it.
      <comment> $           { return Grammar::make_YYEOF(); }

      // A line comment ends at its line feed, which the line-end rules count, or at the end of
      // the script.
      <script> "//" [^\n]*  { Echo(); continue; }
      <script> "/*"         { Echo(); commentDepth = 1; Begin(yyccomment); continue; }

      <script> "class"           { Echo(); return Grammar::make_AI_CLASS(); }
      <script> "EventHandler"    { Echo(); return Grammar::make_AI_EVENT_HANDLER(); }
      <script> "handler"         { Echo(); return Grammar::make_AI_HANDLER(); }
      <script> "TALKED"          { Echo(); return Grammar::make_TALKED(); }
      <script> "TALK_SELECTED"   { Echo(); return Grammar::make_TALK_SELECTED(); }
      <script> "QUEST_ACCEPTED"  { Echo(); return Grammar::make_QUEST_ACCEPTED(); }
      <script> "MY_DYING"        { Echo(); return Grammar::make_MY_DYING(); }
      <script> "ATTACKED"        { Echo(); return Grammar::make_ATTACKED(); }
      <script> "SPELLED"         { Echo(); return Grammar::make_SPELLED(); }
      <script> "TIMER_FIRED"     { Echo(); return Grammar::make_TIMER_FIRED(); }
      <script> "TIMER_FIRED_EX"  { Echo(); return Grammar::make_TIMER_FIRED_EX(); }
      <script> "CREATED"         { Echo(); return Grammar::make_CREATED(); }
      <script> "MENU_SELECTED"   { Echo(); return Grammar::make_MENU_SELECTED(); }

      <script> [(,:{]       { Echo(); return Grammar::symbol_type(TokenUnit(0)); }
      <script> [*/]         { Echo(); continue; }
      // The parser writes these after what it inserts in front of them.
      <script> [)}]         { return Grammar::symbol_type(TokenUnit(0)); }

      <script> "\r\n" | "\n\r" | "\r" | "\n"  { Echo(); ++lineNumber; continue; }
      <script> [ \t]+       { Echo(); continue; }
      <script> word         { Echo(); return Grammar::make_AI_WORD(TokenView()); }
      <script> $            { return Grammar::make_YYEOF(); }
    */
  }
}
