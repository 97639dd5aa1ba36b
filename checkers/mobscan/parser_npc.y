%require "3.8"
%language "c++"
%skeleton "lalr1.cc"
%define api.namespace {mobscan}
%define api.parser.class {CNpcGrammar}
%define api.value.type {TokenValue}
%define api.token.raw
%param {CLexerForNPC& lexer}
%parse-param {CParserForNPC& parser}

%code requires {
#include "frame/token_value.h"
class CLexerForNPC;
class CParserForNPC;
}

%code {
#include "parser_npc.h"

#include <cstdint>
#include <string_view>

#include "frame/checker_main.h"
#include "frame/log_printer.h"
#include "frame/word_table.h"
#include "foundation/name_table.h"
#include "npc_fields.h"
#include "platform/console.h"

namespace {

// Every parser message is tagged with the line the lexer has reached.
CLogPrinter g_logPrinter(CLogPrinter::Style::kLineTagged);

}  // namespace
}

// The lexer returns YYUNDEF for "~": no rule accepts it.
%token NPC_BEGIN NPC_END
// Text tokens stay valid until the record after theirs is reduced (see CTextStore).
%token <text> NPC_STRING NPC_WORD
%token <number> NPC_ID NPC_INT
%token <decimal> NPC_DOUBLE
%token NPC_CATEGORY_ID

// The punctuation marks.
%token LBRACE "{" RBRACE "}" SEMICOLON ";" EQUALS "="

%start object_defines

%%

object_defines
  : object_defines object_define
  | %empty
  ;

object_define
  : npc_define
  ;

npc_define
  : NPC_BEGIN class_define assigns NPC_END { lexer.EndRecord(); }
  ;

class_define
  : NPC_WORD NPC_INT NPC_STRING { parser.DefineNpc($1, $2, $3); }
  ;

// An NPC's settings. Each is written in the list's rules rather than as a rule of its own: the
// language is the same, and the parser makes one reduction a setting, not two.
assigns
  : %empty
  | assigns NPC_ID "=" NPC_STRING
  | assigns NPC_ID "=" NPC_WORD { parser.CheckWord($2, $4); }
  | assigns NPC_ID "=" NPC_INT
  | assigns NPC_ID "=" NPC_DOUBLE
  | assigns NPC_ID "=" "{" int_list "}"
  | assigns NPC_ID "=" "{" "}"
  | assigns NPC_ID "=" "{" word_list "}"
  | assigns NPC_ID "=" "{" item_drop_list "}"
  | assigns NPC_ID "=" "{" good_list "}"
  | assigns NPC_ID "=" "{" ai_def "}"
  | assigns NPC_CATEGORY_ID "=" "{" category_int_list "}"
  | assigns NPC_CATEGORY_ID "=" "{" "}"
  ;

// The numbers of a plain list are not used.
int_list
  : int_list ";" NPC_INT
  | NPC_INT
  ;

// Each category number is written as it is read.
category_int_list
  : category_int_list ";" NPC_INT { parser.WriteCategory($3); }
  | NPC_INT { parser.WriteCategory($1); }
  ;

// The words of a list are not checked.
word_list
  : word_list ";" NPC_WORD
  | NPC_WORD
  ;

// Item name; count; count; chance. The drops and goods of a list are written in the list's rules
// too: one reduction an item, not two.
item_drop_list
  : "{" NPC_STRING ";" NPC_INT ";" NPC_INT ";" NPC_DOUBLE "}" { parser.CheckDropItem($2); }
  | "{" NPC_STRING ";" NPC_INT ";" NPC_INT ";" NPC_INT "}" { parser.CheckDropItem($2); }
  | item_drop_list ";" "{" NPC_STRING ";" NPC_INT ";" NPC_INT ";" NPC_DOUBLE "}" {
      parser.CheckDropItem($4);
    }
  | item_drop_list ";" "{" NPC_STRING ";" NPC_INT ";" NPC_INT ";" NPC_INT "}" {
      parser.CheckDropItem($4);
    }
  ;

// Item name; amount.
good_list
  : "{" NPC_STRING ";" NPC_INT "}" { parser.CheckGoodItem($2); }
  | good_list ";" "{" NPC_STRING ";" NPC_INT "}" { parser.CheckGoodItem($4); }
  ;

// The AI's name and its parameters, taken without any check.
ai_def
  : NPC_STRING ";" ai_param_assign_list
  | NPC_STRING ";" ai_param_assign_list ";"
  | NPC_STRING
  ;

ai_param_assign_list
  : ai_param_assign_list ";" "{" ai_param_assign "}"
  | "{" ai_param_assign "}"
  ;

ai_param_assign
  : NPC_STRING "=" NPC_STRING
  | NPC_STRING "=" NPC_INT
  | NPC_STRING "=" NPC_DOUBLE
  ;

%%

void mobscan::CNpcGrammar::error(const std::string&) { ReportSyntaxError(); }

