#pragma once
// The lexer of pc_parameter.txt, which scans a whole copy of the script.
#include "frame/lexer_frame.h"
#include "parser_pc_param.hpp"

class CLexerForPCParam : public CLexerFrame {
 public:
  // The grammar's token kinds, the only numbers a lexer returns.
  using TokenKind = herostatscan::CPCParamGrammar::token_kind_type;

  explicit CLexerForPCParam(CScript& script) : CLexerFrame(script) {}

  // The next token of the script (its kind; 0 at the end), its value in *value.
  TokenKind Lex(TokenValue* value);

 private:
  // A numbered word (lvl_5, attribute_12): its token, with the number after the stem's units,
  // when the number lies between 1 and highest; an identifier otherwise.
  TokenKind NumberedWord(TokenValue* value, size_t stem, int highest, TokenKind token);
};
