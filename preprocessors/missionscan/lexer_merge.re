#include "lexer_merge.h"

/*!include:re2c "checkers/frame/scanner.re" */
/*!re2c
  re2c:define:YYFILL = "FillCopying() == 0";
*/

namespace {

int g_skipBom = 1;

using Grammar = missionscan::CMergeGrammar;

/*!conditions:re2c*/

}  // namespace

CLexerForMerge::CLexerForMerge() : CLexerFrame(g_skipBom) {}

bool CLexerForMerge::create(CUtf16LineWriter& merged) {
  merged_ = &merged;
  copyFrom_ = scan.cursor;
  g_skipBom = 1;
  return true;
}

void CLexerForMerge::FinishCopy(bool parsed) {
  bool stoppedAtClosing = !parsed && TokenLength() == 1 && (TokenUnit(0) == u')' || TokenUnit(0) == u'}');
  CopyUpTo(stoppedAtClosing ? scan.token : scan.cursor);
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
      <comment> "/*"        { ++commentDepth; continue; }
      <comment> "*/"        {
        if (--commentDepth == 0) Begin(yycscript);
        continue;
      }
      <comment> "\n"        { ++lineNumber; continue; }
      <comment> [^*/\n]+    { continue; }
      <comment> [^]         { continue; }
      // A comment still open at the end of the script takes the rest of it.
      <comment> $           { return Grammar::make_YYEOF(); }

      // A line comment ends at its line feed, which the line-end rules count, or at the end of
      // the script.
      <script> "//" [^\n]*  { continue; }
      <script> "/*"         { commentDepth = 1; Begin(yyccomment); continue; }

      <script> "class"           { return Grammar::make_AI_CLASS(); }
      <script> "EventHandler"    { return Grammar::make_AI_EVENT_HANDLER(); }
      <script> "handler"         { return Grammar::make_AI_HANDLER(); }
      <script> "TALKED"          { return Grammar::make_TALKED(); }
      <script> "TALK_SELECTED"   { return Grammar::make_TALK_SELECTED(); }
      <script> "QUEST_ACCEPTED"  { return Grammar::make_QUEST_ACCEPTED(); }
      <script> "MY_DYING"        { return Grammar::make_MY_DYING(); }
      <script> "ATTACKED"        { return Grammar::make_ATTACKED(); }
      <script> "SPELLED"         { return Grammar::make_SPELLED(); }
      <script> "TIMER_FIRED"     { return Grammar::make_TIMER_FIRED(); }
      <script> "TIMER_FIRED_EX"  { return Grammar::make_TIMER_FIRED_EX(); }
      <script> "CREATED"         { return Grammar::make_CREATED(); }
      <script> "MENU_SELECTED"   { return Grammar::make_MENU_SELECTED(); }

      <script> [(){},:]     { return Grammar::symbol_type(TokenUnit(0)); }
      <script> [*/]         { continue; }

      <script> "\r\n" | "\n\r" | "\r" | "\n"  { ++lineNumber; continue; }
      <script> [ \t]+       { continue; }
      <script> word         { return Grammar::make_AI_WORD(TokenView()); }
      <script> $            { return Grammar::make_YYEOF(); }
    */
  }
}
