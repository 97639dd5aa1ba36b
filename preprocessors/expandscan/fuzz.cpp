// expandscan's fuzz target: the bytes after the one that says how the scripts are read
// (CFuzzInput) as ai_macro.txt (a stream) for the definitions pass, then the same bytes as the
// script (a whole copy) for the expansion, with the macros just defined. One of the two comes
// through the file or the pipe, the other from memory, as the first byte says.
#include "frame/fuzz_checker.h"
#include "macro.h"
#include "merged_output.h"
#include "parser_macro.h"
#include "parser_macro_merge.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g_macroTable.Clear();
  CFuzzInput input(data, size);
  if (std::unique_ptr<CScript> definitions =
          input.Script(input.Bytes(), ScriptReading::kStream, FuzzScript::kFirstOfTwo)) {
    CParserForMacro parser(*definitions);
    parser.lexer.BeginScript();
    parser.yyparse();
  }
  std::unique_ptr<CScript> script =
      input.Script(input.Bytes(), ScriptReading::kWholeCopy, FuzzScript::kSecondOfTwo);
  if (script == nullptr) return 0;
  CMergedOutput merged("ai_mmerged.txt");  // never opened: the expansion goes nowhere
  CParserForMacroMerge parser(*script, merged);
  parser.lexer.BeginScript();
  parser.yyparse();
  return 0;
}
