#include "merged_output.h"

#include <bit>

#include "platform/file_open.h"

static_assert(std::endian::native == std::endian::little,
              "the output is written low byte first straight from memory");

bool CMergedOutput::Open() {
  file_ = platform::OpenFile(fileName_, "wb");
  if (file_ == nullptr) return false;
  // The output runs to several times the script's size: large writes keep the calls few.
  std::setvbuf(file_, nullptr, _IOFBF, 1 << 20);
  static const unsigned char kByteOrderMark[] = {0xFF, 0xFE};
  failed_ = std::fwrite(kByteOrderMark, 1, 2, file_) != 2;
  return true;
}

void CMergedOutput::Flush() {
  if (file_ != nullptr && !pending_.empty() &&
      std::fwrite(pending_.data(), sizeof(char16_t), pending_.size(), file_) != pending_.size())
    failed_ = true;
  pending_ = {};
}

void CMergedOutput::Write(std::u16string_view text) {
  Flush();
  if (file_ != nullptr && !text.empty() &&
      std::fwrite(text.data(), sizeof(char16_t), text.size(), file_) != text.size())
    failed_ = true;
}

bool CMergedOutput::Close() {
  if (file_ == nullptr) return false;
  Flush();
  bool ok = !failed_ && std::ferror(file_) == 0;
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  return ok;
}
