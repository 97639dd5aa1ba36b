#include "frame/run_phase.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <forward_list>
#include <new>
#include <string>

#include "platform/console.h"
#include "platform/replaced_file.h"

namespace {

// The phase's words, as the message ends. Each text made stays for the life of the process, so a
// handler that reads the latest one never reads a text being replaced.
std::forward_list<std::string> g_phaseTexts;
std::atomic<const char*> g_phase{"starting"};

std::terminate_handler g_previousTerminate = nullptr;

[[noreturn]] void EndOutOfMemory() {
  // A second thread out of memory at the same time waits here for the first to end the process.
  static std::atomic<bool> ending{false};
  if (ending.exchange(true))
    for (;;) ::pause();
  platform::RemoveTemporaries();
  // Put together without allocating: there is no memory to be had.
  static const char kStart[] = "Out of memory while ";
  const char* phase = g_phase.load();
  char message[sizeof kStart + 512];
  size_t length = sizeof kStart - 1;
  std::memcpy(message, kStart, length);
  size_t phaseLength = std::min(std::strlen(phase), sizeof message - length - 1);
  std::memcpy(message + length, phase, phaseLength);
  length += phaseLength;
  message[length++] = '\n';
  if (::gettid() == ::getpid()) {
    // The main thread, the one that writes the report: the exception left it between two calls
    // of the console, so the report goes on with the message, after everything before it.
    platform::WriteNarrow(platform::Stream::kOut, message, length);
    platform::CloseConsole();
  } else {
    // Not reached by the programs' own threads, which allocate nothing once started (expandscan's
    // reading thread hands its exception to main through its future). Standard output's buffer
    // belongs to the main thread, which may be writing it: the message goes past it.
    [[maybe_unused]] ssize_t written = ::write(STDOUT_FILENO, message, length);
  }
  ::_exit(1);
}

void EndUncaughtException() {
  if (std::current_exception() != nullptr) {
    try {
      throw;
    } catch (const std::bad_alloc&) {
      EndOutOfMemory();
    } catch (...) {
    }
  }
  // Any other exception ends the run as it would without this handler.
  if (g_previousTerminate != nullptr) g_previousTerminate();
  std::abort();
}

void SetPhase(RunPhase phase, std::string_view file) {
  static const char* const kWords[] = {"starting", "loading the name tables", "loading ", "checking ",
                                       "merging "};
  std::string text = kWords[static_cast<int>(phase)];
  if (phase != RunPhase::kStarting && phase != RunPhase::kLoadingNameTables) text += file;
  g_phaseTexts.push_front(std::move(text));
  g_phase.store(g_phaseTexts.front().c_str());
}

}  // namespace

void StartRun() {
  platform::OpenStandardStreams();
  ::signal(SIGXFSZ, SIG_IGN);
  platform::InstallFatalSignalHandlers();
  g_previousTerminate = std::set_terminate(EndUncaughtException);
}

void EnterPhase(RunPhase phase, std::u16string_view file) {
  std::string narrow;
  platform::AppendUtf8(narrow, file.data(), file.size());
  SetPhase(phase, narrow);
}

void EnterPhase(RunPhase phase, std::string_view file) { SetPhase(phase, file); }
