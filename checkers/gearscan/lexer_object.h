#pragma once
// The lexer of itemdata.txt. It scans the whole copy of the script in place.
#include "frame/lexer_frame.h"
#include "object_fields.h"
#include "parser_object.hpp"

class CLexerForObject : public CLexerFrame {
 public:
  // The grammar's token kinds, the only numbers a lexer returns.
  using TokenKind = gearscan::CObjectGrammar::token_kind_type;

  explicit CLexerForObject(CScript& script) : CLexerFrame(script) {}

  // The next token of the script, its value in *value.
  TokenKind Lex(TokenValue* value);

 private:
  // The unit after the matched text, or -1 at the end of the script.
  int PeekNext();
  // The token for a decimal that the script's end or a further "." follows.
  TokenKind DecimalBeforePoint(TokenValue* value);
};
