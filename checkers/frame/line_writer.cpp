/*
 * Writes table files as raw UTF-16 units: Open writes the byte-order mark, each Write appends
 * units, and Close reports whether every write and the close itself succeeded.
 */
#include "checkers/frame/line_writer.h"

#include <bit>
#include <cstdarg>

#include "platform/file_open.h"
#include "platform/wide_format.h"

static_assert(std::endian::native == std::endian::little,
              "table files are written low byte first straight from memory");

bool CUtf16LineWriter::Open() {
  file_ = platform::OpenFile(fileName_, "wb");
  if (file_ == nullptr) return false;
  static const unsigned char kByteOrderMark[] = {0xFF, 0xFE};
  // A failed mark write does not fail Open; it is remembered and shows at Close.
  failed_ = std::fwrite(kByteOrderMark, 1, 2, file_) != 2;
  return true;
}

void CUtf16LineWriter::Write(const char16_t* text) {
  if (file_ == nullptr) return;
  size_t length = 0;
  while (text[length] != u'\0') ++length;
  if (std::fwrite(text, sizeof(char16_t), length, file_) != length) failed_ = true;
}

void CUtf16LineWriter::Write(std::u16string_view text) {
  if (file_ == nullptr) return;
  if (std::fwrite(text.data(), sizeof(char16_t), text.size(), file_) != text.size()) failed_ = true;
}

void CUtf16LineWriter::WriteFormatted(const char16_t* format, ...) {
  // One buffer per thread is reused for every formatted line.
  thread_local WideString line;
  line.clear();
  va_list args;
  va_start(args, format);
  platform::AppendFormatV(line, format, args);
  va_end(args);
  Write(line.c_str());
}

bool CUtf16LineWriter::Close() {
  if (file_ == nullptr) return false;
  bool ok = !failed_ && std::ferror(file_) == 0;
  // fclose runs even after a failed write, and file_ is cleared, so a second Close answers false.
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  return ok;
}
