#pragma once
// The lexer of skilldata.txt: it reads a copy of the whole script, loaded by create.
#include "checkers/frame/char_source.h"
#include "checkers/frame/legacy_lexer_frame.h"
#include "parser_skill.hpp"

class CLexerForSkill : public CLegacyLexerFrame<CMemorySource> {
 public:
  CLexerForSkill();

  // Loads "..\Script\skilldata.txt" when it is there, otherwise "skilldata.txt"; false when the
  // script cannot be loaded.
  bool create() { return source.LoadScript(u"skilldata.txt"); }

  // Selects the script condition, in which the script's rules apply. main does so before the
  // parse; a block comment leaves it and comes back to it.
  void BeginScript();

  // The next token of the script.
  abilityscan::CSkillGrammar::symbol_type Lex();

  int commentDepth = 0;  // block comments open
};
