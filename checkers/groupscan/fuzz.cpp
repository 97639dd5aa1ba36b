// groupscan's fuzz target: categorydata.txt read as a stream.
#include "frame/fuzz_checker.h"
#include "parser_category.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzChecker<CParserForCategory, CategoryTables>(data, size, ScriptReading::kStream);
}
