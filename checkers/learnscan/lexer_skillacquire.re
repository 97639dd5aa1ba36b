#include "lexer_skillacquire.h"

#include "checkers/frame/log_printer.h"
#include "checkers/frame/token_values.h"
#include "foundation/name_table.h"
#include "skillacquire_words.h"

/*!include:re2c "checkers/frame/scanner.re" */

namespace {

int g_skipBom = 1;
CLogPrinter g_logPrinter;

using Grammar = learnscan::CSkillAcquireGrammar;

}  // namespace

CLexerForSkillAcquire::CLexerForSkillAcquire() : CLexerFrame(g_skipBom) {}

Grammar::symbol_type CLexerForSkillAcquire::Lex() {
  for (;;) {
    scan.token = scan.cursor;
    /*!re2c
      identifier = [A-Za-z_] [A-Za-z0-9_]*;
      integer = "0" | [1-9] [0-9]*;

      // A line comment ends at the newline or at the end of the script.
      "//" [^\n]*                 { continue; }
      // A one-line comment ends at the first "*/"; without one on its line, "/" and "*" are
      // stray characters.
      "/*" {
        if (ExtendToCommentEndOnLine()) continue;
        g_logPrinter.PrintLog(0, u"[LEXER_ERROR] Invalid char = %s", u"/");
        continue;
      }
      "-"? integer                { return Grammar::make_INT(TextToLong(TokenBegin(), TokenLength())); }
      "$" integer                 { return Grammar::make_INT(TextToLong(TokenBegin() + 1, TokenLength() - 1)); }
      // Decimals are no part of the language: the token is a syntax error wherever it stands.
      ("-" | "--")? integer "." [0-9]* { return Grammar::make_DECIMAL(); }
      [&;={}]                     { return Grammar::symbol_type(TokenUnit(0)); }
      "[" {
        if (ExtendToClosingBracket()) {
          CountNewlines();
          return Grammar::make_STRING(TokenText(1, 1));
        }
        g_logPrinter.PrintLog(0, u"[LEXER_ERROR] Invalid char = %s", u"[");
        continue;
      }
      "@" identifier {
        int number = g_precompiledHeader.Find(TokenView(1));
        if (number == -1)
          g_logPrinter.PrintLog(0, u"line[%d] : Undefined item name[%s]", lineNumber + 1, TokenText(1).c_str());
        return Grammar::make_INT(number);
      }
      // Every keyword is identifier-shaped: a text in the word table is that keyword, any other
      // one (a longer word, another letter case) an identifier, a syntax error wherever it stands.
      identifier {
        const CWord* word = SkillAcquireWords().Find(TokenView());
        if (word == nullptr) return Grammar::make_IDENTIFIER();
        if (!word->carriesValue) return Grammar::symbol_type(word->token);
        return Grammar::symbol_type(word->token, word->value);
      }
      [ \t\r]                     { continue; }
      "\n"                        { ++lineNumber; continue; }
      [^] {
        char16_t unit[2] = {TokenUnit(0), 0};
        g_logPrinter.PrintLog(0, u"[LEXER_ERROR] Invalid char = %s", unit);
        continue;
      }
      $                           { return Grammar::make_YYEOF(); }
    */
  }
}
