#pragma once
// A UTF-16 table file written line by line: created (or emptied) with the byte-order mark
// FF FE, then each line's units, low byte first, exactly as formatted.
#include <cstdio>
#include <string_view>

#include "platform/wide_string.h"

class CUtf16LineWriter {
 public:
  explicit CUtf16LineWriter(const char* fileName) : fileName_(fileName) {}
  CUtf16LineWriter(const CUtf16LineWriter&) = delete;
  CUtf16LineWriter& operator=(const CUtf16LineWriter&) = delete;

  // Creates or truncates the file and writes FF FE; false when it cannot be created.
  bool Open();
  bool IsOpen() const { return file_ != nullptr; }

  // Writes the units of the text up to its first NUL. Nothing is written when the file is not
  // open.
  void Write(const char16_t* text);
  // Writes every unit of the text, NUL units included (a copy of script text).
  void Write(std::u16string_view text);
  // Formats the line (wide printf conversions) and writes it.
  void WriteFormatted(const char16_t* format, ...);

  // Closes the file; false when any write or the close failed.
  bool Close();

  const char* FileName() const { return fileName_; }

 private:
  const char* fileName_;
  FILE* file_ = nullptr;
  bool failed_ = false;
};
