// expandscan: reads the macro definitions of ai_macro.txt, then copies the AI script named on
// the command line to ai_mmerged.txt with every macro call replaced by the macro's body.
#include <cstdio>

#include "checkers/frame/driver.h"
#include "parser_macro.h"
#include "parser_macro_merge.h"
#include "platform/console.h"
#include "platform/file_open.h"

namespace {

// The start-up failures end the run with -1, before the script is touched.
constexpr int kExitStartupFailure = -1;

// The script pass: the script at the path exactly as given (no other place is searched) to
// ai_mmerged.txt. False when the script cannot be read, the output cannot be written or the
// parse stops at a syntax error.
bool RunMacroMerge(const char* path) {
  FILE* script = platform::OpenFile(path, "rb");
  if (script == nullptr) {
    platform::PrintNarrow(platform::Stream::kOut, "Read file[%s] failed\r\n", path);
    return false;
  }
  CParserForMacroMerge parser;
  if (!parser.create(path)) {
    platform::PrintWide(platform::Stream::kOut, u"CParserForMacroMerge::create failed\n");
    std::fclose(script);
    return false;
  }
  // The lexer's echo stream: every unit of the script matches a rule, so it stays empty.
  // Nothing is ever written to it, so a msg.txt that cannot be created is passed over.
  if (FILE* echo = platform::OpenFile("msg.txt", "wb")) std::fclose(echo);
  parser.lexer.BeginScript();
  // No message is defined for this; the user is told which file could not be created.
  if (!g_mergedFile.Open()) {
    platform::PrintNarrow(platform::Stream::kOut, "Can't open %s for writing\n", g_mergedFile.FileName());
    std::fclose(script);
    return false;
  }

  bool parsed = parser.yyparse() == 0;
  if (parsed) {
    platform::PrintNarrow(platform::Stream::kOut, "--- Macro Merge process(%d lines) finished ---\n",
                          parser.lexer.lineNumber + 1);
  } else {
    platform::PrintWide(platform::Stream::kOut, u"parsing line[%d] failed.\n", parser.lexer.lineNumber + 1);
  }
  bool written = g_mergedFile.Close();
  if (!written) platform::PrintNarrow(platform::Stream::kOut, "Writing %s failed\n", g_mergedFile.FileName());
  std::fclose(script);
  return parsed && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    platform::PrintNarrow(platform::Stream::kOut, "Invalid argument! : expandscan script.txt\r\n");
    return kExitStartupFailure;
  }
  FILE* definitions = OpenScript("ai_macro.txt");
  if (definitions == nullptr) {
    platform::PrintWide(platform::Stream::kOut, u"Read %s file failed\n", u"ai_macro.txt");
    return kExitStartupFailure;
  }

  bool defined = false;
  {
    CParserForMacro parser;
    if (!parser.create()) {
      platform::PrintWide(platform::Stream::kOut, u"CParserForMacro::create failed\n");
      std::fclose(definitions);
      return kExitStartupFailure;
    }
    parser.lexer.source.SetInput(definitions);
    parser.lexer.BeginScript();
    defined = parser.yyparse() == 0;
    if (defined) {
      platform::PrintNarrow(platform::Stream::kOut, "--- expandscan(%d lines) checking succeeded ---\n",
                            parser.lexer.lineNumber + 1);
    } else {
      platform::PrintWide(platform::Stream::kOut, u"parsing line[%d] failed.\n", parser.lexer.lineNumber + 1);
    }
  }

  // The script pass runs with the macros defined so far, whatever the definitions' parse gave.
  bool merged = RunMacroMerge(argv[1]);
  std::fclose(definitions);
  return defined && merged ? kExitSuccess : kExitFailure;
}
