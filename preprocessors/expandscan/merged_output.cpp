#include "merged_output.h"

#include <bit>
#include <filesystem>
#include <system_error>

#include "platform/file_open.h"

static_assert(std::endian::native == std::endian::little,
              "the output is written low byte first straight from memory");

CMergedOutput::~CMergedOutput() {
  if (file_ != nullptr) Close();
}

bool CMergedOutput::Open() {
  path_ = platform::ResolvePath(std::string_view(fileName_));
  // A file that is there is written over in place and cut to the new length when the run ends:
  // emptying it first would make the system drop its pages only to take them again for the new
  // text, which costs more than the writes themselves when the output is hundreds of megabytes,
  // as it is on every run after the first. (A run killed before its end leaves the earlier
  // text after the new, where emptying first would leave the new text alone; either way the
  // file is incomplete.) A file that cannot be opened so is created (or emptied) as usual.
  file_ = platform::OpenFile(path_, "r+b");
  rewritten_ = file_ != nullptr;
  if (file_ == nullptr) file_ = platform::OpenFile(path_, "wb");
  if (file_ == nullptr) return false;
  writer_ = std::make_unique<CBlockWriter>(file_);
  static const unsigned char kByteOrderMark[] = {0xFF, 0xFE};
  writer_->Append(kByteOrderMark, sizeof kByteOrderMark);
  return true;
}

void CMergedOutput::Flush() {
  if (writer_ != nullptr && !pending_.empty())
    writer_->Append(pending_.data(), pending_.size() * sizeof(char16_t));
  pending_ = {};
}

void CMergedOutput::Write(std::u16string_view text) {
  Flush();
  if (writer_ != nullptr && !text.empty())
    writer_->Append(text.data(), text.size() * sizeof(char16_t));
}

bool CMergedOutput::Close() {
  if (file_ == nullptr) return false;
  Flush();
  bool ok = writer_->Finish();
  // What an earlier, longer output left after the new end goes. Only a regular file has a
  // length to cut; a device or a pipe just took the writes.
  if (rewritten_) {
    std::error_code error;
    if (std::filesystem::is_regular_file(path_, error)) {
      std::filesystem::resize_file(path_, writer_->BytesWritten(), error);
      if (error) ok = false;
    }
  }
  writer_.reset();
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  return ok;
}
