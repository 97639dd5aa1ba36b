// expandscan: reads the macro definitions of ai_macro.txt, then copies the AI script named on
// the command line to ai_mmerged.txt with every macro call replaced by the macro's body.
#include <cstdio>
#include <future>
#include <memory>
#include <string>
#include <utility>

#include "frame/run_phase.h"
#include "frame/script.h"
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

enum class Definitions {
  kParsed,
  kStopped,     // the parse stopped at a syntax error; the macros defined before it stay
  kUnreadable,  // ai_macro.txt could not be read to its end
};

// The definitions pass: ai_macro.txt into the macro table.
Definitions DefineMacros(FILE* definitions) {
  std::unique_ptr<CScript> script = CScript::Stream(definitions);
  CParserForMacro parser(*script);
  parser.lexer.BeginScript();
  bool parsed = parser.yyparse() == 0;
  if (parsed && !script->ReadFailed()) {
    platform::PrintNarrow(platform::Stream::kOut, "--- expandscan(%lld lines) checking succeeded ---\n",
                          parser.lexer.MessageLine());
  } else if (!parsed) {
    platform::PrintWide(platform::Stream::kOut, u"parsing line[%lld] failed.\n", parser.lexer.MessageLine());
  }
  if (script->ReadFailed()) {
    platform::PrintReadFailure(platform::Stream::kOut, u"ai_macro.txt");
    return Definitions::kUnreadable;
  }
  return parsed ? Definitions::kParsed : Definitions::kStopped;
}

// The script at the path exactly as given (no other place is searched), read whole.
struct ScriptRead {
  bool opened = false;             // the file could be opened at all
  bool readFailed = false;         // it opened, but reading it failed
  std::unique_ptr<CScript> script;  // its whole copy; null when it could not be read whole
};

ScriptRead ReadScript(const std::string& path) {
  ScriptRead read;
  // Opened once, and read from there: a FIFO opened a second time would wait for a writer that
  // has already gone.
  FILE* file = platform::OpenFile(path, "rb");
  if (file == nullptr) return read;
  read.opened = true;
  CScript::Failure failure;
  read.script = CScript::Load(file, &failure);
  read.readFailed = failure == CScript::Failure::kCannotRead;
  // The copy is read to its end here rather than as the scan reaches it, so that the reading is
  // done while the definitions are parsed, and a script that cannot be read whole is no script,
  // before anything is written for it.
  if (read.script != nullptr) {
    while (read.script->ReadMore() > 0) {
    }
    if (read.script->ReadFailed()) {
      read.script.reset();
      read.readFailed = true;
    }
  }
  return read;
}

// Starts reading the script while the definitions are parsed: the two take about as long, and
// neither needs the other. The script pass reports what the reading gave, after the definitions'
// messages, so the messages come in the same order whichever ends first. Where no thread can be
// had, the script is read when the script pass asks for it.
std::future<ScriptRead> StartReadingScript(const char* path) {
  return std::async(std::launch::async | std::launch::deferred, ReadScript, std::string(path));
}

// The script pass: the script read by StartReadingScript to ai_mmerged.txt. False when the
// script cannot be read, the output cannot be written or the parse stops at a syntax error.
bool RunMacroMerge(const char* path, std::future<ScriptRead> reading) {
  // The reading's own failures (out of memory too) come out of the future here.
  EnterPhase(RunPhase::kMerging, std::string_view(path));
  ScriptRead read = reading.get();
  if (!read.opened) {
    platform::PrintNarrow(platform::Stream::kOut, "Read file[%s] failed\r\n", path);
    return false;
  }
  std::unique_ptr<CScript> script = std::move(read.script);
  if (script == nullptr) {
    // A script that could not be read whole has no parser set up for it, as one there is no
    // memory for; the read error is named first.
    if (read.readFailed) platform::PrintReadFailure(platform::Stream::kOut, path);
    platform::PrintWide(platform::Stream::kOut, u"CParserForMacroMerge::create failed\n");
    return false;
  }
  // The lexer's echo file: every unit of the script matches a rule, so it stays empty. Nothing
  // is ever written to it, so one that cannot be created is passed over, and it is created in
  // place (no run can leave it cut).
  if (FILE* echo = platform::OpenFile("msg.txt", "wb")) std::fclose(echo);
  CMergedOutput merged("ai_mmerged.txt");
  // An ai_mmerged.txt that cannot be created ends the pass before the parse, with the file named.
  if (!merged.Open()) {
    platform::PrintNarrow(platform::Stream::kOut, "Can't open %s for writing\n", merged.FileName());
    return false;
  }

  CParserForMacroMerge parser(*script, merged);
  parser.lexer.BeginScript();
  bool parsed = parser.yyparse() == 0;
  if (!parsed)
    platform::PrintWide(platform::Stream::kOut, u"parsing line[%lld] failed.\n", parser.lexer.MessageLine());
  bool written = merged.Close();
  if (!written) platform::PrintWriteFailure(platform::Stream::kOut, merged.FileName());
  // Once the merged script is in place: a merge that could not be written did not finish.
  if (parsed && written)
    platform::PrintNarrow(platform::Stream::kOut, "--- Macro Merge process(%lld lines) finished ---\n",
                          parser.lexer.MessageLine());
  return parsed && written;
}

}  // namespace

int main(int argc, char** argv) {
  StartRun();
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
  EnterPhase(RunPhase::kChecking, u"ai_macro.txt");
  std::future<ScriptRead> reading = StartReadingScript(argv[1]);
  // The definitions' parser needs nothing set up (its create() cannot fail), so it is not called.
  Definitions defined = DefineMacros(definitions);
  // Definitions that could not be read to their end are as definitions that could not be
  // opened: the run ends before the script pass, and ai_mmerged.txt is not touched (the script
  // being read meanwhile is waited for as the future goes, and dropped).
  if (defined == Definitions::kUnreadable) {
    platform::CloseConsole();
    return kExitStartupFailure;
  }
  // The script pass runs with the macros defined so far, whatever the definitions' parse gave.
  bool merged = RunMacroMerge(argv[1], std::move(reading));
  bool reported = platform::CloseConsole();
  return defined == Definitions::kParsed && merged && reported ? kExitSuccess : kExitFailure;
}
