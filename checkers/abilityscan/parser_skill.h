#pragma once
// The parser of skilldata.txt; it holds its lexer and the skill being read, and writes the skill
// tables.
#include "foundation/table_writer.h"
#include "lexer_skill.h"

// The tables abilityscan writes: each skill's name with its number, one record per skill, and
// the categories of each skill.
struct SkillTables {
  CUtf16LineWriter pch{"skill_pch.txt"};
  CUtf16LineWriter pch2{"skill_pch2.txt"};
  CUtf16LineWriter pch3{"skill_pch3.txt"};
};

class CParserForSkill {
 public:
  CParserForSkill(CScript& script, SkillTables& tables) : lexer(script), tables(tables) {}

  bool create() { return true; }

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
  SkillTables& tables;

  // The skill being read. A first skill that sets no name, id or level is written with an
  // empty name and 0 for the others. The name is a view of the script copy.
  TextView skillName{};
  int skillId = 0;
  int skillLevel = 0;
  int skillKey = 0;  // skillId shifted left by 8 bits, ORed with skillLevel
  int castRange = 0;
  int hpConsume = 0;
  int mpConsume = 0;  // mp_consume1 and mp_consume2 of the skill, summed
  int targetType = 0;
  int effectPoint = 0;
  int attributeType = 0;
};
