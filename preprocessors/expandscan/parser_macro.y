%require "3.8"
%language "c++"
%skeleton "lalr1.cc"
%define api.namespace {expandscan}
%define api.parser.class {CMacroGrammar}
%define api.value.type {MacroTokenValue}
%param {CParserForMacro& parser}

%code requires {
#include <string_view>

class CParserForMacro;

// A token's text: a view of the lexer's buffer, good until the lexer reads on.
struct MacroTokenValue {
  std::u16string_view text;
};
}

%code {
#include "parser_macro.h"

#include <memory>

#include "checkers/frame/driver.h"
#include "macro.h"

namespace {

int yylex(expandscan::CMacroGrammar::value_type* value, CParserForMacro& parser) {
  return parser.lexer.Lex(*value);
}

}  // namespace
}

%token <text> BRACKET_TEXT IDENTIFIER

%start macro_file

%%

macro_file
  : macro_def_list
  ;

macro_def_list
  : macro_def_list macro_def
  | %empty
  ;

macro_def
  : IDENTIFIER {
      // The name is kept at once: the lexer reads on before the definition is complete.
      parser.macroName = $1;
    } '(' macro_params ')' BRACKET_TEXT {
      // A later definition of the same name replaces this one, silently.
      parser.macroBody = $6;
      g_macroTable.AddMacro(
          std::make_unique<CMacro>(parser.macroName, parser.paramNames, parser.macroBody));
    }
  ;

// One "," may stand before the first name.
macro_params
  : macro_params ',' IDENTIFIER { parser.paramNames.emplace_back($3); }
  | IDENTIFIER {
      parser.paramNames.clear();
      parser.paramNames.emplace_back($1);
    }
  | %empty { parser.paramNames.clear(); }
  ;

%%

void expandscan::CMacroGrammar::error(const std::string&) { ReportSyntaxError(); }

int CParserForMacro::yyparse() {
  expandscan::CMacroGrammar grammar(*this);
  return grammar.parse();
}
