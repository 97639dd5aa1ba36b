%require "3.8"
%language "c++"
%skeleton "lalr1.cc"
%define api.namespace {expandscan}
%define api.parser.class {CMacroGrammar}
%define api.value.type {TokenValue}
%define api.token.raw
%param {CLexerForMacro& lexer}
%parse-param {CParserForMacro& parser}

%code requires {
#include "frame/token_value.h"
class CLexerForMacro;
class CParserForMacro;
}

%code {
#include "parser_macro.h"

#include "frame/checker_main.h"
#include "macro.h"
}

%token <text> BRACKET_TEXT IDENTIFIER

// The punctuation marks.
%token LPAREN "(" RPAREN ")" COMMA ","

%start macro_file

%%

macro_file
  : macro_def_list
  ;

macro_def_list
  : macro_def_list macro_def { lexer.EndRecord(); }
  | %empty
  ;

macro_def
  : IDENTIFIER "(" macro_params ")" BRACKET_TEXT { parser.DefineMacro($1, $5); }
  ;

// One "," may stand before the first name.
macro_params
  : macro_params "," IDENTIFIER { parser.paramNames.emplace_back($3.View()); }
  | IDENTIFIER {
      parser.paramNames.clear();
      parser.paramNames.emplace_back($1.View());
    }
  | %empty { parser.paramNames.clear(); }
  ;

%%

void expandscan::CMacroGrammar::error(const std::string&) { ReportSyntaxError(); }

int CParserForMacro::yyparse() {
  expandscan::CMacroGrammar grammar(lexer, *this);
  return grammar.parse();
}

void CParserForMacro::DefineMacro(TextView name, TextView body) {
  macroName = name.View();
  macroBody = body.View();
  // A later definition of the same name replaces this one, silently.
  g_macroTable.AddMacro(macroName, paramNames, macroBody);
}
