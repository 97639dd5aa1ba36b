/*
 * Helpers for mains: they widen a source file name for a start-up message, load the name tables
 * from the working directory, open a script for untranslated reading, and close tables.
 */
#include "checkers/frame/driver.h"

#include "platform/console.h"
#include "platform/file_open.h"

void PrintStartupFailure(const char* sourceFile, int line, const char16_t* format) {
  WideString file;
  for (const char* p = sourceFile; *p != '\0'; ++p) file.push_back(static_cast<unsigned char>(*p));
  platform::PrintWide(platform::Stream::kOut, format, file.c_str(), line);
}

void LoadNameTables(TableNumbers numbers) {
  g_precompiledHeader.Load(u".\\", platform::Stream::kOut, numbers);
}

FILE* OpenScript(const char* fileName) { return platform::OpenFile(fileName, "rb"); }

bool CloseTables(std::initializer_list<CUtf16LineWriter*> tables) {
  bool ok = true;
  for (CUtf16LineWriter* table : tables) {
    // Later tables are still closed after one fails.
    if (!table->Close()) {
      platform::PrintNarrow(platform::Stream::kOut, "Writing %s failed\n", table->FileName());
      ok = false;
    }
  }
  return ok;
}
