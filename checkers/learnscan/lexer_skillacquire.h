#pragma once
// The lexer of skillacquire.txt, read as a stream.
#include "frame/lexer_frame.h"
#include "parser_skillacquire.hpp"

class CLexerForSkillAcquire : public CLexerFrame {
 public:
  // The grammar's token kinds, the only numbers a lexer returns.
  using TokenKind = learnscan::CSkillAcquireGrammar::token_kind_type;

  explicit CLexerForSkillAcquire(CScript& script) : CLexerFrame(script) {}

  // The next token of the script (its kind; 0 at the end), its value in *value.
  TokenKind Lex(TokenValue* value);
};
