#include "platform/replaced_file.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>

#include "platform/file_open.h"

namespace platform {
namespace {

// The temporaries a fatal signal removes. The handler may interrupt any thread at any point, so
// each path is kept in storage of its own that outlives the writer, and an entry counts only
// while its flag is set (set after the path is in place, cleared before the entry is reused).
constexpr int kTemporarySlots = 16;
char g_temporaryPaths[kTemporarySlots][PATH_MAX];
std::atomic<bool> g_temporaryUsed[kTemporarySlots];     // read by the handler
std::atomic<bool> g_temporaryClaimed[kTemporarySlots];  // taken by a writer
static_assert(std::atomic<bool>::is_always_lock_free, "read by a signal handler");

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// Only async-signal-safe calls: unlink, sigaction, raise.
void RemoveTemporariesAndEnd(int signal) {
  for (int i = 0; i < kTemporarySlots; ++i)
    if (g_temporaryUsed[i].load()) ::unlink(g_temporaryPaths[i]);
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  ::sigaction(signal, &standard, nullptr);
  // Delivered as the handler returns (the signal is blocked until then): the process ends by
  // the signal, with the status it would have had without the handler.
  ::raise(signal);
}

void InstallHandlers() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    struct sigaction handler {};
    handler.sa_handler = RemoveTemporariesAndEnd;
    sigemptyset(&handler.sa_mask);
    for (int signal : kFatalSignals) sigaddset(&handler.sa_mask, signal);
    for (int signal : kFatalSignals) {
      struct sigaction current {};
      if (::sigaction(signal, nullptr, &current) != 0) continue;
      // Ignored (nohup, a job started in the background) or taken by someone else: left so.
      if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) continue;
      ::sigaction(signal, &handler, nullptr);
    }
  });
}

// An entry for the path, or -1 when none is free or the path is too long (the file is still
// replaced whole; a signal just leaves its temporary behind).
int RememberTemporary(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  InstallHandlers();
  for (int i = 0; i < kTemporarySlots; ++i) {
    bool expected = false;
    if (!g_temporaryClaimed[i].compare_exchange_strong(expected, true)) continue;
    std::memcpy(g_temporaryPaths[i], path.c_str(), path.size() + 1);
    g_temporaryUsed[i].store(true);
    return i;
  }
  return -1;
}

void ForgetTemporary(int slot) {
  g_temporaryUsed[slot].store(false);
  g_temporaryClaimed[slot].store(false);
}

// The path a symbolic link at path leads to, followed to its end: a table that is a link is
// written where the link points, and the temporary goes beside that file.
std::string FollowLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
    std::string link(static_cast<size_t>(info.st_size > 0 ? info.st_size : PATH_MAX), '\0');
    ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
    if (length < 0 || static_cast<size_t>(length) > link.size()) break;
    link.resize(static_cast<size_t>(length));
    if (link.empty()) break;
    if (link[0] != '/') {
      size_t slash = path.rfind('/');
      link.insert(0, slash == std::string::npos ? std::string() : path.substr(0, slash + 1));
    }
    path = std::move(link);
  }
  return path;
}

std::atomic<unsigned> g_temporaryCount{0};

}  // namespace

CReplacedFile::~CReplacedFile() {
  if (file_ != nullptr) Commit();
}

FILE* CReplacedFile::Open(std::string_view windowsPath) {
  if (file_ != nullptr) Discard();
  target_ = FollowLinks(ResolvePath(windowsPath));
  struct stat info;
  bool exists = ::stat(target_.c_str(), &info) == 0;
  if (!exists && errno != ENOENT) return nullptr;
  if (exists && S_ISDIR(info.st_mode)) {
    errno = EISDIR;
    return nullptr;
  }
  // A file there that may not be written is reported as it was when tables were written in
  // place, though the temporary alone would not need it.
  if (exists && ::access(target_.c_str(), W_OK) != 0) return nullptr;

  if (!exists || S_ISREG(info.st_mode)) {
    // The process id keeps runs apart; the count, the files of one run.
    temporary_ = target_ + "." + std::to_string(::getpid()) + "." +
                 std::to_string(g_temporaryCount.fetch_add(1)) + ".tmp";
    slot_ = RememberTemporary(temporary_);
    int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
    int fd = ::open(temporary_.c_str(), flags, 0666);
    if (fd < 0 && errno == EEXIST) {
      // Left by a run killed outright whose process id this one now has.
      ::unlink(temporary_.c_str());
      fd = ::open(temporary_.c_str(), flags, 0666);
    }
    if (fd >= 0) {
      // The new file keeps the permissions of the one it replaces.
      if (exists) ::fchmod(fd, info.st_mode & 07777);
      file_ = ::fdopen(fd, "wb");
      if (file_ != nullptr) return file_;
      int error = errno;
      ::close(fd);
      ::unlink(temporary_.c_str());
      errno = error;
    }
    int error = errno;
    Forget();
    // Only a folder that refuses new files leaves the file to be written in place; on any other
    // failure (a full disk) emptying the earlier file would only lose it.
    if (!exists || (error != EACCES && error != EPERM)) {
      errno = error;
      return nullptr;
    }
  }
  // Written in place: a device or a pipe, or a file in a folder that takes no new files.
  file_ = std::fopen(target_.c_str(), "wb");
  return file_;
}

bool CReplacedFile::Commit(bool written) {
  if (file_ == nullptr) return false;
  bool ok = written && std::fflush(file_) == 0 && std::ferror(file_) == 0;
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  if (temporary_.empty()) return ok;
  if (ok && ::rename(temporary_.c_str(), target_.c_str()) != 0) ok = false;
  if (!ok) ::unlink(temporary_.c_str());
  Forget();
  return ok;
}

void CReplacedFile::Discard() {
  if (file_ == nullptr) return;
  std::fclose(file_);
  file_ = nullptr;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  Forget();
}

void CReplacedFile::Forget() {
  if (slot_ >= 0) ForgetTemporary(slot_);
  slot_ = -1;
  temporary_.clear();
}

}  // namespace platform
