// mobscan: checks npcdata.txt and writes npc_pch.txt, which numbers the NPCs by id, and
// npc_pch2.txt, which lists the categories of each NPC.
#include "checkers/frame/driver.h"
#include "parser_npc.h"
#include "platform/console.h"

int main() {
  // npc_pch.txt is read before this run empties it, so the previous run's NPCs are known.
  LoadNameTables();
  // The lexer reads its own copy of the script; this only tests that the script is there.
  FILE* script = OpenScript("npcdata.txt");
  bool pchOpen = g_pchFile.Open();
  bool pch2Open = g_pch2File.Open();
  if (script == nullptr) {
    REPORT_STARTUP_FAILURE(u"[%s][%d] Read from npc.txt file failed\n");
    return kExitFailure;
  }
  std::fclose(script);
  // A table that cannot be created ends the run before the parse: its lines would be lost.
  if (!pchOpen) REPORT_STARTUP_FAILURE(u"[%s][%d] Can't open npc_pch.txt for writing\n");
  if (!pch2Open) REPORT_STARTUP_FAILURE(u"[%s][%d] Can't open npc_pch2.txt for writing\n");
  if (!pchOpen || !pch2Open) return kExitFailure;

  CParserForNPC parser;
  if (!parser.create()) {
    REPORT_STARTUP_FAILURE(u"[%s][%d] CParserForNPC::create failed\n");
    return kExitFailure;
  }

  bool parsed = parser.yyparse() == 0;
  if (!parsed) {
    parser.lexer.RecentInput().Print(/*skipZeroSlots=*/false);
    platform::PrintWide(platform::Stream::kOut,
                        u"\r\n\r\nparsing line[%d] failed.  (last npc id=%d)\n",
                        parser.lexer.lineNumber + 1, parser.lastNpcId);
  }

  bool written = CloseTables({&g_pchFile, &g_pch2File});
  platform::PrintNarrow(platform::Stream::kOut, "--- NPC Data checking finished ---\n");
  return parsed && written ? kExitSuccess : kExitFailure;
}
