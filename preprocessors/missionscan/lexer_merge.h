#pragma once
// The lexer of ai_script.txt, read from the stream the merge phase opened. It hands the merge
// parser only the tokens the merge grammar needs, and copies every unit of the script to
// ai_merged.txt as it reads it, except the ")" and "}" it returns: the parser writes those
// itself, after what it puts in front of them.
#include "checkers/frame/char_source.h"
#include "checkers/frame/lexer_frame.h"
#include "checkers/frame/line_writer.h"
#include "parser_merge.hpp"

class CLexerForMerge : public CLexerFrame<CStreamSource> {
 public:
  CLexerForMerge();

  // Copies go to merged (ai_merged.txt). The script begins afresh: its first unit is skipped
  // when it is the byte-order mark.
  bool create(CUtf16LineWriter& merged);

  // Selects the script condition, in which the script's rules apply. The merge phase does so
  // before the parse; a block comment leaves it and comes back to it.
  void BeginScript();

  // The next token of the script.
  missionscan::CMergeGrammar::symbol_type Lex();

  int commentDepth = 0;  // block comments open

 private:
  // Copies the matched text to ai_merged.txt.
  void Echo() { merged_->Write(TokenView()); }

  CUtf16LineWriter* merged_ = nullptr;
};