namespace {

// The words single-word settings may take, by field.
constexpr WordRow g_npcWordTable[] = {
    {kFieldRace, u"human", 0},      {kFieldRace, u"elf", 1},         {kFieldRace, u"darkelf", 2},
    {kFieldRace, u"orc", 3},        {kFieldRace, u"dwarf", 4},       {kFieldRace, u"humanoid", 5},
    {kFieldRace, u"animal", 6},     {kFieldRace, u"monster", 7},     {kFieldRace, u"creature", 8},
    {kFieldRace, u"undead", 9},     {kFieldRace, u"elemental", 10},  {kFieldRace, u"devil", 11},
    {kFieldRace, u"dragon", 12},    {kFieldRace, u"angel", 13},      {kFieldRace, u"construct", 14},
    {kFieldRace, u"beast", 15},     {kFieldRace, u"plant", 16},      {kFieldRace, u"divine", 17},
    {kFieldRace, u"demonic", 18},   {kFieldRace, u"giant", 19},      {kFieldRace, u"bug", 20},
    {kFieldRace, u"fairy", 21},
    {kFieldClass, u"warrior", 1},   {kFieldClass, u"knight", 4},     {kFieldClass, u"rogue", 7},
    {kFieldClass, u"wizard", 11},   {kFieldClass, u"cleric", 15},    {kFieldClass, u"shaman", 58},
    {kFieldClass, u"monk", 59},     {kFieldClass, u"collector", 60}, {kFieldClass, u"artisan", 56},
    {kFieldClass, u"merchant", 61}, {kFieldClass, u"trainer", 62},   {kFieldClass, u"teleporter", 63},
    {kFieldClass, u"warehouse_keeper", 64}, {kFieldClass, u"newbie_guide", 65},
    {kFieldClass, u"guard", 66},    {kFieldClass, u"citizen", 67},   {kFieldClass, u"guild_master", 68},
    {kFieldClass, u"guild_coach", 69}, {kFieldClass, u"summon", 70}, {kFieldClass, u"object", 71},
    {kFieldClass, u"chamberlain", 72}, {kFieldClass, u"temptrainer", 73},
    {kFieldClass, u"holything", 74}, {kFieldClass, u"castle_gate", 75},
    {kFieldClass, u"commander", 76}, {kFieldClass, u"house_master", 77},
    {kFieldClass, u"blacksmith", 78}, {kFieldClass, u"pet", 79},
    {kFieldSex, u"male", 0},        {kFieldSex, u"female", 1},
    {kFieldTend, u"p", 0},          {kFieldTend, u"a", 1},
    {kFieldBaseAttackType, u"none", 0},   {kFieldBaseAttackType, u"sword", 1},
    {kFieldBaseAttackType, u"blunt", 2},  {kFieldBaseAttackType, u"dagger", 3},
    {kFieldBaseAttackType, u"pole", 4},   {kFieldBaseAttackType, u"fist", 5},
    {kFieldBaseAttackType, u"bow", 6},    {kFieldBaseAttackType, u"etc", 7},
    {kFieldBaseAttackType, u"dual", 8},   {kFieldBaseAttackType, u"dualfist", 9},
    {kFieldStatus, u"normal", 1},   {kFieldStatus, u"berserk", 2},   {kFieldStatus, u"confuse", 4},
    {kFieldStatus, u"silence", 8},  {kFieldStatus, u"drunken", 16},
};

// The value a word stands for in the field, or -1; letter case does not matter.
int FindWordValue(int fieldCode, std::u16string_view word) {
  static const CWordTable table(g_npcWordTable);
  return table.Find(fieldCode, word);
}

}  // namespace

CParserForNPC::CParserForNPC(CScript& script, NpcTables& tables) : lexer(script), tables(tables) {
  g_logPrinter.SetLineCounter(&lexer.lineNumber);
}

// The generated parser moves every symbol through many small stack functions; flattening them
// into the parse loop takes a good part off the time of a big script.
[[gnu::flatten]] int CParserForNPC::yyparse() {
  mobscan::CNpcGrammar grammar(lexer, *this);
  return grammar.parse();
}

void CParserForNPC::ReportFailure(long long line) const {
  platform::PrintWide(platform::Stream::kOut, u"\r\n\r\nparsing line[%lld] failed.  (last npc id=%d)\n",
                      line, lastNpcId);
}

void CParserForNPC::DefineNpc(TextView classWord, int id, TextView name) {
  lastNpcId = id;
  currentNpcId = id;
  // The NPC's number is its id plus 1000000, in 32-bit arithmetic (a large id wraps). The line
  // is written whole, however long the name.
  tables.pch.WriteNameLine(name, static_cast<int>(static_cast<uint32_t>(id) + 1000000u));
  g_precompiledHeader.AddName(name);
  // Every class word is a word of the CLASS field.
  if (FindWordValue(kFieldClass, classWord) == -1)
    g_logPrinter.PrintLog(u"[PARSER_NPC] class_define: undefined [%s]", classWord.Str().c_str());
}

void CParserForNPC::CheckWord(int fieldCode, TextView word) {
  // The AI's name is not a word of a table.
  if (fieldCode == kFieldNpcAi) return;
  if (FindWordValue(fieldCode, word) == -1)
    g_logPrinter.PrintLog(u"[PARSER_NPC] Undefined id[%d,%s]", fieldCode, word.Str().c_str());
}

void CParserForNPC::WriteCategory(int category) { tables.pch2.WritePairLine(category, currentNpcId); }

void CParserForNPC::CheckDropItem(TextView name) {
  CheckItemName(name, u"Undefined item name[%s] in line [%lld]");
}

void CParserForNPC::CheckGoodItem(TextView name) {
  CheckItemName(name, u"Undefined good name[%s] in line [%lld]");
}

void CParserForNPC::CheckItemName(TextView name, const char16_t* message) {
  if (g_precompiledHeader.Find(name) == -1)
    g_logPrinter.PrintLog(message, name.Str().c_str(), lexer.MessageLine());
}
