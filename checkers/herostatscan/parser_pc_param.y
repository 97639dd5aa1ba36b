%require "3.8"
%language "c++"
%skeleton "lalr1.cc"
%define api.namespace {herostatscan}
%define api.parser.class {CPCParamGrammar}
%define api.value.type {TokenValue}
%define api.token.raw
%param {CLexerForPCParam& lexer}
%parse-param {CParserForPCParam& parser}

%code requires {
#include "frame/token_value.h"
#include "platform/wide_string.h"
class CLexerForPCParam;
class CParserForPCParam;
}

%code {
#include "parser_pc_param.h"

#include <string_view>

#include "frame/log_printer.h"

namespace {

CLogPrinter g_logPrinter;

// How many numbers each entry of a base-template list section holds.
struct CListLength {
  std::u16string_view section;
  size_t numbers;
};

constexpr CListLength g_listLengths[] = {
    {u"initial_default_attribute", 6},
    {u"initial_lowest_attribute", 6},
    {u"initial_highest_attribute", 6},
    {u"base_damage_range", 6},
    {u"org_hp_regen", 7},
    {u"org_mp_regen", 7},
    {u"moving_speed", 8},
    {u"pc_collision_box_table", 2},
};

// At the "}" of a template's list: the list must hold as many numbers as its section needs.
void CheckListLength(const CParserForPCParam& parser) {
  for (const CListLength& length : g_listLengths) {
    if (length.section != parser.parsingContext) continue;
    if (parser.values.size() != length.numbers)
      g_logPrinter.PrintLog(u"PC_Parameter.txt line[%lld], %s int counter is different",
                            parser.lexer.MessageLine(), WideString(parser.parsingContext).c_str());
    return;
  }
}

}  // namespace
}

%token <number> SRC
// The grammar takes an integer only where a decimal may stand: the lexer gives it its decimal
// reading too.
%token <decimal> INT
%token <number> INT_PERCENT
%token <decimal> DOUBLE
%token <number> lvl attr
%token <number> hp_table_begin hp_table_end mp_table_begin mp_table_end
%token initial_default_attribute_begin initial_default_attribute_end
%token initial_lowest_attribute_begin initial_lowest_attribute_end
%token initial_highest_attribute_begin initial_highest_attribute_end
%token base_physical_attack_begin base_physical_attack_end
%token base_critical_begin base_critical_end
%token base_attack_type_begin base_attack_type_end
%token base_attack_speed_begin base_attack_speed_end
%token base_defend_begin base_defend_end
%token base_magic_attack_begin base_magic_attack_end
%token base_magic_defend_begin base_magic_defend_end
%token base_can_penetrate_begin base_can_penetrate_end
%token base_attack_range_begin base_attack_range_end
%token base_damage_range_begin base_damage_range_end
%token base_rand_dam_begin base_rand_dam_end
%token org_hp_regen_begin org_hp_regen_end
%token org_mp_regen_begin org_mp_regen_end
%token moving_speed_begin moving_speed_end
%token org_jump_begin org_jump_end
%token pc_breath_bonus_table_begin pc_breath_bonus_table_end
%token pc_collision_box_table_begin pc_collision_box_table_end
%token pc_karma_increase_table_begin pc_karma_increase_table_end
%token pc_karma_increase_constant_begin pc_karma_increase_constant_end
%token regen_move_mode_bonus_begin regen_move_mode_bonus_end
%token noise_move_mode_bonus_begin noise_move_mode_bonus_end
%token hit_cond_bonus_begin hit_cond_bonus_end
%token level_bonus_begin level_bonus_end
%token level_attribute_bonus1_begin level_attribute_bonus1_end
%token level_attribute_bonus2_begin level_attribute_bonus2_end
%token penalty_start_karma penalty_duration_default penalty_duration_increase down_time_multiple
%token criminal_duration_multiple
%token sit stand low high ahead side back dark rain
// Returned by the lexer and used by no rule: a syntax error wherever they stand.
%token STRING IDENTIFIER

// The punctuation marks.
%token LBRACE "{" RBRACE "}" SEMICOLON ";" EQUALS "="

%nterm <decimal> intdouble

%start pc_param_define_list

%%

pc_param_define_list
  : pc_param_define_list pc_param_define
  | pc_param_define
  ;

