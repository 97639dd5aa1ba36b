/*
 * Carries out the npcpos.txt grammar's actions. A territory is opened by BeginTerritory, fed
 * corners by AddTerritoryPoint and checked and dropped by EndTerritory, in that order. Names are
 * looked up in g_precompiledHeader, and each problem is printed through the narrow log printer.
 */
#include "frame/log_printer.h"
#include "foundation/name_table.h"
#include "parser_spawn.h"

namespace {

// Parser messages are converted to the ANSI code page and end with "\r\n".
CLogPrinter g_logPrinter(CLogPrinter::Style::kNarrow);

}  // namespace

void CParserForNPCSpawn::BeginTerritory(TextView name) {
  // Any territory still held is destroyed and replaced. AddTerritoryPoint and EndTerritory
  // dereference currentTerritory, so they need this call first.
  currentTerritory = std::make_unique<CTerritory>();
  currentTerritory->SetName(name.Str());
  // Makers later in the script may name it.
  g_precompiledHeader.AddName(currentTerritory->GetName());
}

void CParserForNPCSpawn::AddTerritoryPoint(int x, int y, int zLow, int zHigh) {
  // The height range starts empty, so the first corner sets both ends. With zLow -100 and zHigh
  // 200, minZ becomes -100 and maxZ 200.
  if (zLow < currentTerritory->GetMinZ()) currentTerritory->SetMinZ(zLow);
  if (zHigh > currentTerritory->GetMaxZ()) currentTerritory->SetMaxZ(zHigh);
  // Corners are kept flat; the heights live only in the range.
  currentTerritory->AddPoint(CVector3(x, y, 0));
}

void CParserForNPCSpawn::EndTerritory() {
  if (!currentTerritory->IsConvex())
    g_logPrinter.PrintLog(u"Territory [%s] is not convex!", currentTerritory->GetName().c_str());
  // After this, corners need a new BeginTerritory.
  currentTerritory.reset();
}

// Any name of the name tables passes, whichever table or territory definition put it there.
void CParserForNPCSpawn::FindTerritory(TextView name) {
  if (g_precompiledHeader.Find(name) == -1)
    g_logPrinter.PrintLog(u"Undefined word[%s] in line [%lld]", name.Str().c_str(),
                          lexer.MessageLine());
}

void CParserForNPCSpawn::EndMaker() {
  if (spawnTimeDefined && !maximumNpcDefined)
    g_logPrinter.PrintLog(u"[%lld] spawn_time defined without maximum_npc", lexer.MessageLine());
}

void CParserForNPCSpawn::BeginNpc(TextView name) {
  // Cleared for each NPC, so an earlier NPC's dbname does not satisfy this NPC's CheckDbSaving.
  dbName.reset();
  if (g_precompiledHeader.Find(name) == -1)
    g_logPrinter.PrintLog(u"Undefined npc[%s] in line [%lld]", name.Str().c_str(),
                          lexer.MessageLine());
}

void CParserForNPCSpawn::CheckDbSaving() {
  if (!dbName) g_logPrinter.PrintLog(u"dbsaving field without dbname!!!");
}

void CParserForNPCSpawn::SetAiParameter(TextView name, TextView value) {
  // The transparent comparator finds the name by view, so only a new entry copies the name.
  auto found = aiParams.find(name.View());
  if (found != aiParams.end())
    found->second.assign(value.View());
  else
    aiParams.emplace(name.Str(), value.Str());
}
