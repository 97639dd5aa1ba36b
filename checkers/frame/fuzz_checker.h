#pragma once
// A checker's lexer and parser run on arbitrary bytes for a coverage-guided fuzzer, through the
// same script, lexer and parser classes the program uses, in memory: the tables are never
// opened (their lines go nowhere) and the names a run registers are forgotten before the next.
// A program's fuzz target (fuzz.cpp in its folder) calls FuzzChecker with its classes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

#include "checkers/frame/checker_main.h"
#include "checkers/frame/script.h"
#include "foundation/name_table.h"

template <class Parser, class Tables>
int FuzzChecker(const uint8_t* data, size_t size, ScriptReading reading) {
  g_precompiledHeader = CPrecompiledHeader();
  std::unique_ptr<CScript> script;
  if (reading == ScriptReading::kStream) {
    // fmemopen cannot open an empty buffer; an empty stream is the null device.
    FILE* stream = size > 0 ? fmemopen(const_cast<uint8_t*>(data), size, "rb") : std::fopen("/dev/null", "rb");
    if (stream == nullptr) return 0;
    script = CScript::Stream(stream);
  } else {
    script = CScript::FromBytes({reinterpret_cast<const char*>(data), size});
  }
  Tables tables;
  Parser parser(*script, tables);
  if (parser.create()) parser.yyparse();
  return 0;
}
