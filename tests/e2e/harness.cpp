#include "e2e/harness.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/console.h"

namespace e2e {
namespace fs = std::filesystem;

std::string Utf16Bare(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

std::string Utf16(std::u16string_view text) { return std::string("\xFF\xFE", 2) + Utf16Bare(text); }

std::string Utf8(std::u16string_view text) {
  std::string out;
  platform::AppendUtf8(out, text.data(), text.size());
  return out;
}

std::u16string FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + extra >= text.size()) {
      throw std::runtime_error("case file is not UTF-8 at byte " + std::to_string(i));
    }
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80)
        throw std::runtime_error("case file is not UTF-8 at byte " + std::to_string(i));
      code = (code << 6) | (next & 0x3F);
    }
    i += extra + 1;
    if (code >= 0x10000) {
      code -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
  }
  return out;
}

namespace {

std::string g_program;

std::string Slurp(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return std::string(kMissing);
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::string(kMissing);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void Escape(std::string& out, unsigned value, const char* format) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  out += text;
}

// Length of the well-formed UTF-8 sequence at bytes[i], or 0.
size_t Utf8Length(const std::string& bytes, size_t i) {
  unsigned char lead = static_cast<unsigned char>(bytes[i]);
  size_t length = lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                  : lead >= 0xF0 && lead < 0xF5                               ? 4
                                                                              : 0;
  if (length == 0 || i + length > bytes.size()) return 0;
  for (size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return 0;
  return length;
}

// Printable form of a UTF-16 table (FF FE and whole units), so a diff reads as text.
std::string PrintableUtf16(const std::string& bytes) {
  std::u16string units;
  for (size_t i = 2; i + 1 < bytes.size(); i += 2)
    units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          static_cast<unsigned char>(bytes[i + 1]) << 8));
  std::string out = "<UTF-16LE with FF FE>\n";
  for (size_t i = 0; i < units.size(); ++i) {
    char16_t unit = units[i];
    bool pair = unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() &&
                units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000;
    if (unit == u'\n') {
      out += "\\n\n";
    } else if (unit == u'\r') {
      out += "\\r";
    } else if (unit == u'\t') {
      out += "\\t";
    } else if (unit < 0x20 || unit == 0x7F) {
      Escape(out, unit, "\\u%04X");
    } else if (pair) {
      platform::AppendUtf8(out, &units[i], 2);
      ++i;
    } else if (unit >= 0xD800 && unit < 0xE000) {
      Escape(out, unit, "\\u%04X");
    } else {
      platform::AppendUtf8(out, &unit, 1);
    }
  }
  return out;
}

bool LooksUtf16(const std::string& bytes) {
  return bytes.size() >= 2 && bytes.size() % 2 == 0 && bytes[0] == '\xFF' && bytes[1] == '\xFE';
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size() - 1;
    lines.push_back(text.substr(start, end + 1 - start));
    start = end + 1;
  }
  return lines;
}

std::string Shown(const std::string& line) {
  constexpr size_t kLongest = 400;
  if (line.size() <= kLongest) return line;
  return line.substr(0, kLongest) + "... (" + std::to_string(line.size() - kLongest) +
         " more bytes)\n";
}

}  // namespace

void SetProgram(std::string path) { g_program = std::move(path); }
const std::string& Program() { return g_program; }

std::string ProgramArgument(int argc, char** argv) {
  std::string program;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.starts_with("--program=")) program = arg.substr(10);
  }
  if (!program.empty()) return fs::absolute(program).string();
  if (GTEST_FLAG_GET(list_tests)) return program;
  std::fprintf(stderr, "usage: %s --program=<the built program>\n", argv[0]);
  std::exit(2);
}

std::string Printable(const std::string& bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '\n') {
      out += "\\n\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c < 0x20 || c == 0x7F) {
      Escape(out, c, "\\x%02X");
    } else if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (size_t length = Utf8Length(bytes, i)) {
      out.append(bytes, i, length);
      i += length - 1;
    } else {
      Escape(out, c, "\\x%02X");
    }
  }
  return out;
}

