#pragma once
// The lexer of the AI script named on the command line, scanned in a whole copy of the script.
// Blanks, line ends, comments and lone "*", ";" and "/" are copied to ai_mmerged.txt as they are
// read, and so are the runs of plain text between calls; the parser writes the rest.
#include "frame/lexer_frame.h"
#include "parser_macro_merge.hpp"

class CMergedOutput;

class CLexerForMacroMerge : public CLexerFrame {
 public:
  // The grammar's token kinds, the only numbers a lexer returns.
  using TokenKind = expandscan::CMacroMergeGrammar::token_kind_type;

  CLexerForMacroMerge(CScript& script, CMergedOutput& merged) : CLexerFrame(script), merged_(merged) {}

  // Selects the script condition, in which the script's rules apply. The driver does so before
  // the parse; a call (the call condition) and a block comment leave it and come back to it.
  void BeginScript();

  // The next token of the script, its value in *value: a text is a view of the script's copy.
  TokenKind Lex(TokenValue* value);

  int commentDepth = 0;  // block comments open

 private:
  // Copies the matched text to the output.
  void Echo();
  // The same for a run of plain text, whose lines are counted by its "\n".
  void EchoPlainText();

  CMergedOutput& merged_;
  int conditionOutsideComment_ = 0;  // where the outermost block comment started
};
