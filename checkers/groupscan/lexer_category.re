#include "lexer_category.h"

#include "frame/log_printer.h"

/*!include:re2c "frame/scanner.re" */

namespace {

CLogPrinter g_logPrinter;

using Token = groupscan::CCategoryGrammar::token;

}  // namespace

CLexerForCategory::TokenKind CLexerForCategory::Lex(TokenValue* value) {
  for (;;) {
    scan.token = scan.cursor;
    /*!re2c
      line_comment              { continue; }
      "category_define_begin"   { return Token::CATEGORY_DEFINE_BEGIN; }
      "category_define_end"     { return Token::CATEGORY_DEFINE_END; }
      "category"                { return Token::CATEGORY; }
      "name"                    { return Token::CATEGORY_NAME; }
      "-"? ("0" | [1-9][0-9]*)  { value->SetNumber(Integer()); return Token::INT; }
      "-"? [0-9]+ "." [0-9]* ([eE] [+-]? [0-9]+)? / [^] {
        value->SetDecimal(Decimal());
        return Token::DECIMAL;
      }
      "@" reference_name        { value->SetNumber(Reference(g_logPrinter)); return Token::INT; }
      bracketed_line {
        value->SetText(KeepText(1, 1));
        return Token::STRING;
      }
      bracketed {
        CountNewlines();
        value->SetText(KeepText(1, 1));
        return Token::STRING;
      }
      "{"                       { return Token::LBRACE; }
      "}"                       { return Token::RBRACE; }
      ";"                       { return Token::SEMICOLON; }
      equals                    { return Token::EQUALS; }
      // Tokens no rule accepts: "%", "(", ")", "," and a bracket that closes no string.
      [%(),[\]]                 { return Token::YYUNDEF; }
      !use:blanks_and_newlines;
      [^] {
        g_logPrinter.PrintLog(u"invalid char [%s] at line [%lld]", TokenText().c_str(), MessageLine());
        continue;
      }
      $                         { return Token::YYEOF; }
    */
  }
}