bool Matches(const std::string& pattern, const std::string& text) {
  static const std::string kLine = "{LINE}";
  size_t p = 0;
  size_t t = 0;
  while (true) {
    size_t hole = pattern.find(kLine, p);
    size_t length = (hole == std::string::npos ? pattern.size() : hole) - p;
    if (text.compare(t, length, pattern, p, length) != 0) return false;
    t += length;
    if (hole == std::string::npos) return t == text.size();
    size_t digits = t;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    if (digits == t) return false;
    t = digits;
    p = hole + kLine.size();
  }
}

std::string Diff(const std::string& expected, const std::string& actual) {
  bool wide = LooksUtf16(expected) && LooksUtf16(actual);
  std::vector<std::string> want = Lines(wide ? PrintableUtf16(expected) : Printable(expected));
  std::vector<std::string> got = Lines(wide ? PrintableUtf16(actual) : Printable(actual));
  auto same = [&](size_t i, size_t j) { return Matches(want[i], got[j]); };

  // The common head and tail, then a longest common subsequence of what is between them while
  // that stays small; past that the middle is shown whole.
  size_t head = 0;
  while (head < want.size() && head < got.size() && same(head, head)) ++head;
  size_t tail = 0;
  while (tail < want.size() - head && tail < got.size() - head &&
         same(want.size() - 1 - tail, got.size() - 1 - tail))
    ++tail;
  size_t n = want.size() - head - tail;
  size_t m = got.size() - head - tail;
  std::vector<std::string> body;  // diff lines of the middle, each with its mark
  if (n * m <= 4'000'000) {
    std::vector<std::vector<unsigned>> common(n + 1, std::vector<unsigned>(m + 1, 0));
    for (size_t i = n; i-- > 0;)
      for (size_t j = m; j-- > 0;)
        common[i][j] = same(head + i, head + j) ? common[i + 1][j + 1] + 1
                                                : std::max(common[i + 1][j], common[i][j + 1]);
    size_t i = 0;
    size_t j = 0;
    while (i < n || j < m) {
      if (i < n && j < m && same(head + i, head + j)) {
        body.push_back("  " + got[head + j]);
        ++i;
        ++j;
      } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
        body.push_back("- " + want[head + i++]);
      } else {
        body.push_back("+ " + got[head + j++]);
      }
    }
  } else {
    for (size_t i = 0; i < n; ++i) body.push_back("- " + want[head + i]);
    for (size_t j = 0; j < m; ++j) body.push_back("+ " + got[head + j]);
  }

  constexpr size_t kContext = 3;
  constexpr size_t kMostLines = 120;
  std::string out;
  if (head > kContext) out += "  ... (" + std::to_string(head - kContext) + " equal lines)\n";
  for (size_t i = head > kContext ? head - kContext : 0; i < head; ++i) out += "  " + Shown(got[i]);
  size_t shown = 0;
  for (const std::string& line : body) {
    if (++shown > kMostLines) {
      out += "  ... (" + std::to_string(body.size() - kMostLines) + " more diff lines)\n";
      break;
    }
    out += Shown(line);
  }
  for (size_t k = 0; k < std::min(tail, kContext); ++k) out += "  " + Shown(got[got.size() - tail + k]);
  if (tail > kContext) out += "  ... (" + std::to_string(tail - kContext) + " equal lines)\n";
  if (!out.empty() && out.back() != '\n') out += '\n';
  if (!expected.empty() && !actual.empty() && expected.back() != actual.back() &&
      (expected.back() == '\n' || actual.back() == '\n'))
    out += "(one of the two ends without a newline)\n";
  return out;
}

std::string Result::ReadFile(const std::string& path) const { return Slurp(fs::path(workDir) / path); }

void Result::Remove() const {
  std::error_code error;
  if (!workDir.empty()) fs::remove_all(fs::path(workDir).parent_path(), error);
}

