#pragma once
// The lexer of skilldata.txt. It scans the whole copy of the script in place.
#include "frame/lexer_frame.h"
#include "parser_skill.hpp"

class CLexerForSkill : public CLexerFrame {
 public:
  // The grammar's token kinds, the only numbers a lexer returns.
  using TokenKind = abilityscan::CSkillGrammar::token_kind_type;

  explicit CLexerForSkill(CScript& script);

  // The next token of the script, its value in *value.
  TokenKind Lex(TokenValue* value);

  int commentDepth = 0;  // block comments open
};
