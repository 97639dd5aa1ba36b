#pragma once
// A checker's lexer and parser run on arbitrary bytes for a coverage-guided fuzzer, through the
// same script, lexer and parser classes the program uses, and through the same readers: the
// bytes reach the script as a file or through a pipe (CFuzzInput). The tables are never opened
// (their lines go nowhere) and the names a run registers are forgotten before the next.
// A program's fuzz target (fuzz.cpp in its folder) calls FuzzChecker with its classes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "frame/checker_main.h"
#include "frame/fuzz_input.h"
#include "frame/script.h"
#include "foundation/name_table.h"

// How a parser's create() is called: for every input, as its program's main calls it for every
// run; or once, for the first input, where create() only loads a file from the working directory
// (missionscan's fstring.txt), which would otherwise be looked for and read again for each input.
enum class FuzzSetUp { kEveryInput, kOnce };

template <class Parser, class Tables, FuzzSetUp setUp = FuzzSetUp::kEveryInput>
int FuzzChecker(CFuzzInput& input, std::string_view bytes, ScriptReading reading,
                FuzzScript which = FuzzScript::kOnly) {
  g_precompiledHeader = CPrecompiledHeader();
  std::unique_ptr<CScript> script = input.Script(bytes, reading, which);
  if (script == nullptr) return 0;
  Tables tables;
  Parser parser(*script, tables);
  if constexpr (setUp == FuzzSetUp::kOnce) {
    static const bool kCreated = parser.create();
    if (!kCreated) return 0;
  } else if (!parser.create()) {
    return 0;
  }
  // A lexer with a script condition starts the parse in it, as in its program: abilityscan's
  // lexer selects it itself, fortscan's and craftscan's parsers in create() (so this selects it
  // again), and missionscan's quest phase in main, before the parse, which this stands for.
  if constexpr (requires { parser.lexer.BeginScript(); }) parser.lexer.BeginScript();
  parser.yyparse();
  return 0;
}

template <class Parser, class Tables>
int FuzzChecker(const uint8_t* data, size_t size, ScriptReading reading) {
  CFuzzInput input(data, size);
  return FuzzChecker<Parser, Tables>(input, input.Bytes(), reading);
}
