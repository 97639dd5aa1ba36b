#pragma once
// ai_mmerged.txt: created (or emptied) with the byte-order mark FF FE, then the script's text
// and the expansions, each unit low byte first. Most of the output is the script itself, so
// stretches of the script that follow one another in its copy are written in one piece.
#include <cstdio>
#include <string_view>

class CMergedOutput {
 public:
  explicit CMergedOutput(const char* fileName) : fileName_(fileName) {}
  CMergedOutput(const CMergedOutput&) = delete;
  CMergedOutput& operator=(const CMergedOutput&) = delete;

  // Creates or truncates the file and writes FF FE; false when it cannot be created.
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
  // Writes any other text at once.
  void Write(std::u16string_view text);

  // Closes the file; false when it was not open, or a write or the close failed.
  bool Close();

  const char* FileName() const { return fileName_; }

 private:
  void Flush();

  const char* fileName_;
  FILE* file_ = nullptr;
  bool failed_ = false;
  std::u16string_view pending_;  // script text written but not yet passed to the file
};
