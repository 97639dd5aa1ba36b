#pragma once
// The run every checker's main makes: its files and messages are data (CheckerProgram), the
// steps are the frame's. A program's main fills in a CheckerProgram and calls RunChecker with
// its parser class and its output tables.
//
// The steps, in order: load the name tables (unless after create); open the script in the
// working directory; create each output table with FF FE; stop when the script is not there or a
// table cannot be created; take the script (the stream main opened, or a whole copy from where
// the program's rule says, opened then: a Script folder's copy that is there but cannot be
// opened is named with the reason and ends the run); construct the parser on it and call create;
// load the name tables (when after create); parse; report a failed parse, and a script that
// could not be read to its end; close the tables; print the closing line (not after a read
// failure: the script was not checked to its end; nor when a table could not be written). A name
// table that is there but cannot be opened or read ends the run where it is loaded.
// The run ends with 0, or 1 when any step failed or the parse stopped.
#include <cstdio>
#include <memory>
#include <vector>

#include "frame/script.h"
#include "foundation/name_table.h"
#include "foundation/table_writer.h"
#include "platform/wide_string.h"

// A start-up message. A format that begins "[%s][%d] " gets the main source file (relative to the
// source tree) and the line where the message stands in it.
struct StartupMessage {
  // The default arguments take the place where the message is written (the builtins behind
  // std::source_location, which not every standard library offers every compiler).
  StartupMessage(const char16_t* format = nullptr, const char* file = __builtin_FILE(),
                 int line = __builtin_LINE())
      : format(format), file(file), line(line) {}
  void Print() const;
  // The same with the main source file's name alone, without its folders.
  void PrintWithFileName() const;

  const char16_t* format;
  const char* file;
  int line;
};

enum class NameTableLoad {
  kNone,                  // the program uses no name tables
  kFirst,                 // before anything else
  kFirstDecimalOnly,      // the same with the decimal-only number reader
  kAfterCreateDecimalOnly,  // after the tables are created and the parser set up
};

enum class ScriptReading {
  kStream,     // the stream main opens in the working directory, read in blocks
  kWholeCopy,  // a copy loaded whole from where `place` says; main only tests for the script
  // A stream opened where `place` says, main only testing for the script as for a whole copy:
  // for a program whose parser takes each token's text as it comes, so the script's length
  // costs no memory. A script that cannot be read to its end is reported as for a whole copy.
  kStreamFromPlace,
};

enum class RecentInputReport { kNone, kAllSlots, kSkipZeroSlots };

// How the output tables are created and a table that cannot be is reported. Either way the run
// ends before the parse when one cannot be created: its lines would be lost.
enum class TableOpening {
  kAllReportEach,   // every table is created; each one that cannot be is named
  kAllReportFirst,  // every table is created; only the first one that cannot be is named
  kUntilOneFails,   // in order, up to the first one that cannot be created, which is named
};

struct OutputTable {
  CUtf16LineWriter* writer;
  StartupMessage openFailed;
};

struct CheckerProgram {
  const char16_t* script;  // file name
  // The name main tests for in the working directory, where the program spells it otherwise
  // (letter case only: both name the same file); null for the script's name.
  const char16_t* testName = nullptr;
  ScriptReading reading = ScriptReading::kStream;
  ScriptPlace place = ScriptPlace::kWorkingDirectory;  // where kWholeCopy and kStreamFromPlace read
  // Whether main opens "<script>" in the working directory first and stops when it is not there
  // (always for a stream; for a whole copy as the program says).
  bool testInWorkingDirectory = true;
  NameTableLoad nameTables = NameTableLoad::kFirst;
  std::vector<OutputTable> tables;
  TableOpening tableOpening = TableOpening::kAllReportEach;
  StartupMessage readFailed{};  // none for a program that does not test for its script
  StartupMessage createFailed{};
  const char16_t* parseFailed = nullptr;  // "%lld": the line the parse stopped at (long long)
  RecentInputReport recentInput = RecentInputReport::kNone;
  // The closing line; "%lld", if it has one: the lines read (long long).
  const char16_t* finished = nullptr;
  bool finishedAfterFailure = true;    // whether a failed parse prints it too
};

