%require "3.8"
%language "c++"
%skeleton "lalr1.cc"
%define api.namespace {groupscan}
%define api.parser.class {CCategoryGrammar}
%define api.value.type variant
%define api.token.constructor
%parse-param {CParserForCategory& parser}

%code requires {
#include "platform/wide_string.h"
class CParserForCategory;
}

%code {
#include "parser_category.h"

#include "checkers/frame/driver.h"
#include "foundation/name_table.h"
#include "platform/wide_format.h"

#define yylex parser.lexer.Lex
}

%token CATEGORY_DEFINE_BEGIN CATEGORY_DEFINE_END CATEGORY CATEGORY_NAME
%token <int> INT
%token <WideString> STRING
%token <double> DECIMAL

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
  : category_define
  ;

category_define
  : CATEGORY_DEFINE_BEGIN {} category_content CATEGORY_DEFINE_END
  ;

category_content
  : CATEGORY_NAME '=' STRING {} category_list {
      // The category is known from here on, and gets the next number.
      g_precompiledHeader.AddName($3);
      WideString line =
          platform::FormatWide(u"[%s]\t=\t%d\r\n", $3.c_str(), parser.categoryCount);
      ++parser.categoryCount;
      WriteCategoryPch(line.c_str());
    }
  ;

category_list
  : CATEGORY '=' '{' word_list '}'
  ;

word_list
  : word_list ';' INT
  | INT
  ;

%%

void groupscan::CCategoryGrammar::error(const std::string&) { ReportSyntaxError(); }

int CParserForCategory::yyparse() {
  groupscan::CCategoryGrammar grammar(*this);
  return grammar.parse();
}

CUtf16LineWriter g_pchFile("category_pch.txt");

void WriteCategoryPch(const char16_t* text) { g_pchFile.Write(text); }
