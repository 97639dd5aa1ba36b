#include "merge_phase.h"

#include <cstdio>
#include <memory>

#include "frame/run_phase.h"
#include "frame/script.h"
#include "foundation/table_writer.h"
#include "parser_merge.h"
#include "platform/console.h"
#include "platform/file_open.h"

bool RunQuestMerge(const CQuestHandlers& handlers) {
  EnterPhase(RunPhase::kMerging, u"ai_script.txt");
  FILE* file = platform::OpenFile("ai_script.txt", "rb");
  if (file == nullptr) {
    platform::PrintWide(platform::Stream::kOut, u"Read from ai_script.txt file failed\n");
    return false;
  }
  // Read as a stream in blocks: memory grows with the quest records, not with the AI script.
  std::unique_ptr<CScript> script = CScript::Stream(file);
  // The merged script is as large as the AI script and more: written on a thread of its own.
  CUtf16LineWriter merged("ai_merged.txt", CUtf16LineWriter::Writing::kOnThread);
  CParserForMerge parser(*script, handlers, merged);
  if (!parser.create()) {
    platform::PrintWide(platform::Stream::kOut, u"CParserForMerge::create failed\n");
    return false;
  }

  // The lexer's echo file: every unit of the script matches a rule, so it stays empty (and is
  // created in place: with nothing in it, no run can leave it cut). The merge goes on without
  // it, but the run is reported as failed.
  FILE* echo = platform::OpenFile("msg.txt", "wb");
  if (echo == nullptr)
    platform::PrintWide(platform::Stream::kOut, u"Can't open msg.txt for writing\n");
  parser.lexer.BeginScript();

  // An AI script that cannot be written out is not parsed: nothing would come of it.
  bool opened = merged.Open();
  bool parsed = false;
  if (!opened) {
    platform::PrintWide(platform::Stream::kOut, u"Can't open ai_merged.txt for writing\n");
  } else {
    parsed = parser.yyparse() == 0;
    // What was read before a read error is copied all the same; the merge is no success.
    parser.lexer.FinishCopy(parsed);
    if (!parsed)
      platform::PrintWide(platform::Stream::kOut, u"parsing line[%lld] failed.\n",
                          parser.lexer.MessageLine());
    if (script->ReadFailed()) platform::PrintReadFailure(platform::Stream::kOut, u"ai_script.txt");
  }
  bool written = opened && merged.Close();
  if (opened && !written)
    platform::PrintWriteFailure(platform::Stream::kOut, merged.FileName());
  // Once the merged script is in place: a merge that could not be written did not succeed.
  if (parsed && written && !script->ReadFailed())
    platform::PrintNarrow(platform::Stream::kOut, "--- Quest Merge process succeeded ---\n");
  if (echo != nullptr) std::fclose(echo);
  return echo != nullptr && parsed && written && !script->ReadFailed();
}
