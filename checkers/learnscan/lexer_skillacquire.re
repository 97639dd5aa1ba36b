#include "lexer_skillacquire.h"

#include "frame/log_printer.h"
#include "foundation/name_table.h"
#include "skillacquire_words.h"

/*!include:re2c "frame/scanner.re" */

namespace {

CLogPrinter g_logPrinter;

using Token = learnscan::CSkillAcquireGrammar::token;

void ReportInvalidChar(char16_t unit) {
  char16_t text[2] = {unit, 0};
  g_logPrinter.PrintLog(u"[LEXER_ERROR] Invalid char = %s", text);
}

}  // namespace

CLexerForSkillAcquire::TokenKind CLexerForSkillAcquire::Lex(TokenValue* value) {
  for (;;) {
    scan.token = scan.cursor;
    /*!re2c
      identifier = [A-Za-z_] [A-Za-z0-9_]*;
      integer = "0" | [1-9] [0-9]*;

      line_comment                { continue; }
      // A one-line comment ends at the first "*/"; without one on its line, "/" and "*" are
      // stray characters.
      "/*" {
        if (!ExtendToCommentEndOnLine()) ReportInvalidChar(u'/');
        continue;
      }
      "-"? integer {
        value->SetNumber(Integer());
        return Token::INT;
      }
      "$" integer {
        value->SetNumber(Integer(1));
        return Token::INT;
      }
      // Decimals are no part of the language: the token is a syntax error wherever it stands.
      ("-" | "--")? integer "." [0-9]* { return Token::DECIMAL; }
      "{"                         { return Token::LBRACE; }
      "}"                         { return Token::RBRACE; }
      ";"                         { return Token::SEMICOLON; }
      equals                      { return Token::EQUALS; }
      // "&" is a token no rule accepts.
      "&"                         { return Token::YYUNDEF; }
      "[" {
        if (!ExtendToClosingBracket()) {
          ReportInvalidChar(u'[');
          continue;
        }
        value->SetText(KeepText(1, 1));
        return Token::STRING;
      }
      "@" reference_name {
        value->SetNumber(g_precompiledHeader.Find(TokenView(1)));
        if (value->number == -1)
          g_logPrinter.PrintLog(u"line[%lld] : Undefined item name[%s]", MessageLine(), TokenText(1).c_str());
        return Token::INT;
      }
      // Every keyword is identifier-shaped and matches in exact lower case only; any other word
      // (a longer word, another letter case) is an identifier, a syntax error wherever it stands.
      // The words of a skill's record, the most frequent by far, are rules of their own; the
      // classes' words are looked up in the class table.
      "skill_begin"               { return Token::skill_begin; }
      "skill_end"                 { return Token::skill_end; }
      "skill_name"                { return Token::skill_name; }
      "get_lv"                    { return Token::get_lv; }
      "item_needed"               { return Token::item_needed; }
      "item_num"                  { return Token::item_num; }
      "lv_up_sp"                  { return Token::lv_up_sp; }
      "need_quest"                { return Token::need_quest; }
      "auto_get"                  { return Token::auto_get; }
      "true"                      { value->SetNumber(1); return Token::boolean; }
      "false"                     { value->SetNumber(0); return Token::boolean; }
      identifier {
        const CKeyword* word = ClassWords().Find(TokenView());
        if (word == nullptr) return Token::IDENTIFIER;
        value->SetNumber(word->value);
        // The table was filled with this grammar's token kinds.
        return static_cast<TokenKind>(word->token);
      }
      !use:blanks_and_newlines;
      [^]                         { ReportInvalidChar(TokenUnit(0)); continue; }
      $                           { return Token::YYEOF; }
    */
  }
}
