%require "3.8"
%language "c++"
%skeleton "lalr1.cc"
%define api.namespace {mobscan}
%define api.parser.class {CNpcGrammar}
%define api.value.type variant
%define api.token.constructor
%parse-param {CParserForNPC& parser}

%code requires {
#include <string_view>

#include "platform/wide_string.h"
class CParserForNPC;
}

%code {
#include "parser_npc.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "checkers/frame/driver.h"
#include "checkers/frame/log_printer.h"
#include "foundation/name_table.h"
#include "platform/wide_format.h"

#define yylex parser.lexer.Lex

namespace {

// Every parser message is tagged with the line the lexer has reached.
CLogPrinter g_logPrinter(CLogPrinter::Style::kLineTagged);

}  // namespace
}

// "~" comes from the lexer as a character token that no rule accepts.
%token NPC_BEGIN NPC_END
// Text tokens are views of the script copy, which outlives the parse.
%token <std::u16string_view> NPC_STRING NPC_WORD
%token <int> NPC_ID NPC_INT
%token <double> NPC_DOUBLE
%token NPC_CATEGORY_ID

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
  : NPC_BEGIN class_define {} assigns {} NPC_END
  ;

class_define
  : NPC_WORD NPC_INT NPC_STRING { parser.DefineNpc($1, $2, $3); }
  ;

assigns
  : assigns assign
  | %empty
  ;

assign
  : NPC_ID '=' NPC_STRING
  | NPC_ID '=' NPC_WORD { parser.CheckWord($1, $3); }
  | NPC_ID '=' NPC_INT
  | NPC_ID '=' NPC_DOUBLE
  | NPC_ID '=' '{' int_list '}'
  | NPC_ID '=' '{' '}'
  | NPC_ID '=' '{' word_list '}'
  | NPC_ID '=' '{' item_drop_list '}'
  | NPC_ID '=' '{' good_list '}'
  | NPC_ID '=' '{' ai_def '}'
  | NPC_CATEGORY_ID '=' '{' category_int_list '}'
  | NPC_CATEGORY_ID '=' '{' '}'
  ;

// The numbers of a plain list are not used.
int_list
  : int_list ';' NPC_INT
  | NPC_INT
  ;

// Each category number is written as it is read.
category_int_list
  : category_int_list ';' NPC_INT { parser.WriteCategory($3); }
  | NPC_INT { parser.WriteCategory($1); }
  ;

// The words of a list are not checked.
word_list
  : word_list ';' NPC_WORD
  | NPC_WORD
  ;

item_drop_list
  : item_drop_list ';' item_drop
  | item_drop
  ;

// Item name; count; count; chance.
item_drop
  : '{' NPC_STRING ';' NPC_INT ';' NPC_INT ';' NPC_DOUBLE '}' {
      parser.CheckItemName($2, u"Undefined item name[%s] in line [%d]");
    }
  | '{' NPC_STRING ';' NPC_INT ';' NPC_INT ';' NPC_INT '}' {
      parser.CheckItemName($2, u"Undefined item name[%s] in line [%d]");
    }
  ;

good_list
  : good_list ';' good
  | good
  ;

// Item name; amount.
good
  : '{' NPC_STRING ';' NPC_INT '}' {
      parser.CheckItemName($2, u"Undefined good name[%s] in line [%d]");
    }
  ;

// The AI's name and its parameters, taken without any check.
ai_def
  : NPC_STRING ';' ai_param_assign_list
  | NPC_STRING ';' ai_param_assign_list ';'
  | NPC_STRING
  ;

ai_param_assign_list
  : ai_param_assign_list ';' '{' ai_param_assign '}'
  | '{' ai_param_assign '}'
  ;

ai_param_assign
  : NPC_STRING '=' NPC_STRING
  | NPC_STRING '=' NPC_INT
  | NPC_STRING '=' NPC_DOUBLE
  ;

%%

void mobscan::CNpcGrammar::error(const std::string&) { ReportSyntaxError(); }