namespace {

// The writer of a FIFO: opens it (which waits for a reader; or, writing at once, tries without
// waiting until a reader has it open), writes the bytes and ends with status 0, or, kept open,
// waits until it is ended. A reader that closes early only cuts the writing short.
pid_t StartFifoWriter(const fs::path& fifo, const std::string& bytes, FileKind kind) {
  pid_t writer = ::fork();
  if (writer < 0) throw std::runtime_error("fork failed");
  if (writer == 0) {
    ::signal(SIGPIPE, SIG_IGN);
    int fd;
    if (kind == FileKind::kFifoWritingAtOnce) {
      // ENXIO while no reader has it open: tried again at once, so that even a reader that
      // holds it open only for a moment is met.
      while ((fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK)) < 0 && errno == ENXIO) ::sched_yield();
      if (fd >= 0) ::fcntl(fd, F_SETFL, 0);
    } else {
      fd = ::open(fifo.c_str(), O_WRONLY);
    }
    if (fd < 0) ::_exit(1);
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (wrote <= 0) break;
      done += static_cast<size_t>(wrote);
    }
    while (kind == FileKind::kFifoKeptOpen) ::pause();
    ::_exit(0);
  }
  return writer;
}

bool IsFifo(FileKind kind) {
  return kind == FileKind::kFifo || kind == FileKind::kFifoKeptOpen || kind == FileKind::kFifoWritingAtOnce;
}

// A FIFO's writer: the FIFO's path as given, and its process.
struct FifoWriter {
  std::string path;
  pid_t pid;
};

// The writers of the run's FIFOs, started before the program.
std::vector<FifoWriter> StartFifoWriters(const std::vector<File>& files, const Result& result) {
  std::vector<FifoWriter> writers;
  for (const File& file : files)
    if (IsFifo(file.kind))
      writers.push_back({file.path, StartFifoWriter((fs::path(result.workDir) / file.path).lexically_normal(),
                                                    file.bytes, file.kind)});
  return writers;
}

