// herostatscan's fuzz target: pc_parameter.txt read as a whole copy.
#include "frame/fuzz_checker.h"
#include "parser_pc_param.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzChecker<CParserForPCParam, NoTables>(data, size, ScriptReading::kWholeCopy);
}
