#pragma once
// The parser of skilldata.txt; it holds its lexer and the skill being read.
#include "foundation/table_writer.h"
#include "lexer_skill.h"

class CParserForSkill {
 public:
  bool create() { return lexer.create(); }

  // Parses the whole script: 0 when it is accepted, non-zero at the first syntax error.
  int yyparse();

  // skill_begin: clears what each skill sets afresh.
  void BeginSkill();
  // skill_end: writes the skill's line to skill_pch.txt and its record to skill_pch2.txt.
  void EndSkill();
  // mp_consume1 and mp_consume2 add up.
  void AddMpConsume(double value);
  // One element of a category list: a line of skill_pch3.txt with the current skill id.
  void WriteCategory(int category);

  CLexerForSkill lexer;

  // The skill being read. A first skill that sets no name, id or level is written with an
  // empty name and 0 for the others.
  WideString skillName;
  int skillId = 0;
  int skillLevel = 0;
  int skillKey = 0;  // skillId shifted left by 8 bits, ORed with skillLevel
  int castRange = 0;
  int hpConsume = 0;
  int mpConsume = 0;  // mp_consume1 and mp_consume2 of the skill, summed
  int targetType = 0;
  int effectPoint = 0;
  int attributeType = 0;

 private:
  WideString line_;  // the table line being formatted
};

// The tables main opens: skill_pch.txt, skill_pch2.txt and skill_pch3.txt.
extern CUtf16LineWriter g_pchFile;
extern CUtf16LineWriter g_pch2File;
extern CUtf16LineWriter g_pch3File;
void WriteSkillPch(const char16_t* text);
void WriteSkillPch2(int skillKey, int castRange, int hpConsume, int mpConsume, int targetType,
                    int effectPoint, int attributeType);
void WriteSkillPch3(const char16_t* text);
