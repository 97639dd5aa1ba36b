// mobscan: checks npcdata.txt and writes npc_pch.txt, which numbers the NPCs by id, and
// npc_pch2.txt, which lists the categories of each NPC. A failed parse prints the units the
// lexer had read and the id of the last NPC header.
#include "frame/checker_main.h"
#include "parser_npc.h"

int main() {
  NpcTables tables;
  return RunChecker<CParserForNPC>(
      {
          .script = u"npcdata.txt",
          // The script comes from the Script folder when it is there; the run still needs
          // npcdata.txt in the working directory. The parser takes each text as it comes, so
          // it is read as a stream.
          .reading = ScriptReading::kStreamFromPlace,
          .place = ScriptPlace::kScriptFolderFirst,
          // npc_pch.txt is read before this run empties it, so the previous run's NPCs are known.
          .nameTables = NameTableLoad::kFirst,
          .tables = {{&tables.pch, u"[%s][%d] Can't open npc_pch.txt for writing\n"},
                     {&tables.pch2, u"[%s][%d] Can't open npc_pch2.txt for writing\n"}},
          .readFailed = u"[%s][%d] Read from npc.txt file failed\n",
          .createFailed = u"[%s][%d] CParserForNPC::create failed\n",
          // The failure line with the last NPC id is the parser's (ReportFailure).
          .recentInput = RecentInputReport::kAllSlots,
          .finished = u"--- NPC Data checking finished ---\n",
      },
      tables);
}