namespace {

struct NpcWord {
  int fieldCode;
  std::u16string_view word;
  int value;
};

constexpr int kRace = 72;
constexpr int kClass = 73;
constexpr int kNpcAi = 163;

// The words single-word settings may take, by field; a row without a word ends the table.
constexpr NpcWord g_npcWordTable[70] = {
    {kRace, u"human", 0},      {kRace, u"elf", 1},         {kRace, u"darkelf", 2},
    {kRace, u"orc", 3},        {kRace, u"dwarf", 4},       {kRace, u"humanoid", 5},
    {kRace, u"animal", 6},     {kRace, u"monster", 7},     {kRace, u"creature", 8},
    {kRace, u"undead", 9},     {kRace, u"elemental", 10},  {kRace, u"devil", 11},
    {kRace, u"dragon", 12},    {kRace, u"angel", 13},      {kRace, u"construct", 14},
    {kRace, u"beast", 15},     {kRace, u"plant", 16},      {kRace, u"divine", 17},
    {kRace, u"demonic", 18},   {kRace, u"giant", 19},      {kRace, u"bug", 20},
    {kRace, u"fairy", 21},
    {kClass, u"warrior", 1},   {kClass, u"knight", 4},     {kClass, u"rogue", 7},
    {kClass, u"wizard", 11},   {kClass, u"cleric", 15},    {kClass, u"shaman", 58},
    {kClass, u"monk", 59},     {kClass, u"collector", 60}, {kClass, u"artisan", 56},
    {kClass, u"merchant", 61}, {kClass, u"trainer", 62},   {kClass, u"teleporter", 63},
    {kClass, u"warehouse_keeper", 64}, {kClass, u"newbie_guide", 65},
    {kClass, u"guard", 66},    {kClass, u"citizen", 67},   {kClass, u"guild_master", 68},
    {kClass, u"guild_coach", 69}, {kClass, u"summon", 70}, {kClass, u"object", 71},
    {kClass, u"chamberlain", 72}, {kClass, u"temptrainer", 73}, {kClass, u"holything", 74},
    {kClass, u"castle_gate", 75}, {kClass, u"commander", 76}, {kClass, u"house_master", 77},
    {kClass, u"blacksmith", 78}, {kClass, u"pet", 79},
    {74, u"male", 0},          {74, u"female", 1},
    {75, u"p", 0},             {75, u"a", 1},
    {92, u"none", 0},          {92, u"sword", 1},          {92, u"blunt", 2},
    {92, u"dagger", 3},        {92, u"pole", 4},           {92, u"fist", 5},
    {92, u"bow", 6},           {92, u"etc", 7},            {92, u"dual", 8},
    {92, u"dualfist", 9},
    {120, u"normal", 1},       {120, u"berserk", 2},       {120, u"confuse", 4},
    {120, u"silence", 8},      {120, u"drunken", 16},
    {0, {}, 0},
};

// Where the rows of each field code begin and end in the table, so that a lookup goes through
// that field's rows only. Codes without rows have an empty range.
struct FieldRows {
  int first = 0;
  int end = 0;
};
constexpr int kFieldCodes = 256;
constexpr auto g_rowsByField = [] {
  std::array<FieldRows, kFieldCodes> rows{};
  for (int i = 0; g_npcWordTable[i].word.data() != nullptr; ++i) {
    FieldRows& field = rows[g_npcWordTable[i].fieldCode];
    if (field.first == field.end) field.first = i;
    field.end = i + 1;
  }
  return rows;
}();

char16_t LowerAscii(char16_t unit) {
  return unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit;
}

bool EqualIgnoringCase(std::u16string_view text, std::u16string_view word) {
  if (text.size() != word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (LowerAscii(text[i]) != LowerAscii(word[i])) return false;
  return true;
}

}  // namespace

int FindWordValue(int fieldCode, std::u16string_view word) {
  if (fieldCode < 0 || fieldCode >= kFieldCodes) return -1;
  const FieldRows& field = g_rowsByField[fieldCode];
  for (int i = field.first; i < field.end; ++i) {
    const NpcWord& row = g_npcWordTable[i];
    if (row.fieldCode == fieldCode && EqualIgnoringCase(word, row.word)) return row.value;
  }
  return -1;
}

bool CParserForNPC::create() {
  g_logPrinter.SetLineCounter(&lexer.lineNumber);
  return lexer.create();
}

// The generated parser moves every symbol through many small stack functions; flattening them
// into the parse loop takes a good part off the time of a big script.
[[gnu::flatten]] int CParserForNPC::yyparse() {
  mobscan::CNpcGrammar grammar(*this);
  return grammar.parse();
}

void CParserForNPC::DefineNpc(std::u16string_view classWord, int id, std::u16string_view nameText) {
  lastNpcId = id;
  currentNpcId = id;
  WideString name(nameText);
  // The NPC's number is its id plus 1000000, in 32-bit arithmetic (a large id wraps).
  int number = static_cast<int>(static_cast<uint32_t>(id) + 1000000u);
  line_.clear();
  // The line is written whole, however long the name.
  platform::AppendFormat(line_, u"[%s]\t=\t%d\r\n", name.c_str(), number);
  WriteNpcPch(line_.c_str());
  g_precompiledHeader.AddName(name);
  // Every class word is a word of the CLASS field.
  if (FindWordValue(kClass, classWord) == -1)
    g_logPrinter.PrintLog(0, u"[PARSER_NPC] class_define: undefined [%s]",
                          WideString(classWord).c_str());
}

void CParserForNPC::CheckWord(int fieldCode, std::u16string_view word) {
  if (fieldCode == kNpcAi) return;
  if (FindWordValue(fieldCode, word) == -1)
    g_logPrinter.PrintLog(0, u"[PARSER_NPC] Undefined id[%d,%s]", fieldCode,
                          WideString(word).c_str());
}

void CParserForNPC::WriteCategory(int category) {
  line_.clear();
  platform::AppendFormat(line_, u"%d\t=\t%d\r\n", category, currentNpcId);
  WriteNpcPch2(line_.c_str());
}

void CParserForNPC::CheckItemName(std::u16string_view name, const char16_t* message) {
  if (g_precompiledHeader.Find(name) == -1)
    g_logPrinter.PrintLog(0, message, WideString(name).c_str(), lexer.lineNumber + 1);
}

CUtf16LineWriter g_pchFile("npc_pch.txt");
CUtf16LineWriter g_pch2File("npc_pch2.txt");

void WriteNpcPch(const char16_t* text) { g_pchFile.Write(text); }
void WriteNpcPch2(const char16_t* text) { g_pch2File.Write(text); }
