#include "lexer_merge.h"

/*!include:re2c "frame/scanner.re" */
/*!re2c
  re2c:define:YYFILL = "FillCopying() == 0";
*/

namespace {

using Token = missionscan::CMergeGrammar::token;

/*!conditions:re2c*/

}  // namespace

CLexerForMerge::CLexerForMerge(CScript& script, CUtf16LineWriter& merged)
    : CLexerFrame(script), merged_(merged), copyFrom_(scan.cursor) {}

void CLexerForMerge::FinishCopy(bool parsed) {
  bool stoppedAtClosing =
      !parsed && TokenLength() == 1 && (TokenUnit(0) == u')' || TokenUnit(0) == u'}');
  CopyUpTo(stoppedAtClosing ? scan.token : scan.cursor);
}

void CLexerForMerge::BeginScript() { Begin(yycscript); }

CLexerForMerge::TokenKind CLexerForMerge::NextToken(TokenValue* value) {
  for (;;) {
    scan.token = scan.cursor;
    // Every unit read goes to ai_merged.txt as it stands (CopyUpTo); the rules only pick out the
    // tokens the merge grammar needs and count the lines.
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
      <comment> $           { return Token::YYEOF; }

      // A line comment ends at its line feed, which the line-end rules count, or at the end of
      // the script.
      <script> line_comment  { continue; }
      <script> "/*"         { commentDepth = 1; Begin(yyccomment); continue; }

      <script> "class"           { return Token::AI_CLASS; }
      <script> "EventHandler"    { return Token::AI_EVENT_HANDLER; }
      <script> "handler"         { return Token::AI_HANDLER; }
      <script> "TALKED"          { return Token::TALKED; }
      <script> "TALK_SELECTED"   { return Token::TALK_SELECTED; }
      <script> "QUEST_ACCEPTED"  { return Token::QUEST_ACCEPTED; }
      <script> "MY_DYING"        { return Token::MY_DYING; }
      <script> "ATTACKED"        { return Token::ATTACKED; }
      <script> "SPELLED"         { return Token::SPELLED; }
      <script> "TIMER_FIRED"     { return Token::TIMER_FIRED; }
      <script> "TIMER_FIRED_EX"  { return Token::TIMER_FIRED_EX; }
      <script> "CREATED"         { return Token::CREATED; }
      <script> "MENU_SELECTED"   { return Token::MENU_SELECTED; }

      <script> "{"          {
        if (!betweenItems_) return Token::LBRACE;
        OpenBrace();
        continue;
      }
      <script> "}"          {
        if (!betweenItems_ || braceDepth_ == 1) return Token::RBRACE;
        CloseBrace();
        continue;
      }
      <script> "("          { if (betweenItems_) continue; return Token::LPAREN; }
      <script> ")"          { if (betweenItems_) continue; return Token::RPAREN; }
      <script> ","          { if (betweenItems_) continue; return Token::COMMA; }
      <script> ":"          { if (betweenItems_) continue; return Token::COLON; }
      <script> [*/]         { continue; }

      <script> "\r\n" | "\n\r" | "\r" | "\n"  { ++lineNumber; continue; }
      <script> [ \t]+       { continue; }
      <script> word         {
        if (betweenItems_) continue;
        // A view of the scan buffer: the parser takes every word in the reduction right after
        // it is read, before the lexer reads on.
        value->SetText({TokenBegin(), TokenLength()});
        return Token::AI_WORD;
      }
      <script> $            { return Token::YYEOF; }
    */
  }
}
