#include "checkers/frame/char_source.h"

#include "foundation/whole_file.h"
#include "platform/file_open.h"

bool CMemorySource::LoadScript(const WideString& scriptName) {
  WideString path = u"..\\Script\\" + scriptName;
  if (FILE* probe = platform::OpenFile(path, "rb")) {
    std::fclose(probe);
  } else {
    path = scriptName;
  }
  return LoadPath(path);
}

bool CMemorySource::LoadPath(const WideString& path) {
  size_t size = 0;
  fileBuffer = LoadWholeFile(path, size);
  fileSize = size;
  filePos = 0;
  return fileBuffer != nullptr;
}
