/*
 * Runs one checker program through its fixed steps, driven by the CheckerProgram settings. Start
 * loads the name tables when asked, opens the script stream and the output tables, and reports
 * what failed. TakeScript builds the script the lexer reads. AfterCreate can load the name tables
 * late, and Finish or Fail close the run and give its exit status. The stream_ handle passes from
 * Start to TakeScript or Fail, and a failed script read is kept until Finish.
 */
#include "checkers/frame/checker_main.h"

#include "checkers/frame/recent_input.h"
#include "platform/console.h"
#include "platform/file_open.h"

namespace {

void PrintStartupMessage(const StartupMessage& message, bool nameOnly) {
  if (message.format == nullptr) return;
  WideString path;
  for (const char* p = message.file; *p != '\0'; ++p) {
    if (nameOnly && (*p == '/' || *p == '\\')) path.clear();
    else path.push_back(static_cast<unsigned char>(*p));
  }
  platform::PrintWide(platform::Stream::kOut, message.format, path.c_str(), message.line);
}

}  // namespace

void StartupMessage::Print() const { PrintStartupMessage(*this, false); }

void StartupMessage::PrintWithFileName() const { PrintStartupMessage(*this, true); }

CCheckerRun::CCheckerRun(const CheckerProgram& program) : program_(program) {
  // Before any file is opened: a table must never take the place of standard output.
  platform::OpenStandardStreams();
}

bool CCheckerRun::Start() {
  // Tables loaded here, before any output table is opened, still see the files of the previous
  // run; kAfterCreateDecimalOnly leaves the loading to AfterCreate.
  if (program_.nameTables == NameTableLoad::kFirst)
    g_precompiledHeader.Load(u".\\", platform::Stream::kOut, TableNumbers::kFull);
  else if (program_.nameTables == NameTableLoad::kFirstDecimalOnly)
    g_precompiledHeader.Load(u".\\", platform::Stream::kOut, TableNumbers::kDecimalOnly);

  bool stream = program_.reading == ScriptReading::kStream;
  // A whole-copy reading opens the script here only for the working-directory test; testName, when
  // set, is opened in place of the script's name.
  if (stream || program_.testInWorkingDirectory) {
    const char16_t* name = program_.testName != nullptr ? program_.testName : program_.script;
    stream_ = platform::OpenFile(name, "rb");
  }
  std::vector<bool> opened;
  // The tables are opened before a missing script is reported, so they are created or emptied even
  // then; kUntilOneFails stops at the first table that cannot be opened.
  for (const OutputTable& table : program_.tables) {
    opened.push_back(table.writer->Open());
    if (!opened.back() && program_.tableOpening == TableOpening::kUntilOneFails) break;
  }
  if ((stream || program_.testInWorkingDirectory) && stream_ == nullptr) {
    program_.readFailed.Print();
    return false;
  }
  bool tablesOpen = true;
  // Only the first failed table is reported unless kAllReportEach is set, and any failure makes
  // Start false; with pch2 and pch3 failing under kAllReportFirst, only pch2's message prints.
  for (size_t i = 0; i < opened.size(); ++i) {
    if (opened[i]) continue;
    if (tablesOpen || program_.tableOpening == TableOpening::kAllReportEach)
      program_.tables[i].openFailed.Print();
    tablesOpen = false;
  }
  // For a whole copy the stream was only a test, so it is closed here.
  if (!stream && stream_ != nullptr) {
    std::fclose(stream_);
    stream_ = nullptr;
  }
  return tablesOpen;
}

std::unique_ptr<CScript> CCheckerRun::TakeScript() {
  if (program_.reading == ScriptReading::kStream) {
    // The stream moves to the script and stream_ is cleared, so Fail never closes it a second
    // time.
    FILE* stream = stream_;
    stream_ = nullptr;
    return CScript::Stream(stream);
  }
  WideString path = ChooseScriptPath(program_.script, program_.place);
  std::unique_ptr<CScript> script = program_.reading == ScriptReading::kStreamFromPlace
                                        ? CScript::Open(path)
                                        : CScript::Load(path);
  // A null script from either kind of opening is reported as a create failure.
  if (script == nullptr) ReportCreateFailed();
  return script;
}

void CCheckerRun::AfterCreate() {
  if (program_.nameTables != NameTableLoad::kAfterCreateDecimalOnly) return;
  // The run's own tables are new and empty by now, though the earlier ones stay in their place
  // until the run ends: they are read as empty.
  std::vector<std::string_view> written;
  for (const OutputTable& table : program_.tables) written.push_back(table.writer->FileName());
  g_precompiledHeader.Load(u".\\", platform::Stream::kOut, TableNumbers::kDecimalOnly, written);
}

void CCheckerRun::ReportRecentInput(const CRecentInputRing& ring) const {
  if (program_.recentInput != RecentInputReport::kNone)
    ring.Print(program_.recentInput == RecentInputReport::kSkipZeroSlots);
}

void CCheckerRun::PrintFailure(int line) const {
  platform::PrintWide(platform::Stream::kOut, program_.parseFailed, line);
}

void CCheckerRun::ReportScriptReadFailed() {
  platform::PrintWide(platform::Stream::kOut, u"Reading %s failed\n", program_.script);
  // Remembered so that Finish answers 1 even when the parse succeeded.
  scriptReadFailed_ = true;
}

int CCheckerRun::Finish(bool parsed, bool printClosingLine) {
  bool written = true;
  for (const OutputTable& table : program_.tables) {
    // Every table is closed even after one fails, so each failed table gets its own message.
    if (!table.writer->Close()) {
      platform::PrintNarrow(platform::Stream::kOut, "Writing %s failed\n", table.writer->FileName());
      written = false;
    }
  }
  if (printClosingLine && program_.finished != nullptr && (parsed || program_.finishedAfterFailure))
    platform::PrintWide(platform::Stream::kOut, program_.finished, lines_);
  bool reported = platform::CloseConsole();
  // 0 only when the parse, every table, and the console close all succeeded and no script read
  // failed.
  return parsed && written && reported && !scriptReadFailed_ ? 0 : 1;
}

int CCheckerRun::Fail() {
  // Fail prints no message and no closing line, ignores the results of the closes, and always
  // answers 1.
  if (stream_ != nullptr) std::fclose(stream_);
  stream_ = nullptr;
  // Tables already created keep what was written to them.
  for (const OutputTable& table : program_.tables)
    if (table.writer->IsOpen()) table.writer->Close();
  platform::CloseConsole();
  return 1;
}

void ReportSyntaxError() {
  static const char kMessage[] = "syntax error\n";
  // sizeof counts the array's terminating NUL, which the - 1 leaves out.
  platform::WriteNarrow(platform::Stream::kErr, kMessage, sizeof kMessage - 1);
}
