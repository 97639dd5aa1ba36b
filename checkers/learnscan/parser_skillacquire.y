%require "3.8"
%language "c++"
%skeleton "lalr1.cc"
%define api.namespace {learnscan}
%define api.parser.class {CSkillAcquireGrammar}
%define api.value.type {TokenValue}
%parse-param {CParserForSkillAcquire& parser}

%code requires {
#include "checkers/frame/token_value.h"
class CParserForSkillAcquire;
}

%code {
#include "parser_skillacquire.h"

#include "checkers/frame/driver.h"
#include "checkers/frame/log_printer.h"
#include "foundation/name_table.h"

#define yylex parser.lexer.Lex

namespace {

CLogPrinter g_logPrinter;

// A skill or item name that no table holds is reported with the line being read.
void CheckName(std::u16string_view name, const CParserForSkillAcquire& parser) {
  if (g_precompiledHeader.Find(name) == -1)
    g_logPrinter.PrintLog(0, u"Undefined word[%s] in line [%d]", WideString(name).c_str(), parser.lexer.lineNumber + 1);
}

}  // namespace
}

// The class words carry the class id, true and false 1 and 0; no rule reads them.
%token <number> class_begin class_end skillacquire_include boolean
%token skill_begin skill_end skill_name get_lv item_needed item_num lv_up_sp need_quest auto_get
%token <number> INT
%token <text> STRING
// Returned by the lexer and used by no rule: a syntax error wherever they stand.
%token IDENTIFIER DECIMAL

%start SkillAcquire_define

%%

SkillAcquire_define
  : skillacquire_list
  ;

skillacquire_list
  : skillacquire_list skillacquire
  | skillacquire
  ;

// The end word's class is not compared with the begin word's.
skillacquire
  : class_begin {} one_skillacquire_list class_end
  ;

one_skillacquire_list
  : one_skillacquire_list one_skillacquire
  | one_skillacquire
  ;

// Neither the presence nor the order of the settings is required; the included class is not
// looked at.
one_skillacquire
  : skill_begin {} one_skillacquire_define_list skill_end
  | skillacquire_include
  ;

one_skillacquire_define_list
  : one_skillacquire_define_list one_skillacquire_define
  | %empty
  ;

one_skillacquire_define
  : skill_name '=' STRING       { CheckName($3, parser); }
  | get_lv '=' INT
  | item_needed '=' item_needed_list
  | item_num '=' INT
  | lv_up_sp '=' INT
  | need_quest '=' boolean
  | auto_get '=' boolean
  ;

item_needed_list
  : '{' item_needed_list2 '}'
  | '{' '}'
  ;

item_needed_list2
  : item_needed_list2 ';' one_item_needed
  | one_item_needed
  ;

// The count is not looked at.
one_item_needed
  : '{' STRING ';' INT '}'      { CheckName($2, parser); }
  ;

%%

void learnscan::CSkillAcquireGrammar::error(const std::string&) { ReportSyntaxError(); }

int CParserForSkillAcquire::yyparse() {
  learnscan::CSkillAcquireGrammar grammar(*this);
  return grammar.parse();
}
