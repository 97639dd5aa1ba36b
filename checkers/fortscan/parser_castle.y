%require "3.8"
%language "c++"
%skeleton "lalr1.cc"
%define api.namespace {fortscan}
%define api.parser.class {CCastleGrammar}
%define api.value.type {TokenValue}
%define api.token.raw
%param {CLexerForCastle& lexer}
%parse-param {CParserForCastle& parser}

%code requires {
#include "frame/token_value.h"
class CLexerForCastle;
class CParserForCastle;
}

%code {
#include "parser_castle.h"

#include "frame/log_printer.h"
#include "foundation/name_table.h"

namespace {
CLogPrinter g_logPrinter;
}  // namespace
}

%token OP_EQ
%token castle_begin agit_begin residence_territory battlefield_territory headquarter_territory
%token domain_territory manor_territory owner_restart_point chao_restart_point
%token mercenary_point_list other_restart_village_list banish_point_list owning_npc_list
%token additional_npc_list boss_npc_list agit_list next_siege siege_term residence_state
%token residence_gate_list breakable_wall_list holything residence_grade tax_rate tax_sysget_rate
%token castle_end agit_end
%token <text> STRING
%token <number> INT
%token RESIDENCE_STATE
// The lexer also returns these, and YYUNDEF for "&": no rule takes them, so the parse stops
// wherever one stands.
%token NONE_WORD WORD DECIMAL

// The punctuation marks.
%token LBRACE "{" RBRACE "}" SEMICOLON ";" SLASH "/"

%start residence_script

%%

residence_script
  : residence_define_list
  ;

residence_define_list
  : residence_define_list residence_define { lexer.EndRecord(); }
  | %empty
  ;

// From its header on, a residence's name counts as known in the NPC lists.
residence_define
  : castle_begin STRING INT { parser.RegisterResidence($2); } field_setting_list castle_end
  | agit_begin STRING INT { parser.RegisterResidence($2); } field_setting_list agit_end
  ;

// A residence's settings, in any order. Each setting is written in the list's rules rather than
// as a rule of its own: the language is the same, and the parser makes one reduction a setting,
// not two.
field_setting_list
  : %empty
  | field_setting_list residence_territory OP_EQ territory_list
  | field_setting_list battlefield_territory OP_EQ territory_list
  | field_setting_list headquarter_territory OP_EQ territory_b_list_list
  | field_setting_list domain_territory OP_EQ territory_list
  | field_setting_list manor_territory OP_EQ territory_list
  | field_setting_list owner_restart_point OP_EQ point
  | field_setting_list other_restart_village_list OP_EQ point_list
  | field_setting_list banish_point_list OP_EQ point_list
  | field_setting_list chao_restart_point OP_EQ point
  | field_setting_list mercenary_point_list OP_EQ point_list
  | field_setting_list owning_npc_list OP_EQ npc_list
  | field_setting_list additional_npc_list OP_EQ npc2_list
  | field_setting_list boss_npc_list OP_EQ string_list
  | field_setting_list agit_list OP_EQ string_list
  | field_setting_list next_siege OP_EQ INT "/" INT "/" INT "/" INT "/" INT
  | field_setting_list siege_term OP_EQ INT
  | field_setting_list residence_state OP_EQ RESIDENCE_STATE
  | field_setting_list residence_gate_list OP_EQ string_list
  | field_setting_list breakable_wall_list OP_EQ string_list
  | field_setting_list holything OP_EQ "{" STRING ";" point "}"
  | field_setting_list residence_grade OP_EQ INT
  | field_setting_list tax_rate OP_EQ INT
  | field_setting_list tax_sysget_rate OP_EQ INT
  ;

// The headquarters' quadruples, in groups; unlike the other territories they may not be empty.
territory_b_list_list
  : "{" territory_b_list_list_unnest "}"
  | "{" "}"
  ;

territory_b_list_list_unnest
  : territory_b_list
  | territory_b_list_list_unnest ";" territory_b_list
  ;

territory_b_list
  : "{" territory_b_list_unnest "}"
  | "{" "}"
  ;

// The quadruples, points and NPCs of a list are written in the list's rules too: one reduction
// an item, not two.
territory_b_list_unnest
  : "{" INT ";" INT ";" INT ";" INT "}"
  | territory_b_list_unnest ";" "{" INT ";" INT ";" INT ";" INT "}"
  ;

territory_list
  : "{" territory_list_unnest "}"
  | "{" "}"
  ;

territory_list_unnest
  : "{" INT ";" INT ";" INT ";" INT "}"
  | "{" ";" ";" ";" "}"
  | territory_list_unnest ";" "{" INT ";" INT ";" INT ";" INT "}"
  | territory_list_unnest ";" "{" ";" ";" ";" "}"
  ;

point_list
  : "{" point_list_unnest "}"
  | "{" "}"
  ;

point_list_unnest
  : "{" INT ";" INT ";" INT "}"
  | "{" ";" ";" "}"
  | point_list_unnest ";" "{" INT ";" INT ";" INT "}"
  | point_list_unnest ";" "{" ";" ";" "}"
  ;

point
  : "{" INT ";" INT ";" INT "}"
  | "{" ";" ";" "}"
  ;

npc_list
  : "{" npc_list_unnest "}"
  | "{" "}"
  ;

npc_list_unnest
  : "{" STRING ";" INT "}" { if (!parser.CheckNpc($2)) YYABORT; }
  | npc_list_unnest ";" "{" STRING ";" INT "}" { if (!parser.CheckNpc($4)) YYABORT; }
  ;

npc2_list
  : "{" npc2_list_unnest "}"
  | "{" "}"
  ;

npc2_list_unnest
  : "{" STRING ";" INT ";" INT "}" { if (!parser.CheckNpc($2)) YYABORT; }
  | npc2_list_unnest ";" "{" STRING ";" INT ";" INT "}" { if (!parser.CheckNpc($4)) YYABORT; }
  ;

string_list
  : "{" string_list_unnest "}"
  | "{" "}"
  ;

string_list_unnest
  : STRING
  | string_list_unnest ";" STRING
  ;

%%

void fortscan::CCastleGrammar::error(const std::string&) { ReportSyntaxError(); }

// The lexer and the generated parser's small stack functions flattened into the parse loop: a
// call less for every token.
[[gnu::flatten]] int CParserForCastle::yyparse() {
  fortscan::CCastleGrammar grammar(lexer, *this);
  return grammar.parse();
}

void CParserForCastle::RegisterResidence(TextView name) { g_precompiledHeader.AddName(name); }

bool CParserForCastle::CheckNpc(TextView npcName) {
  if (g_precompiledHeader.Find(npcName) != -1) return true;
  g_logPrinter.PrintLog(u"Undefined word[%s] in line [%lld]", npcName.Str().c_str(), lexer.MessageLine());
  stopped = true;
  return false;
}
