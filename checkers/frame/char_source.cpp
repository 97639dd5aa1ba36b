/*
 * Chooses the file a memory source reads and maps it, so that reading starts again at its first
 * byte.
 */
#include "checkers/frame/char_source.h"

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
  filePos = 0;
  // When the mapping fails, the source is left empty, so NextChar answers -1 from its first call.
  if (!mapping_.Open(path)) {
    fileBuffer = nullptr;
    fileSize = 0;
    return false;
  }
  fileBuffer = mapping_.Data();
  fileSize = mapping_.Size();
  return true;
}
