#pragma once
// A read-only view of a whole file, mapped into memory (the stand-in for a Windows file
// mapping). The view lives as long as the object.
#include <cstddef>
#include <cstdint>

#include "platform/wide_string.h"

namespace platform {

class CMappedFile {
 public:
  CMappedFile() = default;
  ~CMappedFile();
  CMappedFile(const CMappedFile&) = delete;
  CMappedFile& operator=(const CMappedFile&) = delete;

  // Maps the regular file at the Windows-style path; false when it cannot be opened, its size
  // taken or it be mapped. An empty file maps to no bytes.
  bool Open(const WideString& windowsPath);

  const uint8_t* Data() const { return data_; }
  size_t Size() const { return size_; }

 private:
  void Close();

  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  void* mapping_ = nullptr;
};


}  // namespace platform
