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

bool Exists(const std::string& path) {
  struct stat info;
  return ::stat(path.empty() ? "." : path.c_str(), &info) == 0;
}

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  return true;
}

// The entry of folder whose name equals name without regard to case, or name itself.
std::string MatchEntry(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return name;
  std::string found = name;
  while (const dirent* entry = ::readdir(dir)) {
    if (SameIgnoringCase(entry->d_name, name)) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace

std::string ResolvePath(std::string_view windowsPath) {
  std::string path(windowsPath);
  for (char& c : path)
    if (c == '\\') c = '/';
  if (Exists(path)) return path;

  // Rebuild the path one component at a time, matching each without regard to case.
  std::string resolved;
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
      if (!Exists(candidate)) component = MatchEntry(folder, component);
    }
    resolved += component;
    if (end < path.size()) resolved += '/';
    start = end + 1;
  }
  return resolved;
}

std::string ResolvePath(const WideString& windowsPath) {
  std::string narrow;
  AppendUtf8(narrow, windowsPath.data(), windowsPath.size());
  return ResolvePath(narrow);
}

namespace {

// fopen as Windows has it: a folder is not a file and does not open.
FILE* OpenResolved(const std::string& path, const char* mode) {
  FILE* file = std::fopen(path.c_str(), mode);
  struct stat info;
  if (file != nullptr && ::fstat(::fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
    std::fclose(file);
    errno = EISDIR;
    return nullptr;
  }
  return file;
}

}  // namespace

FILE* OpenFile(std::string_view windowsPath, const char* mode) {
  return OpenResolved(ResolvePath(windowsPath), mode);
}

FILE* OpenFile(const WideString& windowsPath, const char* mode) {
  return OpenResolved(ResolvePath(windowsPath), mode);
}

bool CanOpenForReading(const WideString& windowsPath) {
  int fd = ::open(ResolvePath(windowsPath).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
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
