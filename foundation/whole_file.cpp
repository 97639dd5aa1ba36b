/*
 * Reads a whole regular file into one heap block sized from stat, after resolving the wide path to
 * a narrow one.
 */
#include "foundation/whole_file.h"

#include <sys/stat.h>

#include <cstdio>
#include <new>

#include "platform/file_open.h"

std::unique_ptr<uint8_t[]> LoadWholeFile(const WideString& path, size_t& size) {
  std::string resolved = platform::ResolvePath(path);
  FILE* file = std::fopen(resolved.c_str(), "rb");
  if (file == nullptr) return nullptr;
  struct stat info;
  if (::stat(resolved.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    std::fclose(file);
    return nullptr;
  }
  size_t fileSize = static_cast<size_t>(info.st_size);
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[fileSize + 80]);
  if (!block) {
    std::fclose(file);
    return nullptr;
  }
  // An empty file skips fread and succeeds with size 0; a short read returns null and leaves the
  // caller's size untouched.
  size_t read = fileSize == 0 ? 0 : std::fread(block.get(), 1, fileSize, file);
  std::fclose(file);
  if (read != fileSize) return nullptr;
  size = fileSize;
  return block;
}