// The steps of a run that do not depend on the parser class.
class CCheckerRun {
 public:
  explicit CCheckerRun(const CheckerProgram& program);

  // Loads the name tables, opens the script and the tables. False, with the program's message,
  // when the run cannot go on.
  bool Start();
  // The script for the lexer; null, with the create-failure message (after "Reading <script>
  // failed" when the file opened but could not be read), when it cannot be loaded; null, with
  // "Opening <path> failed: <reason>" alone, when the Script folder's copy cannot be opened.
  std::unique_ptr<CScript> TakeScript();
  void ReportCreateFailed() { program_.createFailed.Print(); }
  // False when a name table could not be read (said by the loader): the run cannot go on.
  bool AfterCreate();
  // Reports a failed parse: the recent input, then the failure message with the line.
  template <class Lexer>
  void ReportParseFailed(const Lexer& lexer) {
    ReportRecentInput(lexer.RecentInput());
    if (program_.parseFailed != nullptr) PrintFailure(lexer.MessageLine());
  }
  // A script whose file could not be read to its end: named, the closing line is not printed,
  // and the run ends with 1.
  void ReportScriptReadFailed();
  // The lines the parse read (newlines plus 1), for a closing line that names them.
  void NoteLines(long long lines) { lines_ = lines; }
  // Closes the tables and the console; the exit status of the run.
  int Finish(bool parsed, bool printClosingLine = true);
  // An early end: tables closed, the console checked, status 1.
  int Fail();

 private:
  void ReportRecentInput(const class CRecentInputRing& ring) const;
  void PrintFailure(long long line) const;

  const CheckerProgram& program_;
  // The script as main opened it: a stream, or the file a whole copy is read from when it is the
  // working directory's file main tested for (a FIFO can be opened only once).
  FILE* stream_ = nullptr;
  WideString path_;  // where the script is read from, once Start has chosen it
  long long lines_ = 0;
  bool scriptReadFailed_ = false;
};

// The whole run of a checker. The parser class is constructed on the script and the program's
// tables object, offers create and yyparse, and holds its lexer as `lexer`. A parser may offer
// ReportFailure(line) to print its own failure message after the recent input (in place of the
// program's parseFailed), and a flag `stopped` for a run that ends
// at a fault with status 1 and no further message (the tables are closed as after a parse, so a
// table that could not be written whole is still named).
template <class Parser, class Tables>
int RunChecker(const CheckerProgram& program, Tables& tables) {
  CCheckerRun run(program);
  if (!run.Start()) return run.Fail();
  std::unique_ptr<CScript> script = run.TakeScript();
  if (script == nullptr) return run.Fail();
  Parser parser(*script, tables);
  if (!parser.create()) {
    run.ReportCreateFailed();
    return run.Fail();
  }
  if (!run.AfterCreate()) return run.Fail();
  bool parsed = parser.yyparse() == 0;
  // The parse ended where the units did; when reading stopped there at an I/O error, that is
  // said after the parse's own report, in every reading mode.
  if constexpr (requires { parser.stopped; }) {
    if (parser.stopped) {
      if (script->ReadFailed()) run.ReportScriptReadFailed();
      return run.Finish(false, /*printClosingLine=*/false);
    }
  }
  if (!parsed) {
    run.ReportParseFailed(parser.lexer);
    if constexpr (requires { parser.ReportFailure(0); }) parser.ReportFailure(parser.lexer.MessageLine());
  }
  if (script->ReadFailed()) run.ReportScriptReadFailed();
  run.NoteLines(parser.lexer.MessageLine());
  return run.Finish(parsed);
}

// For programs that write no table.
struct NoTables {};

// What the parser reports at a syntax error: "syntax error" on standard error.
void ReportSyntaxError();
