// missionscan: checks questdata.txt, writes the quest name table quest_pch.txt and the quest item
// table quest_pch2.txt, and files every quest event handler of the script for the merge phase,
// which puts the handlers' code into the AI script.
#include <cstdio>
#include <memory>

#include "frame/checker_main.h"
#include "frame/run_phase.h"
#include "foundation/name_table.h"
#include "fstring_table.h"
#include "merge_phase.h"
#include "parser_quest.h"
#include "platform/console.h"
#include "platform/file_open.h"

namespace {

// The quest phase: 0 when questdata.txt was checked to its end and both tables were written;
// 1 otherwise. mergeFollows tells whether the merge phase follows: it runs after the parse,
// whatever the parse gave, but not when questdata.txt could not be read to its end (its quests
// would be merged cut short, over the ai_merged.txt of an earlier run).
int RunQuestPhase(bool& mergeFollows) {
  mergeFollows = false;
  // A name table or fstring.txt that is there but cannot be opened or read is a set-up failure
  // (the loaders say which file): the run ends before the quest tables are touched.
  EnterPhase(RunPhase::kLoadingNameTables);
  if (!g_precompiledHeader.Load(u".\\", platform::Stream::kOut, TableNumbers::kDecimalOnly))
    return 1;
  EnterPhase(RunPhase::kChecking, u"questdata.txt");

  FILE* questFile = platform::OpenFile("questdata.txt", "rb");
  if (questFile == nullptr) {
    StartupMessage(u"[%s][%d] Read from questdata.txt file failed\n").PrintWithFileName();
    return 1;
  }
  std::unique_ptr<CScript> script = CScript::Stream(questFile);
  QuestTables tables;
  CParserForQuest parser(*script, tables);
  EnterPhase(RunPhase::kLoading, u"fstring.txt");
  if (!parser.create()) {
    StartupMessage(u"[%s][%d] CParserForQuest::create failed\n").PrintWithFileName();
    return 1;
  }
  EnterPhase(RunPhase::kChecking, u"questdata.txt");
  if (g_fstringTable.Failed()) return 1;

  // The lexer's echo stream: every unit of the script matches a rule, so it stays empty. It is
  // created in place, not replaced whole like the tables: with nothing in it, no run can leave
  // it cut or mixed.
  FILE* echo = platform::OpenFile("msg2.txt", "wb");

  // A quest table that cannot be created ends the run before the parse: its lines would be lost.
  bool pchOpen = tables.pch.Open();
  bool pch2Open = tables.pch2.Open();
  if (!pchOpen || !pch2Open) {
    if (!pchOpen) StartupMessage(u"[%s][%d] Can't open quest_pch.txt for writing\n").PrintWithFileName();
    if (!pch2Open) StartupMessage(u"[%s][%d] Can't open quest_pch2.txt for writing\n").PrintWithFileName();
    tables.pch.Close();
    tables.pch2.Close();
    if (echo != nullptr) std::fclose(echo);
    return 1;
  }

  parser.lexer.BeginScript();
  bool parsed = parser.yyparse() == 0;
  bool readFailed = script->ReadFailed();
  if (!parsed) {
    parser.lexer.RecentInput().Print(/*skipZeroSlots=*/true);
    platform::PrintWide(platform::Stream::kOut, u"\r\n\r\nparsing line[%lld] failed.\n",
                        parser.lexer.MessageLine());
  }
  if (readFailed) platform::PrintReadFailure(platform::Stream::kOut, u"questdata.txt");
  mergeFollows = !readFailed;

  bool written = true;
  for (CUtf16LineWriter* table : {&tables.pch, &tables.pch2}) {
    if (!table->Close()) {
      platform::PrintWriteFailure(platform::Stream::kOut, table->FileName());
      written = false;
    }
  }
  if (echo != nullptr) std::fclose(echo);
  // Once both tables are in place: a phase whose tables could not be written did not succeed.
  if (parsed && !readFailed && written)
    platform::PrintNarrow(platform::Stream::kOut, "--- QuestData(%lld lines) checking succeeded ---\n",
                          parser.lexer.MessageLine());
  return parsed && written && !readFailed ? 0 : 1;
}

}  // namespace

int main() {
  StartRun();
  bool mergeFollows = false;
  int status = RunQuestPhase(mergeFollows);
  if (mergeFollows && !RunQuestMerge()) status = 1;

  bool reported = platform::CloseConsole();
  return status == 0 && reported ? 0 : 1;
}
