#include "foundation/table_writer.h"

#include <bit>
#include <cstdarg>
#include <cstdint>

#include "foundation/block_writer.h"
#include "platform/wide_format.h"

static_assert(std::endian::native == std::endian::little,
              "table files are written low byte first straight from memory");

namespace {

constexpr size_t kFlushUnits = 1 << 15;

}  // namespace

CUtf16LineWriter::CUtf16LineWriter(const char* fileName, Writing writing)
    : fileName_(fileName), writing_(writing) {}

CUtf16LineWriter::~CUtf16LineWriter() {
  // A table left open by an early end keeps every line written to it; one left open as an
  // exception unwinds the stack is discarded by output_ (the run did not write it to its end).
  if (file_ != nullptr && !output_.Unwinding()) Close();
}

bool CUtf16LineWriter::Open() {
  file_ = output_.Open(fileName_);
  if (file_ == nullptr) return false;
  if (writing_ == Writing::kOnThread) blocks_ = std::make_unique<CBlockWriter>(file_);
  pending_.reserve(kFlushUnits + 256);
  pending_.push_back(u'\xFEFF');
  return true;
}

void CUtf16LineWriter::Write(const char16_t* text) {
  size_t length = 0;
  while (text[length] != u'\0') ++length;
  Append({text, length});
}

void CUtf16LineWriter::WriteFormatted(const char16_t* format, ...) {
  thread_local WideString line;
  line.clear();
  va_list args;
  va_start(args, format);
  platform::AppendFormatV(line, format, args);
  va_end(args);
  Write(line.c_str());
}

void CUtf16LineWriter::WriteNameLine(std::u16string_view name, int number,
                                     std::u16string_view separator) {
  if (file_ == nullptr) return;
  pending_.push_back(u'[');
  pending_.append(CutAtNul(name));
  pending_.push_back(u']');
  pending_.append(separator);
  AppendNumber(number);
  pending_.append(u"\r\n");
  if (pending_.size() >= kFlushUnits) Flush();
}

void CUtf16LineWriter::WritePairLine(int first, int second) {
  if (file_ == nullptr) return;
  AppendNumber(first);
  pending_.append(u"\t=\t");
  AppendNumber(second);
  pending_.append(u"\r\n");
  if (pending_.size() >= kFlushUnits) Flush();
}

void CUtf16LineWriter::Append(std::u16string_view units) {
  if (file_ == nullptr) return;
  if (blocks_ != nullptr) {
    // The block writer gathers the units itself: they are copied once, into its block.
    Flush();
    blocks_->Append(units.data(), units.size() * sizeof(char16_t));
    return;
  }
  if (units.size() >= kFlushUnits) {
    // A large text goes to the file as it is, after what was gathered before it.
    Flush();
    WriteOut(units.data(), units.size());
    return;
  }
  pending_.append(units);
  if (pending_.size() >= kFlushUnits) Flush();
}

void CUtf16LineWriter::WriteNumber(int number) {
  char16_t digits[kNumberUnits];
  Append(FormatNumber(number, digits));
}

std::u16string_view CUtf16LineWriter::FormatNumber(int number, char16_t (&digits)[kNumberUnits]) {
  char16_t* end = digits + kNumberUnits;
  char16_t* p = end;
  // The magnitude in unsigned arithmetic, so the most negative int prints too.
  uint32_t magnitude = number < 0 ? 0u - static_cast<uint32_t>(number) : static_cast<uint32_t>(number);
  do {
    *--p = static_cast<char16_t>(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (number < 0) *--p = u'-';
  return {p, static_cast<size_t>(end - p)};
}

void CUtf16LineWriter::AppendNumber(int number) {
  char16_t digits[kNumberUnits];
  pending_.append(FormatNumber(number, digits));
}

void CUtf16LineWriter::Flush() {
  if (file_ == nullptr || pending_.empty()) return;
  WriteOut(pending_.data(), pending_.size());
  pending_.clear();
}

void CUtf16LineWriter::WriteOut(const char16_t* units, size_t count) {
  if (blocks_ != nullptr) {
    blocks_->Append(units, count * sizeof(char16_t));
    return;
  }
  if (std::fwrite(units, sizeof(char16_t), count, file_) != count) failed_ = true;
}

bool CUtf16LineWriter::Close() {
  if (file_ == nullptr) return false;
  Flush();
  if (blocks_ != nullptr) {
    if (!blocks_->Finish()) failed_ = true;
    blocks_.reset();
  }
  // A table whose writes failed is not moved into place: the earlier one stays whole.
  bool ok = output_.Commit(!failed_);
  file_ = nullptr;
  return ok;
}
