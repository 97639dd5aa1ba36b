#pragma once
// ai_mmerged.txt: the byte-order mark FF FE, then the script's text and the expansions, each
// unit low byte first. Most of the output is the script itself, so stretches of the script that
// follow one another in its copy are passed on in one piece; everything goes to the file in
// large blocks written on a thread of their own (see CBlockWriter).
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/block_writer.h"

class CMergedOutput {
 public:
  explicit CMergedOutput(const char* fileName) : fileName_(fileName) {}
  ~CMergedOutput();
  CMergedOutput(const CMergedOutput&) = delete;
  CMergedOutput& operator=(const CMergedOutput&) = delete;

  // Opens the file for writing and writes FF FE; false when it cannot be opened. Whatever it
  // held before is replaced: when the run ends it holds exactly what was written.
  bool Open();

  // Writes units of the script's copy; the view must hold until the next Write or Close. Every
  // unit is written, NUL units included.
  void WriteScript(std::u16string_view text) {
    if (text.data() == pending_.data() + pending_.size()) {
      pending_ = std::u16string_view(pending_.data(), pending_.size() + text.size());
    } else {
      Flush();
      pending_ = text;
    }
  }
  // Writes any other text.
  void Write(std::u16string_view text);

  // Writes what is still held and closes the file; false when it was not open, or a write, the
  // cut to the written length or the close failed.
  bool Close();

  const char* FileName() const { return fileName_; }

 private:
  void Flush();

  const char* fileName_;
  std::string path_;  // the file's path as opened
  FILE* file_ = nullptr;
  bool rewritten_ = false;  // opened on a file that was there, without emptying it
  std::unique_ptr<CBlockWriter> writer_;
  std::u16string_view pending_;  // script text written but not yet passed to the writer
};
