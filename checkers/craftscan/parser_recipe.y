%require "3.8"
%language "c++"
%skeleton "lalr1.cc"
%define api.namespace {craftscan}
%define api.parser.class {CRecipeGrammar}
%define api.value.type {TokenValue}
%define api.token.raw
%param {CLexerForrecipe& lexer}
%parse-param {CParserForrecipe& parser}

%code requires {
#include "frame/token_value.h"
class CLexerForrecipe;
class CParserForrecipe;
}

%code {
#include "parser_recipe.h"

#include "frame/log_printer.h"
#include "foundation/name_table.h"

namespace {
CLogPrinter g_logPrinter;
}  // namespace
}

%token OP_EQ recipe_begin level material catalyst product mp_consume success_rate npc_fee item_id
%token recipe_end
%token <text> STRING
%token <number> INT
// The lexer also returns these, and YYUNDEF for "&" and "/": no rule takes them, so the
// parse stops wherever one stands.
%token NONE_WORD IDENTIFIER DECIMAL

// The punctuation marks.
%token LBRACE "{" RBRACE "}" SEMICOLON ";"

%start Recipe_script

%%

Recipe_script
  : Recipe_define_list
  ;

Recipe_define_list
  : Recipe_define_list Recipe_define { lexer.EndRecord(); }
  | %empty
  ;

// A recipe's own name and number are not looked at.
Recipe_define
  : recipe_begin STRING INT field_setting_list recipe_end
  ;

field_setting_list
  : field_setting_list field_setting
  | %empty
  ;

field_setting
  : level OP_EQ INT
  | material OP_EQ "{" material_list "}"
  | npc_fee OP_EQ "{" npc_fee_list "}"
  | catalyst OP_EQ "{" catalyst_list "}"
  | product OP_EQ "{" product_list "}"
  | mp_consume OP_EQ INT
  | success_rate OP_EQ INT
  | item_id OP_EQ INT
  ;

// Each list entry is a brace pair of an item and its count; material needs at least one.
material_list
  : material_list ";" "{" material_list_etc "}"
  | "{" material_list_etc "}"
  ;

material_list_etc
  : STRING ";" INT { parser.CheckItem($1); }
  ;

npc_fee_list
  : npc_fee_list ";" "{" npc_fee_list_etc "}"
  | "{" npc_fee_list_etc "}"
  | %empty
  ;

npc_fee_list_etc
  : STRING ";" INT { parser.CheckItem($1); }
  ;

catalyst_list
  : catalyst_list ";" "{" catalyst_list_etc "}"
  | "{" catalyst_list_etc "}"
  | %empty
  ;

catalyst_list_etc
  : STRING ";" INT { parser.CheckItem($1); }
  ;

product_list
  : product_list ";" "{" product_list_etc "}"
  | "{" product_list_etc "}"
  | %empty
  ;

product_list_etc
  : STRING ";" INT { parser.CheckItem($1); }
  ;

%%

void craftscan::CRecipeGrammar::error(const std::string&) { ReportSyntaxError(); }

int CParserForrecipe::yyparse() {
  craftscan::CRecipeGrammar grammar(lexer, *this);
  return grammar.parse();
}

void CParserForrecipe::CheckItem(TextView itemName) {
  if (g_precompiledHeader.Find(itemName) == -1)
    g_logPrinter.PrintLog(u"Undefined item name[%s] in line [%lld]", itemName.Str().c_str(),
                          lexer.MessageLine());
}
