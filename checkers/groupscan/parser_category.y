%require "3.8"
%language "c++"
%skeleton "lalr1.cc"
%define api.namespace {groupscan}
%define api.parser.class {CCategoryGrammar}
%define api.value.type {TokenValue}
%define api.token.raw
%param {CLexerForCategory& lexer}
%parse-param {CParserForCategory& parser}

%code requires {
#include "frame/token_value.h"
class CLexerForCategory;
class CParserForCategory;
}

%code {
#include "parser_category.h"

#include "frame/checker_main.h"
}

%token CATEGORY_DEFINE_BEGIN CATEGORY_DEFINE_END CATEGORY CATEGORY_NAME
%token <number> INT
%token <text> STRING
%token <decimal> DECIMAL

// The punctuation marks.
%token LBRACE "{" RBRACE "}" SEMICOLON ";" EQUALS "="

%start category_script

%%

category_script
  : some_defines
  ;

some_defines
  : some_defines some_define
  | some_define
  ;

some_define
  : category_define { lexer.EndRecord(); }
  ;

category_define
  : CATEGORY_DEFINE_BEGIN category_content CATEGORY_DEFINE_END
  ;

category_content
  : CATEGORY_NAME "=" STRING category_list { parser.DefineCategory($3); }
  ;

category_list
  : CATEGORY "=" "{" word_list "}"
  ;

word_list
  : word_list ";" INT
  | INT
  ;

%%

void groupscan::CCategoryGrammar::error(const std::string&) { ReportSyntaxError(); }

int CParserForCategory::yyparse() {
  groupscan::CCategoryGrammar grammar(lexer, *this);
  return grammar.parse();
}

void CParserForCategory::DefineCategory(TextView name) {
  g_precompiledHeader.AddName(name);
  tables.pch.WriteNameLine(name, categoryCount);
  ++categoryCount;
}