// A run of per-class tables is a run of sections like any other: each table stands alone here,
// which reads the same scripts as a list of tables would.
pc_param_define
  : initial_default_attribute
  | initial_lowest_attribute
  | initial_highest_attribute
  | base_physical_attack
  | base_critical
  | base_attack_type
  | base_attack_speed
  | base_defend
  | base_magic_attack
  | base_magic_defend
  | base_can_penetrate
  | base_attack_range
  | base_damage_range
  | base_rand_dam
  | org_hp_regen
  | org_mp_regen
  | moving_speed
  | org_jump
  | pc_breath_bonus_table
  | pc_collision_box_table
  | level_bonus
  | level_attribute_bonus1
  | level_attribute_bonus2
  | hp_table
  | mp_table
  | pc_karma_increase_table
  | regen_move_mode_bonus
  | hit_cond_bonus
  | noise_move_mode_bonus
  | pc_karma_increase_constant
  ;

initial_default_attribute
  : initial_default_attribute_begin { parser.parsingContext = u"initial_default_attribute"; } src_intdoublelist_list initial_default_attribute_end
  ;

initial_lowest_attribute
  : initial_lowest_attribute_begin { parser.parsingContext = u"initial_lowest_attribute"; } src_intdoublelist_list initial_lowest_attribute_end
  ;

initial_highest_attribute
  : initial_highest_attribute_begin { parser.parsingContext = u"initial_highest_attribute"; } src_intdoublelist_list initial_highest_attribute_end
  ;

base_damage_range
  : base_damage_range_begin { parser.parsingContext = u"base_damage_range"; } src_intdoublelist_list base_damage_range_end
  ;

org_hp_regen
  : org_hp_regen_begin { parser.parsingContext = u"org_hp_regen"; } src_intdoublelist_list org_hp_regen_end
  ;

org_mp_regen
  : org_mp_regen_begin { parser.parsingContext = u"org_mp_regen"; } src_intdoublelist_list org_mp_regen_end
  ;

moving_speed
  : moving_speed_begin { parser.parsingContext = u"moving_speed"; } src_intdoublelist_list moving_speed_end
  ;

pc_collision_box_table
  : pc_collision_box_table_begin { parser.parsingContext = u"pc_collision_box_table"; } src_intdoublelist_list pc_collision_box_table_end
  ;

src_intdoublelist_list
  : src_intdoublelist_list src_intdoublelist
  | src_intdoublelist
  ;

src_intdoublelist
  : SRC "=" "{" intdoublelist "}"   { CheckListLength(parser); }
  ;

// A figure of a list, of a src, lvl or attr line is its INT or DOUBLE token itself rather than an
// intdouble: the language is the same, and the parser makes one reduction a figure, not two.
intdoublelist
  : intdoublelist ";" INT           { parser.values.push_back($3); }
  | intdoublelist ";" DOUBLE        { parser.values.push_back($3); }
  | INT                             { parser.values.clear(); parser.values.push_back($1); }
  | DOUBLE                          { parser.values.clear(); parser.values.push_back($1); }
  ;

base_physical_attack
  : base_physical_attack_begin { parser.parsingContext = u"base_physical_attack"; } src_intdouble_list base_physical_attack_end
  ;

base_critical
  : base_critical_begin { parser.parsingContext = u"base_critical"; } src_intdouble_list base_critical_end
  ;

base_attack_type
  : base_attack_type_begin { parser.parsingContext = u"base_attack_type"; } src_intdouble_list base_attack_type_end
  ;

base_attack_speed
  : base_attack_speed_begin { parser.parsingContext = u"base_attack_speed"; } src_intdouble_list base_attack_speed_end
  ;

base_defend
  : base_defend_begin { parser.parsingContext = u"base_defend"; } src_intdouble_list base_defend_end
  ;

base_magic_attack
  : base_magic_attack_begin { parser.parsingContext = u"base_magic_attack"; } src_intdouble_list base_magic_attack_end
  ;

base_magic_defend
  : base_magic_defend_begin { parser.parsingContext = u"base_magic_defend"; } src_intdouble_list base_magic_defend_end
  ;

base_can_penetrate
  : base_can_penetrate_begin { parser.parsingContext = u"base_can_penetrate"; } src_intdouble_list base_can_penetrate_end
  ;