// Ends the writers once the program has ended. A writer whose open a reader took ends by itself
// (its writes fail when no reader is left) and is noted in the result; one whose FIFO no one
// opened, or one kept open, would wait for ever, and is ended.
void StopFifoWriters(const std::vector<FifoWriter>& writers, Result& result) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
  for (const FifoWriter& writer : writers) {
    int status = 0;
    pid_t waited;
    while ((waited = ::waitpid(writer.pid, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (waited == 0) {
      ::kill(writer.pid, SIGKILL);
      while (::waitpid(writer.pid, &status, 0) < 0 && errno == EINTR) {
      }
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      result.fifosOpened.push_back(writer.path);
    }
  }
}

// The folders of a run (<root>/work, <root>/Script) with the given files in them; the result
// names the working directory.
Result MakeRunFolders(const std::vector<File>& files) {
  if (g_program.empty()) throw std::runtime_error("no program to run");
  const char* tmp = std::getenv("TMPDIR");
  std::string rootTemplate =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/quorvel-e2e-XXXXXX";
  char* root = ::mkdtemp(rootTemplate.data());
  if (root == nullptr) throw std::runtime_error("mkdtemp failed");
  fs::path base(root);
  fs::path work = base / "work";
  fs::create_directories(work);
  fs::create_directories(base / "Script");
  for (const File& file : files) {
    fs::path target = (work / file.path).lexically_normal();
    if (!file.path.empty() && file.path.back() == '/') {
      fs::create_directories(target);
      continue;
    }
    fs::create_directories(target.parent_path());
    if (file.kind == FileKind::kSymlink) {
      fs::create_symlink(file.bytes, target);
      continue;
    }
    if (IsFifo(file.kind)) {
      if (::mkfifo(target.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
      continue;
    }
    {
      std::ofstream out(target, std::ios::binary);
      out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
      if (!out) throw std::runtime_error("cannot write " + target.string());
    }
    if (file.kind == FileKind::kUnreadable) fs::permissions(target, fs::perms::none);
  }
  Result result;
  result.workDir = work.string();
  return result;
}

fs::path OutPath(const Result& result) { return fs::path(result.workDir).parent_path() / "stdout"; }
fs::path ErrPath(const Result& result) { return fs::path(result.workDir).parent_path() / "stderr"; }

// The program, process 1 of its namespace, as its parent there knows it.
pid_t g_firstInNamespace = -1;

void PassSignalOn(int signal) {
  // The run's time is up: SIGKILL, which process 1 cannot ignore when it comes from outside.
  ::kill(g_firstInNamespace, signal == SIGALRM ? SIGKILL : signal);
}

// In the child, before the program starts: makes a PID namespace and forks its first process,
// which returns to start the program. The child stays its parent: it passes the signals the
// test sends on to the program, ends it when the run's time is up, and ends with its status.
void StartFirstInNamespace(unsigned timeoutSeconds) {
  if (::unshare(CLONE_NEWPID) != 0) ::_exit(125);
  pid_t first = ::fork();
  if (first < 0) ::_exit(125);
  if (first == 0) return;
  g_firstInNamespace = first;
  struct sigaction pass {};
  pass.sa_handler = PassSignalOn;
  sigemptyset(&pass.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGALRM}) ::sigaction(signal, &pass, nullptr);
  ::alarm(timeoutSeconds);
  int status = 0;
  while (::waitpid(first, &status, 0) < 0)
    if (errno != EINTR) ::_exit(125);
  ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

// Starts the program in the run's working directory, standard input from /dev/null and
// standard output and error to the run's files, with the limits, as the process says; prepare,
// in the child, changes what it must before the program starts.
template <class Prepare>
pid_t StartProgram(const Result& result, const std::vector<std::string>& args, Prepare prepare,
                   unsigned timeoutSeconds = 120, const std::string& program = g_program,
                   Process process = Process::kOrdinary) {
  std::vector<std::string> argvText;
  argvText.push_back(program);
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : argvText) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::string outPath = OutPath(result).string();
  std::string errPath = ErrPath(result).string();
  pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    if (::chdir(result.workDir.c_str()) != 0) ::_exit(126);
    int in = ::open("/dev/null", O_RDONLY);
    int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    prepare();
    // Only the standard streams go on to the program: every other descriptor it starts with
    // would take a place below a limit on descriptors.
    ::close_range(3, ~0U, 0);
    if (process == Process::kFirstInNamespace) StartFirstInNamespace(timeoutSeconds);
    ::alarm(timeoutSeconds);  // a hung program is ended
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  return child;
}

// Waits for the program and reads back what it printed.
void WaitForProgram(pid_t child, Result& result) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = Slurp(OutPath(result));
  result.err = Slurp(ErrPath(result));
}

// The user a run asAnotherUser runs as, and the program as that user can reach it: the built
// program itself, or a copy of it in a folder of its own when the build lies where that user
// cannot go.
struct OtherUser {
  uid_t uid = 0;
  gid_t gid = 0;
  std::string program;
};

void BecomeUser(uid_t uid, gid_t gid) {
  if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(125);
}

// Whether the user may run the program (found out in a child that becomes the user).
bool UserCanRun(uid_t uid, gid_t gid, const std::string& program) {
  pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    BecomeUser(uid, gid);
    ::_exit(::access(program.c_str(), X_OK) == 0 ? 0 : 1);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A folder removed, with everything in it, when the tests end.
struct RemovedAtExit {
  std::string path;
  ~RemovedAtExit() {
    std::error_code error;
    fs::remove_all(path, error);
  }
};

// Null when there is none to be had (the tests do not run as root, or no such user can run the
// program).
const OtherUser* TheOtherUser() {
  static const std::optional<OtherUser> user = []() -> std::optional<OtherUser> {
    if (::geteuid() != 0) return std::nullopt;
    const passwd* entry = ::getpwnam("nobody");
    if (entry == nullptr) return std::nullopt;
    OtherUser user{entry->pw_uid, entry->pw_gid, g_program};
    if (UserCanRun(user.uid, user.gid, user.program)) return user;
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/quorvel-program-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) return std::nullopt;
    static const RemovedAtExit copied{folder};
    fs::path copy = fs::path(folder) / fs::path(g_program).filename();
    std::error_code error;
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec, error);
    fs::copy_file(g_program, copy, error);
    user.program = copy.string();
    if (error || !UserCanRun(user.uid, user.gid, user.program)) return std::nullopt;
    return user;
  }();
  return user ? &*user : nullptr;
}

// Gives the run's folders and every file in them to the user.
void GiveFolders(const Result& result, const OtherUser& user) {
  fs::path root = fs::path(result.workDir).parent_path();
  if (::lchown(root.c_str(), user.uid, user.gid) != 0) throw std::runtime_error("lchown failed");
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
    if (::lchown(entry.path().c_str(), user.uid, user.gid) != 0) throw std::runtime_error("lchown failed");
}

}  // namespace

