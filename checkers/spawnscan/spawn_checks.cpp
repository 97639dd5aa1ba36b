#include "parser_spawn.h"

#include "checkers/frame/log_printer.h"
#include "foundation/name_table.h"

namespace {

// Parser messages are converted to the ANSI code page and end with "\r\n".
CLogPrinter g_logPrinter(CLogPrinter::Style::kNarrow);

}  // namespace

void CParserForNPCSpawn::BeginTerritory(std::u16string_view name) {
  currentTerritory = std::make_unique<CTerritory>();
  currentTerritory->SetName(WideString(name));
  // Makers later in the script may name it.
  g_precompiledHeader.AddName(WideString(name));
}

void CParserForNPCSpawn::AddTerritoryPoint(int x, int y, int zLow, int zHigh) {
  if (zLow < currentTerritory->GetMinZ()) currentTerritory->SetMinZ(zLow);
  if (zHigh > currentTerritory->GetMaxZ()) currentTerritory->SetMaxZ(zHigh);
  currentTerritory->AddPoint(CVector3(x, y, 0));
}

void CParserForNPCSpawn::EndTerritory() {
  if (!currentTerritory->IsConvex())
    g_logPrinter.PrintLog(0, u"Territory [%s] is not convex!", currentTerritory->GetName().c_str());
  currentTerritory.reset();
}

void CParserForNPCSpawn::FindTerritory(std::u16string_view name) {
  if (g_precompiledHeader.Find(name) == -1) {
    WideString text(name);
    g_logPrinter.PrintLog(0, u"Undefined word[%s] in line [%d]", text.c_str(), lexer.lineNumber + 1);
  }
}

void CParserForNPCSpawn::EndMaker() {
  if (spawnTimeDefined && !maximumNpcDefined)
    g_logPrinter.PrintLog(0, u"[%d] spawn_time defined without maximum_npc", lexer.lineNumber + 1);
}

void CParserForNPCSpawn::BeginNpc(std::u16string_view name) {
  dbName.reset();
  if (g_precompiledHeader.Find(name) == -1) {
    WideString text(name);
    g_logPrinter.PrintLog(0, u"Undefined npc[%s] in line [%d]", text.c_str(), lexer.lineNumber + 1);
  }
}

void CParserForNPCSpawn::CheckDbSaving() {
  if (!dbName) g_logPrinter.PrintLog(0, u"dbsaving field without dbname!!!");
}

void CParserForNPCSpawn::SetAiParameter(std::u16string_view name, std::u16string_view value) {
  auto found = aiParams.find(name);
  if (found != aiParams.end())
    found->second.assign(value);
  else
    aiParams.emplace(WideString(name), WideString(value));
}