base_attack_range
  : base_attack_range_begin { parser.parsingContext = u"base_attack_range"; } src_intdouble_list base_attack_range_end
  ;

base_rand_dam
  : base_rand_dam_begin { parser.parsingContext = u"base_rand_dam"; } src_intdouble_list base_rand_dam_end
  ;

org_jump
  : org_jump_begin { parser.parsingContext = u"org_jump"; } src_intdouble_list org_jump_end
  ;

pc_breath_bonus_table
  : pc_breath_bonus_table_begin { parser.parsingContext = u"pc_breath_bonus_table"; } src_intdouble_list pc_breath_bonus_table_end
  ;

src_intdouble_list
  : src_intdouble_list src_intdouble
  | src_intdouble
  ;

src_intdouble
  : SRC "=" INT
  | SRC "=" DOUBLE
  ;

level_bonus
  : level_bonus_begin { parser.parsingContext = u"level_bonus"; } lvl_int_list level_bonus_end
  ;

level_attribute_bonus1
  : level_attribute_bonus1_begin { parser.parsingContext = u"level_attribute_bonus1"; } lvl_int_list level_attribute_bonus1_end
  ;

level_attribute_bonus2
  : level_attribute_bonus2_begin { parser.parsingContext = u"level_attribute_bonus2"; } lvl_int_list level_attribute_bonus2_end
  ;

// A class table's end word is not compared with its begin word.
hp_table
  : hp_table_begin { parser.parsingContext = u"hp_table"; } lvl_int_list hp_table_end
  ;

mp_table
  : mp_table_begin { parser.parsingContext = u"mp_table"; } lvl_int_list mp_table_end
  ;

pc_karma_increase_table
  : pc_karma_increase_table_begin { parser.parsingContext = u"pc_karma_increase_table"; } lvl_int_list pc_karma_increase_table_end
  ;

// Levels may repeat and come in any order; a table holds lvl_k keys or attribute_k keys.
lvl_int_list
  : lvl_int_list2
  | attr_int_list
  ;

lvl_int_list2
  : lvl_int_list2 lvl_int
  | lvl_int
  ;

lvl_int
  : lvl "=" INT
  | lvl "=" DOUBLE
  ;

attr_int_list
  : attr_int_list attr_int
  | attr_int
  ;

attr_int
  : attr "=" INT
  | attr "=" DOUBLE
  ;

// The fixed tables: their keys in exactly this order.
regen_move_mode_bonus
  : regen_move_mode_bonus_begin sit "=" INT_PERCENT stand "=" INT_PERCENT low "=" INT_PERCENT
    high "=" INT_PERCENT regen_move_mode_bonus_end
  ;

noise_move_mode_bonus
  : noise_move_mode_bonus_begin sit "=" INT_PERCENT stand "=" INT_PERCENT low "=" INT_PERCENT
    high "=" INT_PERCENT noise_move_mode_bonus_end
  ;

hit_cond_bonus
  : hit_cond_bonus_begin ahead "=" INT_PERCENT side "=" INT_PERCENT back "=" INT_PERCENT
    high "=" INT_PERCENT low "=" INT_PERCENT dark "=" INT_PERCENT rain "=" INT_PERCENT
    hit_cond_bonus_end
  ;

pc_karma_increase_constant
  : pc_karma_increase_constant_begin penalty_start_karma "=" intdouble
    penalty_duration_default "=" intdouble penalty_duration_increase "=" intdouble
    down_time_multiple "=" intdouble criminal_duration_multiple "=" intdouble
    pc_karma_increase_constant_end
  ;

// A figure keeps its token's whole value. The empty actions stand in for Bison's default one,
// which would copy the decimal alone, in a smaller store that the next copy of the whole value
// has to wait for (see TokenValue).
intdouble
  : INT       {}
  | DOUBLE    {}
  ;

%%

void herostatscan::CPCParamGrammar::error(const std::string&) { ReportSyntaxError(); }

// The generated parser moves every symbol through small stack functions that are not inlined
// otherwise; flattening them into the parse loop takes a good part off the time of a big script.
[[gnu::flatten]] int CParserForPCParam::yyparse() {
  herostatscan::CPCParamGrammar grammar(lexer, *this);
  return grammar.parse();
}
