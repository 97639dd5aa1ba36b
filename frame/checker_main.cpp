#include "frame/checker_main.h"

#include <cerrno>

#include "frame/recent_input.h"
#include "frame/run_phase.h"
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

CCheckerRun::CCheckerRun(const CheckerProgram& program) : program_(program) { StartRun(); }

bool CCheckerRun::Start() {
  // A name table that cannot be read is a set-up failure: the loader has said which, and a parse
  // against a table cut short would report names as undefined and write wrong numbers. The run
  // ends here, before any output table is created, so the tables of an earlier run stay.
  EnterPhase(RunPhase::kLoadingNameTables);
  if (program_.nameTables == NameTableLoad::kFirst &&
      !g_precompiledHeader.Load(u".\\", platform::Stream::kOut, TableNumbers::kFull))
    return false;
  if (program_.nameTables == NameTableLoad::kFirstDecimalOnly &&
      !g_precompiledHeader.Load(u".\\", platform::Stream::kOut, TableNumbers::kDecimalOnly))
    return false;
  EnterPhase(RunPhase::kChecking, program_.script);

  bool stream = program_.reading == ScriptReading::kStream;
  bool found = true;
  if (stream) {
    stream_ = platform::OpenFile(program_.script, "rb");
    found = stream_ != nullptr;
  } else if (program_.testInWorkingDirectory) {
    const char16_t* name = program_.testName != nullptr ? program_.testName : program_.script;
    path_ = ChooseScriptPath(program_.script, program_.place);
    // Every file is opened once: a FIFO opened a second time would wait for a writer that has
    // already gone, or take what its writer wrote for the other open. The file tested for is
    // opened here, and read from there, when it is the script in the working directory. When it
    // is the Script folder's copy, that is opened once, when the script is taken (where a copy
    // that cannot be opened is reported). One that is only tested for (the script is another
    // file) is tested without waiting for a writer or opening a FIFO.
    if (!platform::SameFile(path_, name)) {
      found = platform::CanOpenForReading(name);
    } else if (path_ == program_.script) {
      stream_ = platform::OpenFile(name, "rb");
      found = stream_ != nullptr;
    }
  }
  std::vector<bool> opened;
  for (const OutputTable& table : program_.tables) {
    opened.push_back(table.writer->Open());
    if (!opened.back() && program_.tableOpening == TableOpening::kUntilOneFails) break;
  }
  if (!found) {
    program_.readFailed.Print();
    return false;
  }
  bool tablesOpen = true;
  for (size_t i = 0; i < opened.size(); ++i) {
    if (opened[i]) continue;
    if (tablesOpen || program_.tableOpening == TableOpening::kAllReportEach)
      program_.tables[i].openFailed.Print();
    tablesOpen = false;
  }
  return tablesOpen;
}

std::unique_ptr<CScript> CCheckerRun::TakeScript() {
  FILE* opened = stream_;
  stream_ = nullptr;
  if (program_.reading == ScriptReading::kStream) return CScript::Stream(opened);
  if (opened == nullptr) {
    if (path_.empty()) path_ = ChooseScriptPath(program_.script, program_.place);
    opened = platform::OpenFile(path_, "rb");
    // The Script folder's copy is chosen because it is there: one that cannot be opened is named
    // with the reason, not taken for a missing script (the working directory's is not read).
    if (opened == nullptr && path_ != program_.script) {
      platform::PrintOpenFailure(platform::Stream::kOut, path_.c_str(), errno);
      return nullptr;
    }
  }
  if (program_.reading == ScriptReading::kStreamFromPlace) {
    if (opened == nullptr) ReportCreateFailed();
    return opened != nullptr ? CScript::Stream(opened) : nullptr;
  }
  CScript::Failure failure;
  std::unique_ptr<CScript> script = CScript::Load(opened, &failure);
  if (script == nullptr) {
    if (failure == CScript::Failure::kCannotRead) ReportScriptReadFailed();
    ReportCreateFailed();
  }
  return script;
}

bool CCheckerRun::AfterCreate() {
  if (program_.nameTables != NameTableLoad::kAfterCreateDecimalOnly) return true;
  // The run's own tables are created by now and read as empty: the earlier ones stay in their
  // place only until the tables are closed, and a run that ends here (a name table that cannot
  // be read) closes them empty.
  std::vector<std::string_view> written;
  for (const OutputTable& table : program_.tables) written.push_back(table.writer->FileName());
  EnterPhase(RunPhase::kLoadingNameTables);
  bool loaded =
      g_precompiledHeader.Load(u".\\", platform::Stream::kOut, TableNumbers::kDecimalOnly, written);
  EnterPhase(RunPhase::kChecking, program_.script);
  return loaded;
}

void CCheckerRun::ReportRecentInput(const CRecentInputRing& ring) const {
  if (program_.recentInput != RecentInputReport::kNone)
    ring.Print(program_.recentInput == RecentInputReport::kSkipZeroSlots);
}

void CCheckerRun::PrintFailure(long long line) const {
  platform::PrintWide(platform::Stream::kOut, program_.parseFailed, line);
}

void CCheckerRun::ReportScriptReadFailed() {
  platform::PrintReadFailure(platform::Stream::kOut, program_.script);
  scriptReadFailed_ = true;
}

int CCheckerRun::Finish(bool parsed, bool printClosingLine) {
  bool written = true;
  for (const OutputTable& table : program_.tables) {
    if (!table.writer->Close()) {
      platform::PrintWriteFailure(platform::Stream::kOut, table.writer->FileName());
      written = false;
    }
  }
  // After a read failure the script was not checked to its end, and a table that could not be
  // written or moved into place is no finished run: no closing line says otherwise.
  if (printClosingLine && written && !scriptReadFailed_ && program_.finished != nullptr &&
      (parsed || program_.finishedAfterFailure))
    platform::PrintWide(platform::Stream::kOut, program_.finished, lines_);
  bool reported = platform::CloseConsole();
  return parsed && written && reported && !scriptReadFailed_ ? 0 : 1;
}

int CCheckerRun::Fail() {
  if (stream_ != nullptr) std::fclose(stream_);
  stream_ = nullptr;
  // Tables already created are moved into place with what was written to them: a run that
  // could not start replaces the earlier tables with empty ones.
  for (const OutputTable& table : program_.tables)
    if (table.writer->IsOpen()) table.writer->Close();
  platform::CloseConsole();
  return 1;
}

void ReportSyntaxError() {
  static const char kMessage[] = "syntax error\n";
  platform::WriteNarrow(platform::Stream::kErr, kMessage, sizeof kMessage - 1);
}
