#pragma once
// A UTF-16 table file written line by line: the byte-order mark FF FE, then each line's units,
// low byte first, exactly as given. Name-table lines, the pairs of the secondary tables and plain
// texts each have an appender of their own, so no line goes through the general formatter. The
// file is replaced whole when it is closed (see platform::CReplacedFile): until then the table
// of the run before stays as it was, and a run that is killed leaves it so.
#include <cstdio>
#include <memory>
#include <string_view>

#include "platform/replaced_file.h"
#include "platform/wide_string.h"

class CBlockWriter;

class CUtf16LineWriter {
 public:
  // How the gathered lines reach the file: by the caller's own writes, or, for a large output
  // such as a merged AI script, in large blocks on a thread of their own (CBlockWriter).
  enum class Writing { kInline, kOnThread };

  explicit CUtf16LineWriter(const char* fileName, Writing writing = Writing::kInline);
  ~CUtf16LineWriter();
  CUtf16LineWriter(const CUtf16LineWriter&) = delete;
  CUtf16LineWriter& operator=(const CUtf16LineWriter&) = delete;

  // Starts the new file with FF FE; false when it cannot be created (a folder in its place, a
  // file there that may not be written).
  bool Open();
  bool IsOpen() const { return file_ != nullptr; }

  // Writes the units of the text up to its first NUL. Nothing is written when the file is not
  // open.
  void Write(const char16_t* text);
  void Write(std::u16string_view text) { Append(CutAtNul(text)); }
  // Writes every unit of the text, NUL units included: a copy of script text.
  void WriteUnits(std::u16string_view units) { Append(units); }
  // Writes the number as "%d" prints it.
  void WriteNumber(int number);
  // Formats the line (wide printf conversions) and writes it.
  void WriteFormatted(const char16_t* format, ...);

  // A name-table line, "[name]<separator>number\r\n": the name up to its first NUL unit, as
  // "%s" formats it. The name tables separate with "\t=\t", the quest table with "\t".
  void WriteNameLine(std::u16string_view name, int number, std::u16string_view separator = u"\t=\t");
  // A secondary-table line, "first\t=\tsecond\r\n".
  void WritePairLine(int first, int second);

  // Flushes and closes the file and puts it in place of the earlier one; false when any write,
  // the close or the move failed (the earlier file then stays), or the file was never opened.
  bool Close();

  const char* FileName() const { return fileName_; }

 private:
  static std::u16string_view CutAtNul(std::u16string_view text) {
    return text.substr(0, text.find(u'\0'));
  }
  void Append(std::u16string_view units);
  // "%d" of the number, at the end of digits.
  static constexpr size_t kNumberUnits = 12;
  static std::u16string_view FormatNumber(int number, char16_t (&digits)[kNumberUnits]);
  void AppendNumber(int number);
  void Flush();

  // Passes units on to the file, or to the block writer.
  void WriteOut(const char16_t* units, size_t count);

  const char* fileName_;
  Writing writing_;
  platform::CReplacedFile output_;
  FILE* file_ = nullptr;  // output_'s stream while it is open
  std::unique_ptr<CBlockWriter> blocks_;  // kOnThread: writes for the file
  bool failed_ = false;
  // Lines gather here and go to the file in large writes.
  WideString pending_;
};
