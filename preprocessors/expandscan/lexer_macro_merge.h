#pragma once
// The lexer of the AI script named on the command line: it reads a copy of the whole script,
// loaded by create from the path exactly as given. Blanks, line ends, comments and lone "*",
// ";" and "/" are copied to ai_mmerged.txt as they are read; the parser writes the rest.
#include <string_view>

#include "checkers/frame/char_source.h"
#include "checkers/frame/lexer_frame.h"
#include "parser_macro_merge.hpp"

class CLexerForMacroMerge : public CLexerFrame<CMemorySource> {
 public:
  CLexerForMacroMerge();

  // Loads the script; false when it cannot be loaded.
  bool create(std::string_view path) { return source.LoadPath(path); }

  // Selects the script condition, in which the script's rules apply. The driver does so before
  // the parse; a block comment leaves it and comes back to it.
  void BeginScript();

  // The next token: its kind, and its text in value (a view of the script's copy).
  int Lex(expandscan::CMacroMergeGrammar::value_type& value);

  int commentDepth = 0;  // block comments open
};
