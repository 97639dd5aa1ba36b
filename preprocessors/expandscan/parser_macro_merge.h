#pragma once
// The parser of the AI script named on the command line; it holds its lexer and writes
// ai_mmerged.txt with every macro call expanded.
#include <string_view>
#include <vector>

#include "lexer_macro_merge.h"
#include "merged_output.h"
#include "platform/wide_string.h"

class CParserForMacroMerge {
 public:
  CParserForMacroMerge(CScript& script, CMergedOutput& merged)
      : lexer(script, merged), merged(merged) {}

  bool create() { return true; }

  // Parses the whole script: 0 when it is accepted, non-zero at the first syntax error. What
  // was written before stays in ai_mmerged.txt.
  int yyparse();

  // The call of the named macro with macroArgs, its closing ")" just read: writes the
  // expansion between its banners, or reports why there is none.
  void ExpandCall(std::u16string_view name);

  CLexerForMacroMerge lexer;
  CMergedOutput& merged;
  std::vector<std::u16string_view> macroArgs;  // the call being read; views of the script

 private:
  WideString expansion_;  // kept to spare an allocation per call
};
