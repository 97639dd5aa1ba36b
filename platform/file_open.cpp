#include "platform/file_open.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/console.h"

namespace platform {
namespace {

// stat on the path as written ("" is the working directory); 0 or the error.
int StatError(const std::string& path, struct stat& info) {
  return ::stat(path.empty() ? "." : path.c_str(), &info) == 0 ? 0 : errno;
}

bool Exists(const std::string& path) {
  struct stat info;
  return StatError(path, info) == 0;
}

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  return true;
}

// The entry of folder whose name equals name without regard to case, or name itself. A folder
// that cannot be read (other than one that is not there) leaves its error in folderError: the
// entry may be there under another case.
std::string MatchEntry(const std::string& folder, const std::string& name, int& folderError) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) {
    int error = errno;
    if (!IsAbsence(error)) folderError = error;
    return name;
  }
  std::string found = name;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (entry == nullptr) {
      if (errno != 0) folderError = errno;
      break;
    }
    if (SameIgnoringCase(entry->d_name, name)) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

// The resolved path, and the error of the last folder on the way that could not be read (0 when
// every one that was needed could be).
struct Resolved {
  std::string path;
  int folderError = 0;
};

Resolved Resolve(std::string_view windowsPath) {
  Resolved result;
  std::string path(windowsPath);
  for (char& c : path)
    if (c == '\\') c = '/';
  if (Exists(path)) {
    result.path = std::move(path);
    return result;
  }

  // Rebuild the path one component at a time, matching each without regard to case.
  std::string& resolved = result.path;
  size_t start = 0;
  if (!path.empty() && path[0] == '/') {
    resolved = "/";
    start = 1;
  }
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string component = path.substr(start, end - start);
    std::string folder = resolved;
    if (!component.empty() && component != "." && component != "..") {
      std::string candidate = folder + component;
      if (!Exists(candidate)) component = MatchEntry(folder, component, result.folderError);
    }
    resolved += component;
    if (end < path.size()) resolved += '/';
    start = end + 1;
  }
  return result;
}

Resolved Resolve(const WideString& windowsPath) {
  std::string narrow;
  AppendUtf8(narrow, windowsPath.data(), windowsPath.size());
  return Resolve(narrow);
}

}  // namespace

bool IsAbsence(int error) { return error == ENOENT || error == ENOTDIR; }

std::string ResolvePath(std::string_view windowsPath) { return Resolve(windowsPath).path; }

std::string ResolvePath(const WideString& windowsPath) { return Resolve(windowsPath).path; }

namespace {

// fopen as Windows has it: a folder is not a file and does not open.
FILE* OpenResolved(const Resolved& resolved, const char* mode) {
  FILE* file = std::fopen(resolved.path.c_str(), mode);
  if (file == nullptr) {
    if (IsAbsence(errno) && resolved.folderError != 0) errno = resolved.folderError;
    return nullptr;
  }
  struct stat info;
  if (::fstat(::fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
    std::fclose(file);
    errno = EISDIR;
    return nullptr;
  }
  return file;
}

}  // namespace

FILE* OpenFile(std::string_view windowsPath, const char* mode) {
  return OpenResolved(Resolve(windowsPath), mode);
}

FILE* OpenFile(const WideString& windowsPath, const char* mode) {
  return OpenResolved(Resolve(windowsPath), mode);
}

bool IsThere(const WideString& windowsPath) {
  Resolved resolved = Resolve(windowsPath);
  struct stat info;
  int error = StatError(resolved.path, info);
  return error == 0 || !IsAbsence(error) || resolved.folderError != 0;
}

bool CanOpenForReading(const WideString& windowsPath) {
  std::string path = ResolvePath(windowsPath);
  struct stat info;
  if (::stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
  // Whether this user may read it, as the open would tell.
  if (S_ISFIFO(info.st_mode)) return ::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) == 0;
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  bool folder = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
  ::close(fd);
  return !folder;
}

bool SameFile(const WideString& windowsPath, const WideString& otherWindowsPath) {
  struct stat one;
  struct stat other;
  return ::stat(ResolvePath(windowsPath).c_str(), &one) == 0 &&
         ::stat(ResolvePath(otherWindowsPath).c_str(), &other) == 0 && one.st_dev == other.st_dev &&
         one.st_ino == other.st_ino;
}

}  // namespace platform
