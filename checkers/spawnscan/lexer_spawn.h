#pragma once
// The lexer of npcpos.txt: reads the stream main opened and keeps the last 100 units it read
// for the report of a failed parse.
#include "checkers/frame/char_source.h"
#include "checkers/frame/lexer_frame.h"
#include "checkers/frame/recent_input.h"
#include "parser_spawn.hpp"

class CLexerForNPCSpawn : public CLexerFrame<CStreamSource> {
 public:
  CLexerForNPCSpawn();

  bool create() { return true; }

  // The next token of the script.
  spawnscan::CSpawnGrammar::symbol_type Lex();

  const CRecentInputRing& RecentInput() const { return recentInput_; }

 private:
  CRecentInputRing recentInput_;
};
