#pragma once
// End-to-end runs: a program run in a fresh temporary working directory (with a sibling Script
// folder) on files written by the test, its standard output, standard error, exit status and
// output files compared exactly.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

// UTF-16LE bytes with the byte-order mark FF FE in front, as the scripts and tables are stored.
std::string Utf16(std::u16string_view text);
// UTF-16LE bytes without a byte-order mark.
std::string Utf16Bare(std::u16string_view text);
// The UTF-8 form of the text, as the console shows it.
std::string Utf8(std::u16string_view text);
// The UTF-16 form of UTF-8 text (case files are written in UTF-8).
std::u16string FromUtf8(std::string_view text);

// The program the runs start, named on the test binary's command line (the case runner's first
// argument, --program=<path> for the others), so one build of the tests serves every program.
void SetProgram(std::string path);
const std::string& Program();
// For a test main, after GoogleTest has taken its flags: the absolute path given by the last
// --program=<path> argument, or "" when only the list of tests is asked for (CTest's discovery
// needs no program). Without it the process ends with a usage message and status 2.
std::string ProgramArgument(int argc, char** argv);

// What a file of a run is.
enum class FileKind {
  kRegular,  // a file holding the bytes
  kSymlink,  // a symbolic link to the path the bytes give
  kFifo,     // a FIFO that a writer of its own fills with the bytes once a reader opens it, and
             // then closes, as `cat bytes > fifo` would
  kFifoKeptOpen,  // the same, but the writer keeps the FIFO open after the bytes, as a writer
                  // with more to come would: a reader waits there until the run is ended
  // A FIFO whose writer tries to open it without waiting (O_NONBLOCK) until a reader has it
  // open, then writes the bytes at once and closes: a reader that opens it only to look at it
  // and closes it again takes that writer's open, and the bytes are lost.
  kFifoWritingAtOnce,
  kUnreadable,  // a file holding the bytes that no one but root may read or write (mode 000)
};

// A file of a run. The path is relative to the working directory; "../Script/<name>" lands in
// the sibling Script folder. A path ending in "/" makes a folder.
struct File {
  std::string path;
  std::string bytes;
  FileKind kind = FileKind::kRegular;
};

// What a file holds when there is none.
inline constexpr std::string_view kMissing = "<missing>";

struct Result {
  std::string out;
  std::string err;
  int exitCode = -1;
  std::string workDir;
  // The FIFOs of the run (their paths as given) whose writer's open was taken by a reader.
  std::vector<std::string> fifosOpened;
  // The bytes of a file the run left, or kMissing when there is none (or it is a folder).
  std::string ReadFile(const std::string& path) const;
  // Removes the run's folders.
  void Remove() const;
};

// Where the program's standard output and error go (standard input is /dev/null but where
// said).
enum class Streams {
  kFiles,                // each to a file the result reads back
  kClosed,               // both closed when the program starts
  kOutputToAFullDevice,  // standard output to /dev/full, where every write fails
  kInputClosed,          // standard input closed, output and error to files
};

// A resource limit the program starts with (as `ulimit` sets one): setrlimit's resource
// (RLIMIT_NOFILE, RLIMIT_AS, RLIMIT_FSIZE, ...) and its value, as both the soft and the hard
// limit.
struct Limit {
  int resource;
  rlim_t value;
};
using Limits = std::vector<Limit>;

struct RunOptions {
  Streams streams = Streams::kFiles;
  // A run that has not ended after this is ended (exit status 128 + SIGALRM).
  unsigned timeoutSeconds = 120;
  Limits limits = {};
  // When the tests run as root, the program runs as the user "nobody", who then owns the
  // run's folders and every file in them (a file's mode then stops the program as it stops a
  // user; root passes every mode). Elsewhere the program runs as the tests do.
  bool asAnotherUser = false;
};

// Runs the program in a fresh working directory holding the given files.
Result Run(const std::vector<File>& files, const std::vector<std::string>& args,
           const RunOptions& options);
Result Run(const std::vector<File>& files, const std::vector<std::string>& args = {},
           Streams streams = Streams::kFiles, unsigned timeoutSeconds = 120);

// How the program's process stands: as any process, or as process 1 of a PID namespace of its
// own (a container's entry point), for which a signal whose action is the default is ignored.
// The run's process is then the namespace's parent, which passes the signals it gets on to the
// program and ends with the program's status (128 + the signal for one ended by a signal).
enum class Process { kOrdinary, kFirstInNamespace };

// Whether a PID namespace can be made here (as root, or in a user namespace); when it cannot,
// why, for a test that skips itself.
bool CanRunFirstInNamespace(std::string* why);

// Whether a run asAnotherUser can start the program: false when the tests run as root and no
// user "nobody" can be had or can reach the program.
bool CanRunAsAnotherUser();

// Runs the program as Run does and ends it part-way, once ready (given the working directory)
// holds: by the signal, or, for SIGPIPE, by closing the pipe its standard output goes to, as
// `| head` does (it ends at its next write). A run ended so has the exit status 128 + the
// signal; a run that ends before it is ready keeps its own status.
Result RunEndedPartWay(const std::vector<File>& files, const std::vector<std::string>& args,
                       int signal, const std::function<bool(const std::string&)>& ready,
                       Process process = Process::kOrdinary);

struct Expect {
  std::string out;  // "{LINE}" stands for a run of digits (a source line number)
  std::string err;
  int exitCode = 0;
  std::vector<File> files;  // output files and their exact bytes; kMissing for none
};

// The differences between a run and what was expected, in readable form; empty when the run
// matches.
std::string Differences(const Result& result, const Expect& expect);

// Checks a run against what the case expects (GoogleTest expectations). The run's folders are
// removed when it matches, and kept (and named) when it does not or QUORVEL_KEEP_E2E is set.
void Check(const Result& result, const Expect& expect);

// Runs the program and removes the run's folders at once (unless QUORVEL_KEEP_E2E is set): for
// checks on what it printed and how it ended, not on the files it left.
Result RunForOutput(const std::vector<File>& files, const std::vector<std::string>& args = {});

// Runs and checks in one step.
void RunAndCheck(const std::vector<File>& files, const Expect& expect,
                 const std::vector<std::string>& args = {});

// "Can't find precompiled file[...]\r\n" for each of the six tables, or for all but the ones
// named in present.
std::string MissingTables(const std::vector<std::string>& present = {});

// The text count times over, for long generated inputs and the messages they bring.
std::string Repeated(std::string_view text, size_t count);
std::u16string Repeated(std::u16string_view text, size_t count);

// Readable form of bytes for failure messages: control bytes escaped, one line per line.
std::string Printable(const std::string& bytes);

// True when text matches the pattern, in which "{LINE}" stands for one or more digits.
bool Matches(const std::string& pattern, const std::string& text);

// A line-by-line diff of two texts ("-" expected, "+" actual), in printable form.
std::string Diff(const std::string& expected, const std::string& actual);

}  // namespace e2e
