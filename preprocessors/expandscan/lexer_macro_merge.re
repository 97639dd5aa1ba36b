#include "lexer_macro_merge.h"

#include "merged_output.h"

/*!include:re2c "frame/scanner.re" */

namespace {

using Token = expandscan::CMacroMergeGrammar::token;

/*!conditions:re2c*/

}  // namespace

void CLexerForMacroMerge::BeginScript() { Begin(yycscript); }

void CLexerForMacroMerge::Echo() { merged_.WriteScript(KeepText()); }

void CLexerForMacroMerge::EchoPlainText() {
  CountNewlines();
  Echo();
}

CLexerForMacroMerge::TokenKind CLexerForMacroMerge::Lex(TokenValue* value) {
  for (;;) {
    scan.token = scan.cursor;
    /*!re2c
      // Every unit but blanks, line ends and ( ) * , / ; < > (NUL and lone surrogates included).
      word_unit = [^\t\n\r ()*,/;<>];
      not_word_unit = [\t\n\r ()*,/;<>];

      // The script's text goes to the output as it stands but for the calls and the bracketed
      // texts, and most of it is plain text: words, blanks, punctuation, comments and line ends.
      // Outside a call (the script condition) the rules below take such text in runs of many
      // tokens at once, so that it costs one match rather than one for every word. A run is a
      // row of whole tokens of the rules further down, each one that goes to the output as it
      // stands, so the output, the lines counted and where the next token starts are the same
      // as had each of its tokens been read by its own rule:
      // - no run holds the start of a call or of a bracketed text: a word of a run starts with
      //   neither "M" nor "["; an "M" or "[" inside a word is no token's start;
      // - a run ends only where a token ends: after a word only when no word unit follows;
      // - the only "\r" of a run outside comments is that of "\r\n", and a "\n" that ends a line
      //   comment is not followed by "\r" (which would make the pair "\n\r"), so every line end
      //   of a run holds one "\n" and counting its "\n" counts its lines.
      // Inside a call every token counts for the grammar, so the call condition has none of these.
      plain_unit = [\t ()*,;<>];
      plain_word = [^\t\n\r ()*,/;<>M[] word_unit*;
      // A comment that closes before any other opens within it: its "*/" is the first after the
      // "/*", and no "/*" comes between them.
      closed_comment = "/*" ([^*/] | "*"+ [^*/] | "/"+ [^*/])* "*"+ "/";
      // A line comment with the line end after it.
      comment_line = "//" [^\n]* "\n";
      run_piece = plain_unit | plain_word | closed_comment;
      run_start = ("\r\n" | comment_line* run_piece)*;

      // A run ends after a single unit, a line end or a closed comment; after a word when no
      // word unit follows; after a line comment's line end when no "\r" follows.
      run_end = "\r\n" | comment_line* (plain_unit | closed_comment);
      <script> run_start run_end { EchoPlainText(); continue; }
      <script> run_start comment_line* plain_word / not_word_unit { EchoPlainText(); continue; }
      <script> run_start comment_line+ / [^\r] { EchoPlainText(); continue; }

      // Block comments nest; the condition they started in comes back when the outermost one
      // closes. Inside one only "\n" ends a line.
      <comment> "/*"  { Echo(); ++commentDepth; continue; }
      <comment> "*/"  {
        Echo();
        if (--commentDepth == 0) Begin(conditionOutsideComment_);
        continue;
      }
      <comment> "\n"  { Echo(); ++lineNumber; continue; }
      <comment> [^*/\n]+ | [^] { Echo(); continue; }
      <comment> $     { return Token::YYEOF; }

      // A line comment takes a "\r" before its line end.
      <script, call> line_comment { Echo(); continue; }
      <script, call> "/*" {
        Echo();
        commentDepth = 1;
        conditionOutsideComment_ = condition;
        Begin(yyccomment);
        continue;
      }
      // Only as a whole word: "MACROS" or "Macro" is a word. A call's tokens follow.
      <script, call> "MACRO" { Begin(yyccall); return Token::MACRO; }
      // A bracketed text; when word units go on right after its "]", the whole run is a word.
      <script, call> "[" [^[\]]* "]" {
        CountNewlines();
        value->SetText(KeepText(1, 1));
        return Token::BRACKET_TEXT;
      }
      <script, call> [*;/]  { Echo(); continue; }
      // No ")" stands inside a call, so the first one ends it (or the parse, at a syntax error).
      <call> ")" {
        Begin(yycscript);
        value->SetText(KeepText());
        return Token::RPAREN;
      }
      <script, call> "(" { value->SetText(KeepText()); return Token::LPAREN; }
      <script, call> ")" { value->SetText(KeepText()); return Token::RPAREN; }
      <script, call> "," { value->SetText(KeepText()); return Token::COMMA; }
      <script, call> "<" { value->SetText(KeepText()); return Token::LESS; }
      <script, call> ">" { value->SetText(KeepText()); return Token::GREATER; }
      // "\r\n" and "\n\r" end one line each, as do a lone "\r" and a lone "\n".
      <script, call> "\r\n" | "\n\r" | "\r" | "\n" { Echo(); ++lineNumber; continue; }
      <script, call> [ \t]+ { Echo(); continue; }
      <script, call> word_unit+ { value->SetText(KeepText()); return Token::AI_WORD; }
      <script, call> $      { return Token::YYEOF; }
    */
  }
}
