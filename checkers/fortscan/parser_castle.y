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
#include "checkers/frame/token_value.h"
class CLexerForCastle;
class CParserForCastle;
}

%code {
#include "parser_castle.h"

#include "checkers/frame/log_printer.h"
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

field_setting_list
  : field_setting_list field_setting
  | %empty
  ;

field_setting
  : residence_territory OP_EQ territory_list
  | battlefield_territory OP_EQ territory_list
  | headquarter_territory OP_EQ territory_b_list_list
  | domain_territory OP_EQ territory_list
  | manor_territory OP_EQ territory_list
  | owner_restart_point OP_EQ point
  | other_restart_village_list OP_EQ point_list
  | banish_point_list OP_EQ point_list
  | chao_restart_point OP_EQ point
  | mercenary_point_list OP_EQ point_list
  | owning_npc_list OP_EQ npc_list
  | additional_npc_list OP_EQ npc2_list
  | boss_npc_list OP_EQ string_list
  | agit_list OP_EQ string_list
  | next_siege OP_EQ INT "/" INT "/" INT "/" INT "/" INT
  | siege_term OP_EQ INT
  | residence_state OP_EQ RESIDENCE_STATE
  | residence_gate_list OP_EQ string_list
  | breakable_wall_list OP_EQ string_list
  | holything OP_EQ "{" STRING ";" point "}"
  | residence_grade OP_EQ INT
  | tax_rate OP_EQ INT
  | tax_sysget_rate OP_EQ INT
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

territory_b_list_unnest
  : territory_b
  | territory_b_list_unnest ";" territory_b
  ;

territory_b
  : "{" INT ";" INT ";" INT ";" INT "}"
  ;

territory_list
  : "{" territory_list_unnest "}"
  | "{" "}"
  ;

territory_list_unnest
  : territory
  | territory_list_unnest ";" territory
  ;

territory
  : "{" INT ";" INT ";" INT ";" INT "}"
  | "{" ";" ";" ";" "}"
  ;

point_list
  : "{" point_list_unnest "}"
  | "{" "}"
  ;

point_list_unnest
  : point
  | point_list_unnest ";" point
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
  : npc
  | npc_list_unnest ";" npc
  ;

npc
  : "{" STRING ";" INT "}" { if (!parser.CheckNpc($2)) YYABORT; }
  ;

npc2_list
  : "{" npc2_list_unnest "}"
  | "{" "}"
  ;

npc2_list_unnest
  : npc2
  | npc2_list_unnest ";" npc2
  ;

npc2
  : "{" STRING ";" INT ";" INT "}" { if (!parser.CheckNpc($2)) YYABORT; }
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
// call less for every token, some 5% of the time of a big script.
[[gnu::flatten]] int CParserForCastle::yyparse() {
  fortscan::CCastleGrammar grammar(lexer, *this);
  return grammar.parse();
}

void CParserForCastle::RegisterResidence(TextView name) { g_precompiledHeader.AddName(name); }

bool CParserForCastle::CheckNpc(TextView npcName) {
  if (g_precompiledHeader.Find(npcName) != -1) return true;
  g_logPrinter.PrintLog(0, u"Undefined word[%s] in line [%d]", npcName.Str().c_str(), lexer.MessageLine());
  stopped = true;
  return false;
}
