#pragma once
// The lexer of skilldata.txt: it reads a copy of the whole script, loaded by create.
#include "checkers/frame/char_source.h"
#include "checkers/frame/lexer_frame.h"
#include "parser_skill.hpp"

class CLexerForSkill : public CLexerFrame<CMemorySource> {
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

 private:
  // The matched text, less dropFront units at its start and dropBack at its end, where it
  // stands in the copy of the script: it holds for the whole parse.
  std::u16string_view ScriptText(size_t dropFront = 0, size_t dropBack = 0) const {
    return source.CopiedUnits(static_cast<size_t>(scan.limit - scan.token) - dropFront,
                              TokenLength() - dropFront - dropBack);
  }
};
