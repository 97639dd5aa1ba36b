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

// The bytes as a script read the given way (a whole copy, or else a stream); null when no
// stream can be made of them.
inline std::unique_ptr<CScript> FuzzScript(const uint8_t* data, size_t size, ScriptReading reading) {
  if (reading == ScriptReading::kWholeCopy)
    return CScript::FromBytes({reinterpret_cast<const char*>(data), size});
  // fmemopen cannot open an empty buffer; an empty stream is the null device.
  FILE* stream = size > 0 ? fmemopen(const_cast<uint8_t*>(data), size, "rb") : std::fopen("/dev/null", "rb");
  return stream != nullptr ? CScript::Stream(stream) : nullptr;
}

template <class Parser, class Tables>
int FuzzChecker(const uint8_t* data, size_t size, ScriptReading reading) {
  g_precompiledHeader = CPrecompiledHeader();
  std::unique_ptr<CScript> script = FuzzScript(data, size, reading);
  if (script == nullptr) return 0;
  Tables tables;
  Parser parser(*script, tables);
  if (!parser.create()) return 0;
  // The lexers with a script condition start in it, as their programs' mains select it.
  if constexpr (requires { parser.lexer.BeginScript(); }) parser.lexer.BeginScript();
  parser.yyparse();
  return 0;
}
