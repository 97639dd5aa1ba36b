#pragma once
// The lexer of npcpos.txt. It reads the script as a stream and notes how far it read, for the
// report of a failed parse.
#include "frame/lexer_frame.h"
#include "parser_spawn.hpp"

class CLexerForNPCSpawn : public CLexerFrame {
 public:
  // The grammar's token kinds, the only numbers a lexer returns.
  using TokenKind = spawnscan::CSpawnGrammar::token_kind_type;

  explicit CLexerForNPCSpawn(CScript& script) : CLexerFrame(script) {}

  // The next token of the script, its value in *value.
  TokenKind Lex(TokenValue* value);
};
