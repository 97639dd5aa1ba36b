#pragma once
// The parser of ai_macro.txt; it holds its lexer and fills the macro table.
#include <vector>

#include "lexer_macro.h"
#include "platform/wide_string.h"

class CParserForMacro {
 public:
  explicit CParserForMacro(CScript& script) : lexer(script) {}

  bool create() { return true; }

  // Parses the whole file: 0 when it is accepted, non-zero at the first syntax error. The
  // macros defined before a syntax error stay in the table.
  int yyparse();

  // The definition just read: the macro goes into the table under its name.
  void DefineMacro(TextView name, TextView body);

  CLexerForMacro lexer;
  WideString macroName;                // the definition being completed
  WideString macroBody;
  std::vector<WideString> paramNames;  // the parameters read so far for it
};
