// missionscan's fuzz target: both phases on one input. After the byte that says how the scripts
// are read (CFuzzInput), the bytes up to the first four NUL bytes are questdata.txt, read as a
// stream by the quest phase; the bytes after them (all of them when there are no four NUL bytes)
// are ai_script.txt, read as a stream by the merge phase with the records the quest phase filed.
// One of the two comes through the file or the pipe, the other from memory, as the first byte
// says. The records are forgotten before the next input.
#include <string_view>

#include "frame/fuzz_checker.h"
#include "parser_merge.h"
#include "parser_quest.h"
#include "quest_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g_questHandlers = CQuestHandlers();
  CFuzzInput input(data, size);
  std::string_view bytes = input.Bytes();
  // The first four NUL bytes in a row, found a byte at a time: a search with memcmp at every
  // NUL byte cost more than parsing a short input, as the fuzzer watches every memcmp.
  size_t split = std::string_view::npos;
  for (size_t at = 0, nuls = 0; at < bytes.size(); ++at) {
    nuls = bytes[at] == '\0' ? nuls + 1 : 0;
    if (nuls == 4) {
      split = at - 3;
      break;
    }
  }
  std::string_view quest = bytes.substr(0, split);
  std::string_view ai = split == std::string_view::npos ? bytes : bytes.substr(split + 4);
  FuzzChecker<CParserForQuest, QuestTables, FuzzSetUp::kOnce>(input, quest, ScriptReading::kStream,
                                                             FuzzScript::kFirstOfTwo);

  std::unique_ptr<CScript> script =
      input.Script(ai, ScriptReading::kStream, FuzzScript::kSecondOfTwo);
  if (script == nullptr) return 0;
  CUtf16LineWriter merged("ai_merged.txt");  // never opened: the merged script goes nowhere
  CParserForMerge parser(*script, g_questHandlers, merged);
  parser.lexer.BeginScript();
  parser.yyparse();
  return 0;
}
