// spawnscan: checks npcpos.txt, the territories and NPC makers of the world: that every
// territory is convex, that the territories and NPCs the makers name are known, that a spawn
// time window comes with a maximum NPC count and database saving with a database name.
#include "frame/checker_main.h"
#include "parser_spawn.h"

int main() {
  NoTables tables;
  return RunChecker<CParserForNPCSpawn>(
      {
          .script = u"npcpos.txt",
          .tables = {},
          .readFailed = u"Read from npcpos.txt file failed\r\n",
          .createFailed = u"CParserForNPCSpawn::create failed",
          .parseFailed = u"\r\nParsing npcpos.txt failed at line[%lld]\r\n",
          .recentInput = RecentInputReport::kSkipZeroSlots,
          .finished = u"\r\n--- NpcPos Data Checking finished ---\r\n",
          .finishedAfterFailure = false,
      },
      tables);
}