bool CanRunFirstInNamespace(std::string* why) {
  pid_t child = ::fork();
  if (child < 0) {
    *why = "fork failed";
    return false;
  }
  if (child == 0) {
    if (::unshare(CLONE_NEWPID) != 0) ::_exit(errno);
    pid_t first = ::fork();
    if (first < 0) ::_exit(errno);
    if (first == 0) ::_exit(::getpid() == 1 ? 0 : 255);
    int status = 0;
    ::waitpid(first, &status, 0);
    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 255);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int error = WIFEXITED(status) ? WEXITSTATUS(status) : 255;
  if (error == 0) return true;
  *why = error == 255 ? "the first process of a new PID namespace is not process 1"
                      : std::string("no PID namespace can be made here: ") + std::strerror(error);
  return false;
}

bool CanRunAsAnotherUser() { return ::geteuid() != 0 || TheOtherUser() != nullptr; }

Result Run(const std::vector<File>& files, const std::vector<std::string>& args,
           const RunOptions& options) {
  Result result = MakeRunFolders(files);
  const OtherUser* user = options.asAnotherUser ? TheOtherUser() : nullptr;
  if (options.asAnotherUser && ::geteuid() == 0 && user == nullptr)
    throw std::runtime_error("no other user can run the program (see CanRunAsAnotherUser)");
  if (user != nullptr) GiveFolders(result, *user);
  std::vector<FifoWriter> writers = StartFifoWriters(files, result);
  pid_t child = StartProgram(
      result, args,
      [&options, user] {
        if (options.streams == Streams::kClosed) {
          ::close(1);
          ::close(2);
        } else if (options.streams == Streams::kOutputToAFullDevice) {
          int full = ::open("/dev/full", O_WRONLY);
          ::dup2(full, 1);
        } else if (options.streams == Streams::kInputClosed) {
          ::close(0);
        }
        if (user != nullptr) BecomeUser(user->uid, user->gid);
        for (const Limit& limit : options.limits) {
          rlimit value{limit.value, limit.value};
          if (::setrlimit(limit.resource, &value) != 0) ::_exit(124);
        }
      },
      options.timeoutSeconds, user != nullptr ? user->program : g_program);
  WaitForProgram(child, result);
  StopFifoWriters(writers, result);
  return result;
}

Result Run(const std::vector<File>& files, const std::vector<std::string>& args, Streams streams,
           unsigned timeoutSeconds) {
  return Run(files, args, RunOptions{.streams = streams, .timeoutSeconds = timeoutSeconds});
}

