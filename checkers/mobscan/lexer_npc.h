#pragma once
// The lexer of npcdata.txt: reads a copy of the whole script, preferring the one in the Script
// folder, and keeps track of the units it has read for the report of a failed parse.
#include <cstdint>

#include "checkers/frame/char_source.h"
#include "checkers/frame/legacy_lexer_frame.h"
#include "checkers/frame/recent_input.h"
#include "parser_npc.hpp"

class CLexerForNPC : public CLegacyLexerFrame<CMemorySource> {
 public:
  CLexerForNPC();

  // Loads "..\Script\npcdata.txt", or else "npcdata.txt", and empties the ring. False when the
  // script cannot be loaded.
  bool create();

  // The next token of the script.
  mobscan::CNpcGrammar::symbol_type Lex();

  // The last 100 units the scanner has read, oldest first when printed.
  const CRecentInputRing& RecentInput();

 private:
  // The scanner reads every unit through Peek. A scanner that was handed its units one at a
  // time, as it asked for them, would have been handed exactly the units up to the furthest one
  // it read. Peek notes the unit read last; within one token the scanner reads forward until it
  // backs up to a shorter match, and the next token starts no further on than the unit read
  // last, so the furthest unit is the one read last or one noted before a back-up. The units can
  // thus come from the copy in large blocks and the ring is still the one such a scanner holds.
  char16_t Peek() {
    lastPeek_ = scan.cursor;
    return *scan.cursor;
  }
  // Goes back to the end of the longest match (re2c's YYRESTORE).
  void BackUp() {
    NoteLastPeek();
    scan.cursor = scan.marker;
  }
  // Fills the scan buffer (re2c's YYFILL): 0 when units arrived, 1 at the end of the script.
  int FillAndTrack();
  // Counts the unit read last into unitsRead_.
  void NoteLastPeek();

  mobscan::CNpcGrammar::symbol_type Field(int code) {
    return mobscan::CNpcGrammar::make_NPC_ID(code);
  }

  CRecentInputRing recentInput_;
  const char16_t* lastPeek_;  // in the scan buffer
  uint64_t unitsPulled_ = 0;  // units moved from the copy into the scan buffer
  uint64_t unitsRead_ = 0;    // units the scanner has read (asked for), at least
};
