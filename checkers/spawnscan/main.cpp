// spawnscan: checks npcpos.txt, the territories and NPC makers of the world: that every
// territory is convex, that the territories and NPCs the makers name are known, that a spawn
// time window comes with a maximum NPC count and database saving with a database name.
#include "checkers/frame/driver.h"
#include "parser_spawn.h"
#include "platform/console.h"

int main() {
  LoadNameTables();
  FILE* script = OpenScript("npcpos.txt");
  if (script == nullptr) {
    platform::PrintWide(platform::Stream::kOut, u"Read from npcpos.txt file failed\r\n");
    return kExitFailure;
  }

  CParserForNPCSpawn parser;
  if (!parser.create()) {
    platform::PrintWide(platform::Stream::kOut, u"CParserForNPCSpawn::create failed");
    std::fclose(script);
    return kExitFailure;
  }
  parser.lexer.source.SetInput(script);

  bool parsed = parser.yyparse() == 0;
  if (parsed) {
    platform::PrintWide(platform::Stream::kOut, u"\r\n--- NpcPos Data Checking finished ---\r\n");
  } else {
    parser.lexer.RecentInput().Print(/*skipZeroSlots=*/true);
    platform::PrintWide(platform::Stream::kOut, u"\r\nParsing npcpos.txt failed at line[%d]\r\n",
                        parser.lexer.lineNumber + 1);
  }
  std::fclose(script);
  return parsed ? kExitSuccess : kExitFailure;
}
