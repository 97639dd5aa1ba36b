// expandscan's fuzz target: the bytes as ai_macro.txt (a stream) for the definitions pass, then
// the same bytes as the script (a whole copy) for the expansion, with the macros just defined.
#include "checkers/frame/fuzz_checker.h"
#include "macro.h"
#include "merged_output.h"
#include "parser_macro.h"
#include "parser_macro_merge.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g_macroTable.Clear();
  if (std::unique_ptr<CScript> definitions = FuzzScript(data, size, ScriptReading::kStream)) {
    CParserForMacro parser(*definitions);
    parser.lexer.BeginScript();
    parser.yyparse();
  }
  std::unique_ptr<CScript> script = FuzzScript(data, size, ScriptReading::kWholeCopy);
  CMergedOutput merged("ai_mmerged.txt");  // never opened: the expansion goes nowhere
  CParserForMacroMerge parser(*script, merged);
  parser.lexer.BeginScript();
  parser.yyparse();
  return 0;
}
