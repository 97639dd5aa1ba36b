#pragma once
// The lexer of npcdata.txt. It scans the script as it is read, noting how far it read for the
// report of a failed parse.
#include "frame/lexer_frame.h"
#include "parser_npc.hpp"

class CLexerForNPC : public CLexerFrame {
 public:
  // The grammar's token kinds, the only numbers a lexer returns.
  using TokenKind = mobscan::CNpcGrammar::token_kind_type;

  explicit CLexerForNPC(CScript& script);

  // The next token of the script, its value in *value.
  TokenKind Lex(TokenValue* value);
};
