#pragma once
// ai_mmerged.txt: the byte-order mark FF FE, then the script's text and the expansions, each
// unit low byte first. Most of the output is the script itself, so stretches of the script that
// follow one another in its copy are passed on in one piece; everything goes to the file in
// large blocks written on a thread of their own (see CBlockWriter). The file is replaced whole
// when it is closed (see platform::CReplacedFile): a run that is killed leaves the earlier one.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/block_writer.h"
#include "platform/replaced_file.h"

class CMergedOutput {
 public:
  explicit CMergedOutput(const char* fileName) : fileName_(fileName) {}
  ~CMergedOutput();
  CMergedOutput(const CMergedOutput&) = delete;
  CMergedOutput& operator=(const CMergedOutput&) = delete;

  // Starts the new file with FF FE; false when it cannot be created. When the run ends the file
  // holds exactly what was written.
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

  // Writes what is still held, closes the file and puts it in place of the earlier one; false
  // when it was not open, or a write, the close or the move failed (the earlier file then stays).
  bool Close();

  const char* FileName() const { return fileName_; }

 private:
  void Flush();

  const char* fileName_;
  platform::CReplacedFile output_;
  FILE* file_ = nullptr;  // output_'s stream while it is open
  std::unique_ptr<CBlockWriter> writer_;
  std::u16string_view pending_;  // script text written but not yet passed to the writer
};
