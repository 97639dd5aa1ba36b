%require "3.8"
%language "c++"
%skeleton "lalr1.cc"
%define api.namespace {learnscan}
%define api.parser.class {CSkillAcquireGrammar}
%define api.value.type {TokenValue}
%define api.token.raw
%param {CLexerForSkillAcquire& lexer}
%parse-param {CParserForSkillAcquire& parser}

%code requires {
#include "frame/token_value.h"
class CLexerForSkillAcquire;
class CParserForSkillAcquire;
}

%code {
#include "parser_skillacquire.h"

#include "frame/log_printer.h"
#include "foundation/name_table.h"
}

// The class words carry the class id, true and false 1 and 0; no rule reads them.
%token <number> class_begin class_end skillacquire_include boolean
%token skill_begin skill_end skill_name get_lv item_needed item_num lv_up_sp need_quest auto_get
%token <number> INT
%token <text> STRING
// Returned by the lexer and used by no rule: a syntax error wherever they stand.
%token IDENTIFIER DECIMAL

// The punctuation marks.
%token LBRACE "{" RBRACE "}" SEMICOLON ";" EQUALS "="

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
  : class_begin one_skillacquire_list class_end
  ;

one_skillacquire_list
  : one_skillacquire_list one_skillacquire
  | one_skillacquire
  ;

// Neither the presence nor the order of the settings is required; the included class is not
// looked at.
one_skillacquire
  : skill_begin one_skillacquire_define_list skill_end
  | skillacquire_include
  ;

one_skillacquire_define_list
  : one_skillacquire_define_list one_skillacquire_define
  | %empty
  ;

one_skillacquire_define
  // A name is done with once it is checked: the texts of the names before it can go.
  : skill_name "=" STRING       { parser.CheckName($3); lexer.EndRecord(); }
  | get_lv "=" INT
  | item_needed "=" item_needed_list
  | item_num "=" INT
  | lv_up_sp "=" INT
  | need_quest "=" boolean
  | auto_get "=" boolean
  ;

item_needed_list
  : "{" item_needed_list2 "}"
  | "{" "}"
  ;

item_needed_list2
  : item_needed_list2 ";" one_item_needed
  | one_item_needed
  ;

// The count is not looked at.
one_item_needed
  : "{" STRING ";" INT "}"      { parser.CheckName($2); lexer.EndRecord(); }
  ;

%%

void learnscan::CSkillAcquireGrammar::error(const std::string&) { ReportSyntaxError(); }

// The lexer and the generated parser's small stack functions flattened into the parse loop: a
// call less for every token.
[[gnu::flatten]] int CParserForSkillAcquire::yyparse() {
  learnscan::CSkillAcquireGrammar grammar(lexer, *this);
  return grammar.parse();
}

namespace {
CLogPrinter g_logPrinter;
}  // namespace

void CParserForSkillAcquire::CheckName(TextView name) const {
  if (g_precompiledHeader.Find(name) == -1)
    g_logPrinter.PrintLog(u"Undefined word[%s] in line [%lld]", name.Str().c_str(), lexer.MessageLine());
}
