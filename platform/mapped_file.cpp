/*
 * Maps a whole regular file read-only through its resolved Windows-style path. Open releases any
 * earlier view first, and Close or the destructor unmaps it, so Data stays valid only until the
 * next Open or destruction.
 */
#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_open.h"

namespace platform {

CMappedFile::~CMappedFile() { Close(); }

void CMappedFile::Close() {
  if (mapping_ != nullptr) ::munmap(mapping_, size_);
  mapping_ = nullptr;
  data_ = nullptr;
  size_ = 0;
}

bool CMappedFile::Open(const WideString& windowsPath) {
  Close();
  std::string path = ResolvePath(windowsPath);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  size_t size = static_cast<size_t>(info.st_size);
  // mmap refuses a length of zero, so an empty file gets a pointer to a static byte with size 0
  // and no mapping_, which Close then skips.
  if (size == 0) {
    ::close(fd);
    static const uint8_t kNothing = 0;
    data_ = &kNothing;
    return true;
  }
  // The pages are mapped in at once: the whole file is read anyway.
  void* mapping = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  ::close(fd);
  if (mapping == MAP_FAILED) return false;
  mapping_ = mapping;
  data_ = static_cast<const uint8_t*>(mapping);
  size_ = size;
  return true;
}

void AdviseHugePages(void* block, size_t bytes) {
  constexpr uintptr_t kPage = 4096;
  // Rounds the start up and the end down to whole 4096-byte pages: for block 0x1010 and 0x3000
  // bytes, start is 0x2000 and end 0x4000.
  uintptr_t start = (reinterpret_cast<uintptr_t>(block) + kPage - 1) & ~(kPage - 1);
  uintptr_t end = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(kPage - 1);
  if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

}  // namespace platform
