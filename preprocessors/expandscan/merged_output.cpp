#include "merged_output.h"

#include <bit>

static_assert(std::endian::native == std::endian::little,
              "the output is written low byte first straight from memory");

CMergedOutput::~CMergedOutput() {
  // Left open as an exception unwinds the stack, the file is discarded by output_.
  if (file_ != nullptr && !output_.Unwinding()) Close();
}

bool CMergedOutput::Open() {
  file_ = output_.Open(fileName_);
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
  bool written = writer_->Finish();
  writer_.reset();
  // Output whose writes failed is not moved into place: the earlier file stays whole.
  bool ok = output_.Commit(written);
  file_ = nullptr;
  return ok;
}