Result RunEndedPartWay(const std::vector<File>& files, const std::vector<std::string>& args,
                       int signal, const std::function<bool(const std::string&)>& ready,
                       Process process) {
  Result result = MakeRunFolders(files);
  int pipeEnds[2] = {-1, -1};
  if (signal == SIGPIPE && ::pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
  std::vector<FifoWriter> writers = StartFifoWriters(files, result);
  pid_t child = StartProgram(
      result, args,
      [&] {
        if (signal != SIGPIPE) return;
        ::dup2(pipeEnds[1], 1);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
      },
      120, g_program, process);
  if (signal == SIGPIPE) {
    ::close(pipeEnds[1]);
    // What the program writes before the end is taken, so that it runs on until then.
    ::fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
  }
  auto ended = [&] {
    int status = 0;
    pid_t waited = ::waitpid(child, &status, WNOHANG);
    if (waited != child) return false;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
  };
  bool early = false;
  for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);;) {
    if (signal == SIGPIPE) {
      char taken[1 << 16];
      while (::read(pipeEnds[0], taken, sizeof taken) > 0) {
      }
    }
    if (ready(result.workDir)) break;
    if (ended() || std::chrono::steady_clock::now() > deadline) {
      early = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (signal == SIGPIPE)
    ::close(pipeEnds[0]);
  else if (!early)
    ::kill(child, signal);
  if (early && result.exitCode >= 0) {
    // Ended before it was ready: the exit status tells the test so.
    StopFifoWriters(writers, result);
    result.out = Slurp(OutPath(result));
    result.err = Slurp(ErrPath(result));
    return result;
  }
  // A run that never got ready is ended (process 1 of a namespace by its parent there, which
  // ends it on SIGALRM).
  if (early) ::kill(child, process == Process::kFirstInNamespace ? SIGALRM : SIGKILL);
  WaitForProgram(child, result);
  StopFifoWriters(writers, result);
  return result;
}

std::string Differences(const Result& result, const Expect& expect) {
  std::string out;
  if (result.exitCode != expect.exitCode) {
    out += "exit status: expected " + std::to_string(expect.exitCode) + ", got " +
           std::to_string(result.exitCode);
    if (result.exitCode > 128) out += " (killed by signal " + std::to_string(result.exitCode - 128) + ")";
    out += "\n";
  }
  if (!Matches(expect.out, result.out))
    out += "standard output (- expected, + actual):\n" + Diff(expect.out, result.out);
  if (!Matches(expect.err, result.err))
    out += "standard error (- expected, + actual):\n" + Diff(expect.err, result.err);
  for (const File& file : expect.files) {
    std::string actual = result.ReadFile(file.path);
    if (actual == file.bytes) continue;
    if (file.bytes == kMissing) {
      out += "file " + file.path + ": should not exist, but holds " + std::to_string(actual.size()) +
             " bytes\n";
    } else if (actual == kMissing) {
      out += "file " + file.path + ": missing\n";
    } else {
      out += "file " + file.path + " (- expected, + actual):\n" + Diff(file.bytes, actual);
      if (Printable(file.bytes) == Printable(actual) || LooksUtf16(file.bytes) != LooksUtf16(actual)) {
        size_t at = 0;
        while (at < file.bytes.size() && at < actual.size() && file.bytes[at] == actual[at]) ++at;
        out += "  (bytes differ first at offset " + std::to_string(at) + ")\n";
      }
    }
  }
  return out;
}

void Check(const Result& result, const Expect& expect) {
  std::string differences = Differences(result, expect);
  bool keep = std::getenv("QUORVEL_KEEP_E2E") != nullptr;
  if (!differences.empty()) {
    ADD_FAILURE() << differences << "(the run's folder is kept: "
                  << fs::path(result.workDir).parent_path().string() << ")";
  } else if (!keep) {
    result.Remove();
  }
}

Result RunForOutput(const std::vector<File>& files, const std::vector<std::string>& args) {
  Result result = Run(files, args);
  if (std::getenv("QUORVEL_KEEP_E2E") == nullptr) result.Remove();
  return result;
}

void RunAndCheck(const std::vector<File>& files, const Expect& expect,
                 const std::vector<std::string>& args) {
  Check(Run(files, args), expect);
}

std::string Repeated(std::string_view text, size_t count) {
  std::string all;
  all.reserve(text.size() * count);
  for (size_t i = 0; i < count; ++i) all += text;
  return all;
}

std::u16string Repeated(std::u16string_view text, size_t count) {
  std::u16string all;
  all.reserve(text.size() * count);
  for (size_t i = 0; i < count; ++i) all += text;
  return all;
}

std::string MissingTables(const std::vector<std::string>& present) {
  static const char* const kTables[] = {"item_pch.txt",  "npc_pch.txt",    "skill_pch.txt",
                                        "quest_pch.txt", "manual_pch.txt", "category_pch.txt"};
  std::string out;
  for (const char* table : kTables) {
    if (std::find(present.begin(), present.end(), table) == present.end())
      out += std::string("Can't find precompiled file[") + table + "]\r\n";
  }
  return out;
}

}  // namespace e2e
