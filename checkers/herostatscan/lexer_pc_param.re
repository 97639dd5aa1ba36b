#include "lexer_pc_param.h"

#include "frame/log_printer.h"
#include "frame/token_values.h"
#include "pc_param_words.h"

/*!include:re2c "frame/scanner.re" */

namespace {

CLogPrinter g_logPrinter;

using Token = herostatscan::CPCParamGrammar::token;

void ReportInvalidChar(char16_t unit) {
  char16_t text[2] = {unit, 0};
  g_logPrinter.PrintLog(u"[LEXER_ERROR] Invalid char = %s", text);
}

}  // namespace

CLexerForPCParam::TokenKind CLexerForPCParam::Lex(TokenValue* value) {
  for (;;) {
    scan.token = scan.cursor;
    /*!re2c
      identifier = [A-Za-z_] [A-Za-z0-9_]*;
      integer = "-"? ("0" | [1-9] [0-9]*);

      line_comment                { continue; }
      // A one-line comment ends at the first "*/"; without one on its line, "/" and "*" are
      // stray characters.
      "/*" {
        if (!ExtendToCommentEndOnLine()) ReportInvalidChar(u'/');
        continue;
      }
      // Integers wrap in 32 bits, as the server reads them.
      integer "%" {
        value->SetNumber(TextToWrappedInt(TokenBegin(), TokenLength() - 1));
        return Token::INT_PERCENT;
      }
      integer {
        value->SetInteger(TextToWrappedInt(TokenBegin(), TokenLength()));
        return Token::INT;
      }
      "$" ("0" | [1-9] [0-9]*) {
        value->SetInteger(TextToWrappedInt(TokenBegin() + 1, TokenLength() - 1));
        return Token::INT;
      }
      // Two minus signs read as 0.
      "-"? integer "." [0-9]* {
        value->SetDecimal(TextToDouble(TokenBegin(), TokenLength()));
        return Token::DOUBLE;
      }
      "{"                         { return Token::LBRACE; }
      "}"                         { return Token::RBRACE; }
      ";"                         { return Token::SEMICOLON; }
      equals                      { return Token::EQUALS; }
      // "&", "_" and bracketed strings are no part of the language: a syntax error wherever
      // they stand.
      [&_]                        { return Token::YYUNDEF; }
      "[" {
        if (!ExtendToClosingBracket()) {
          ReportInvalidChar(u'[');
          continue;
        }
        return Token::STRING;
      }
      // Every keyword is identifier-shaped: a keyword's rule below or a text in the word table
      // is that keyword, any other word (lvl_72, FFIGHTER, a keyword run on into a letter) an
      // identifier, a syntax error wherever it stands.
      //
      // The base templates (sex, race, base class); the number is the template's place here.
      "FFighter"                  { value->SetNumber(0); return Token::SRC; }
      "MFighter"                  { value->SetNumber(1); return Token::SRC; }
      "FMagic"                    { value->SetNumber(2); return Token::SRC; }
      "MMagic"                    { value->SetNumber(3); return Token::SRC; }
      "FElfFighter"               { value->SetNumber(4); return Token::SRC; }
      "MElfFighter"               { value->SetNumber(5); return Token::SRC; }
      "FElfMagic"                 { value->SetNumber(6); return Token::SRC; }
      "MElfMagic"                 { value->SetNumber(7); return Token::SRC; }
      "FDarkelfFighter"           { value->SetNumber(8); return Token::SRC; }
      "MDarkelfFighter"           { value->SetNumber(9); return Token::SRC; }
      "FDarkelfMagic"             { value->SetNumber(10); return Token::SRC; }
      "MDarkelfMagic"             { value->SetNumber(11); return Token::SRC; }
      "FOrcFighter"               { value->SetNumber(12); return Token::SRC; }
      "MOrcFighter"               { value->SetNumber(13); return Token::SRC; }
      "FShaman"                   { value->SetNumber(14); return Token::SRC; }
      "MShaman"                   { value->SetNumber(15); return Token::SRC; }
      "FDwarfFighter"             { value->SetNumber(16); return Token::SRC; }
      "MDwarfFighter"             { value->SetNumber(17); return Token::SRC; }
      // lvl_1 to lvl_71 and attribute_1 to attribute_100, written without leading zeros.
      "lvl_" [1-9] [0-9]*         { return NumberedWord(value, 4, kHighestLevel, Token::lvl); }
      "attribute_" [1-9] [0-9]*   { return NumberedWord(value, 10, kHighestAttribute, Token::attr); }
      identifier {
        const CKeyword* word = PCParamWords().Find(TokenView());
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

CLexerForPCParam::TokenKind CLexerForPCParam::NumberedWord(TokenValue* value, size_t stem,
                                                           int highest, TokenKind token) {
  std::u16string_view digits = TokenView(stem);
  int number = 0;
  for (char16_t digit : digits) {
    number = number * 10 + (digit - u'0');
    if (number > highest) return Token::IDENTIFIER;
  }
  value->SetNumber(number);
  return token;
}
