// expandscan: reads the macro definitions of ai_macro.txt, then copies the AI script named on
// the command line to ai_mmerged.txt with every macro call replaced by the macro's body.
#include <cstdio>
#include <memory>

#include "checkers/frame/script.h"
#include "merged_output.h"
#include "parser_macro.h"
#include "parser_macro_merge.h"
#include "platform/console.h"
#include "platform/file_open.h"

namespace {

// The start-up failures end the run with -1, before the script is touched.
constexpr int kExitStartupFailure = -1;
constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;

// The definitions pass: ai_macro.txt into the macro table. False when the parse stopped at a
// syntax error; the macros defined before it stay.
bool DefineMacros(FILE* definitions) {
  std::unique_ptr<CScript> script = CScript::Stream(definitions);
  CParserForMacro parser(*script);
  parser.lexer.BeginScript();
  bool parsed = parser.yyparse() == 0;
  if (parsed) {
    platform::PrintNarrow(platform::Stream::kOut, "--- expandscan(%d lines) checking succeeded ---\n",
                          parser.lexer.MessageLine());
  } else {
    platform::PrintWide(platform::Stream::kOut, u"parsing line[%d] failed.\n", parser.lexer.MessageLine());
  }
  return parsed;
}

// The script pass: the script at the path exactly as given (no other place is searched) to
// ai_mmerged.txt. False when the script cannot be read, the output cannot be written or the
// parse stops at a syntax error.
bool RunMacroMerge(const char* path) {
  FILE* probe = platform::OpenFile(path, "rb");
  if (probe == nullptr) {
    platform::PrintNarrow(platform::Stream::kOut, "Read file[%s] failed\r\n", path);
    return false;
  }
  std::fclose(probe);
  std::unique_ptr<CScript> script = CScript::Load(path);
  if (script == nullptr) {
    platform::PrintWide(platform::Stream::kOut, u"CParserForMacroMerge::create failed\n");
    return false;
  }
  // The lexer's echo stream in the system this replaces: every unit of the script matches a
  // rule, so it stays empty. Nothing is ever written to it, so one that cannot be created is
  // passed over.
  if (FILE* echo = platform::OpenFile("msg.txt", "wb")) std::fclose(echo);
  CMergedOutput merged("ai_mmerged.txt");
  // No message is defined for this; the user is told which file could not be created.
  if (!merged.Open()) {
    platform::PrintNarrow(platform::Stream::kOut, "Can't open %s for writing\n", merged.FileName());
    return false;
  }

  CParserForMacroMerge parser(*script, merged);
  parser.lexer.BeginScript();
  bool parsed = parser.yyparse() == 0;
  if (parsed) {
    platform::PrintNarrow(platform::Stream::kOut, "--- Macro Merge process(%d lines) finished ---\n",
                          parser.lexer.MessageLine());
  } else {
    platform::PrintWide(platform::Stream::kOut, u"parsing line[%d] failed.\n", parser.lexer.MessageLine());
  }
  bool written = merged.Close();
  if (!written) platform::PrintNarrow(platform::Stream::kOut, "Writing %s failed\n", merged.FileName());
  return parsed && written;
}

}  // namespace

int main(int argc, char** argv) {
  platform::OpenStandardStreams();
  if (argc != 2) {
    platform::PrintNarrow(platform::Stream::kOut, "Invalid argument! : expandscan script.txt\r\n");
    platform::CloseConsole();
    return kExitStartupFailure;
  }
  FILE* definitions = platform::OpenFile("ai_macro.txt", "rb");
  if (definitions == nullptr) {
    platform::PrintWide(platform::Stream::kOut, u"Read %s file failed\n", u"ai_macro.txt");
    platform::CloseConsole();
    return kExitStartupFailure;
  }
  // The definitions' parser needs nothing to be set up, so "CParserForMacro::create failed"
  // cannot happen here.
  bool defined = DefineMacros(definitions);
  // The script pass runs with the macros defined so far, whatever the definitions' parse gave.
  bool merged = RunMacroMerge(argv[1]);
  bool reported = platform::CloseConsole();
  return defined && merged && reported ? kExitSuccess : kExitFailure;
}
