#include "platform/replaced_file.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <exception>
#include <mutex>

#include "platform/file_open.h"

namespace platform {
namespace {

// The temporaries a fatal signal removes. The handler may interrupt any thread at any point, so
// each entry is kept in storage of its own that outlives the writer, and counts only while its
// flag is set (set after the path and the file's identity are in place, cleared before the entry
// is reused).
struct TemporaryEntry {
  char path[PATH_MAX];
  dev_t device;
  ino_t inode;
};
constexpr int kTemporarySlots = 16;
TemporaryEntry g_temporaries[kTemporarySlots];
std::atomic<bool> g_temporaryUsed[kTemporarySlots];     // read by the handler
std::atomic<bool> g_temporaryClaimed[kTemporarySlots];  // taken by a writer
static_assert(std::atomic<bool>::is_always_lock_free, "read by a signal handler");

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// Whether the name leads to the file of that device and inode (the name itself: a link put in
// its place is another file). Async-signal-safe.
bool NamesFile(const char* path, dev_t device, ino_t inode) {
  struct stat info;
  return ::lstat(path, &info) == 0 && info.st_dev == device && info.st_ino == inode;
}

// Only async-signal-safe calls: lstat, unlink, sigaction, raise, pthread_sigmask, _exit.
void RemoveTemporariesAndEnd(int signal) {
  RemoveTemporaries();
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  ::sigaction(signal, &standard, nullptr);
  // The signal again, now with its default action: it waits while the handler blocks it and is
  // delivered as it is unblocked here, so the process ends by it, with the status it would have
  // had without the handler.
  ::raise(signal);
  sigset_t unblocked;
  sigemptyset(&unblocked);
  sigaddset(&unblocked, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &unblocked, nullptr);
  // Still here: the default action is to ignore the signal (process 1 of a PID namespace). The
  // run ends all the same, with the status a shell reports for a process the signal ended.
  ::_exit(128 + signal);
}

// An entry for the temporary, or -1 when none is free or the path is too long (the file is
// still replaced whole; a signal just leaves its temporary behind).
int RememberTemporary(const std::string& path, dev_t device, ino_t inode) {
  if (path.size() >= PATH_MAX) return -1;
  InstallFatalSignalHandlers();
  for (int i = 0; i < kTemporarySlots; ++i) {
    bool expected = false;
    if (!g_temporaryClaimed[i].compare_exchange_strong(expected, true)) continue;
    std::memcpy(g_temporaries[i].path, path.c_str(), path.size() + 1);
    g_temporaries[i].device = device;
    g_temporaries[i].inode = inode;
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

// Eight letters a to z from the system's random source: getrandom, or /dev/urandom where that
// call is refused, or, where neither gives anything, the clock and a count. Two runs that share a
// process id (in two PID namespaces) then pick the same name about once in 2 * 10^11 times, and
// even then the exclusive creation only passes the name over.
std::string RandomLetters() {
  unsigned char bytes[8];
  bool random = ::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof bytes);
  if (!random) {
    int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      random = ::read(fd, bytes, sizeof bytes) == static_cast<ssize_t>(sizeof bytes);
      ::close(fd);
    }
  }
  if (!random) {
    static std::atomic<uint64_t> count{0};
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    uint64_t mixed = static_cast<uint64_t>(now.tv_nsec) ^ static_cast<uint64_t>(now.tv_sec) << 30 ^
                     count.fetch_add(1) * 0x9E3779B97F4A7C15u;
    for (unsigned char& byte : bytes) {
      mixed = (mixed ^ mixed >> 31) * 0xBF58476D1CE4E5B9u;
      byte = static_cast<unsigned char>(mixed >> 56);
    }
  }
  std::string letters;
  for (unsigned char byte : bytes) letters.push_back(static_cast<char>('a' + byte % 26));
  return letters;
}

// The new file takes the earlier one's owner and group where the process may give them (a run
// as root replacing the world owner's table), then its mode: in this order, because a change of
// owner clears the set-user-id and set-group-id bits. Where the owner may not be given away (only
// root may), the group alone, as `sed -i` does; where that is refused too, the file stays the
// process's own.
void KeepOwnerAndMode(int fd, const struct stat& earlier, const struct stat& created) {
  if ((earlier.st_uid != created.st_uid || earlier.st_gid != created.st_gid) &&
      ::fchown(fd, earlier.st_uid, earlier.st_gid) != 0 && earlier.st_gid != created.st_gid)
    ::fchown(fd, static_cast<uid_t>(-1), earlier.st_gid);
  ::fchmod(fd, earlier.st_mode & 07777);
}

}  // namespace

void InstallFatalSignalHandlers() {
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

void RemoveTemporaries() {
  for (int i = 0; i < kTemporarySlots; ++i) {
    if (!g_temporaryUsed[i].load()) continue;
    const TemporaryEntry& entry = g_temporaries[i];
    if (NamesFile(entry.path, entry.device, entry.inode)) ::unlink(entry.path);
  }
}

CReplacedFile::~CReplacedFile() {
  if (file_ == nullptr) return;
  if (Unwinding())
    Discard();
  else
    Commit();
}

bool CReplacedFile::Unwinding() const { return std::uncaught_exceptions() > exceptionsAtOpen_; }

FILE* CReplacedFile::Open(std::string_view windowsPath) {
  if (file_ != nullptr) Discard();
  exceptionsAtOpen_ = std::uncaught_exceptions();
  target_ = FollowLinks(ResolvePath(windowsPath));
  struct stat info;
  bool exists = ::stat(target_.c_str(), &info) == 0;
  if (!exists && errno != ENOENT) return nullptr;
  if (exists && S_ISDIR(info.st_mode)) {
    errno = EISDIR;
    return nullptr;
  }
  // A file there that may not be written is refused, as writing it in place would be, though the
  // temporary alone would not need it.
  if (exists && ::access(target_.c_str(), W_OK) != 0) return nullptr;

  if (!exists || S_ISREG(info.st_mode)) {
    // The process id tells whose temporary it is; the letters keep it apart from every other
    // file, a temporary of a run with the same process id in another PID namespace included.
    std::string prefix = target_ + "." + std::to_string(::getpid()) + ".";
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
      temporary_ = prefix + RandomLetters() + ".tmp";
      fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      // A name some file has (a link too) is passed over, and that file left as it is.
      if (fd < 0 && errno != EEXIST) break;
    }
    struct stat created;
    if (fd >= 0 && ::fstat(fd, &created) != 0) {
      ::close(fd);
      fd = -1;
    }
    if (fd >= 0) {
      device_ = created.st_dev;
      inode_ = created.st_ino;
      slot_ = RememberTemporary(temporary_, device_, inode_);
      if (exists) KeepOwnerAndMode(fd, info, created);
      file_ = ::fdopen(fd, "wb");
      if (file_ != nullptr) return file_;
      int error = errno;
      ::close(fd);
      if (TemporaryIsOurs()) ::unlink(temporary_.c_str());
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
  // A name that no longer leads to the file written is another process's file now: it is not
  // moved into place, nor removed, and the table counts as not written.
  if (ok && TemporaryIsOurs() && ::rename(temporary_.c_str(), target_.c_str()) == 0) {
    Forget();
    return true;
  }
  if (TemporaryIsOurs()) ::unlink(temporary_.c_str());
  Forget();
  return false;
}

void CReplacedFile::Discard() {
  if (file_ == nullptr) return;
  std::fclose(file_);
  file_ = nullptr;
  if (!temporary_.empty() && TemporaryIsOurs()) ::unlink(temporary_.c_str());
  Forget();
}

bool CReplacedFile::TemporaryIsOurs() const { return NamesFile(temporary_.c_str(), device_, inode_); }

void CReplacedFile::Forget() {
  if (slot_ >= 0) ForgetTemporary(slot_);
  slot_ = -1;
  temporary_.clear();
}

}  // namespace platform
