#include "foundation/name_table.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>

#include "foundation/read_blocks.h"
#include "foundation/text_utils.h"
#include "platform/file_open.h"
#include "platform/wide_format.h"

CPrecompiledHeader g_precompiledHeader;

namespace {

const char16_t* const kTableFiles[] = {u"item_pch.txt",  u"npc_pch.txt",    u"skill_pch.txt",
                                       u"quest_pch.txt", u"manual_pch.txt", u"category_pch.txt"};

// A file name as the writers spell it (ASCII) against a table's name.
bool SameName(std::string_view narrow, std::u16string_view wide) {
  return std::ranges::equal(narrow, wide, [](char a, char16_t b) { return static_cast<unsigned char>(a) == b; });
}

bool IsDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }

// The leading decimal integer of the text (an optional "-", then digits), clamped to 32 bits.
int LeadingDecimal(std::u16string_view text) { return WideToLong(text, 10); }

// The units each number reader takes (as function objects, so that they inline).
struct FullNumberUnit {
  bool operator()(char16_t unit) const {
    return IsDigit(unit) || unit == u'-' || unit == u'x' || (unit >= u'a' && unit <= u'f');
  }
};
struct DecimalUnit {
  bool operator()(char16_t unit) const { return IsDigit(unit) || unit == u'-'; }
};

// Collects a number into text: skips to the first digit or "-", then takes the units accept
// allows. The unit that ends the number is consumed, except a "[", which starts the next record.
template <class Accept>
void CollectNumber(CByteStream& stream, Accept accept, WideString& text) {
  text.clear();
  int unit;
  do {
    unit = stream.ReadUnit();
  } while (unit >= 0 && !DecimalUnit()(static_cast<char16_t>(unit)));
  if (unit < 0) return;
  text.push_back(static_cast<char16_t>(unit));
  while ((unit = stream.ReadUnit()) >= 0) {
    if (!accept(static_cast<char16_t>(unit))) {
      if (unit == u'[') {
        stream.Unread(static_cast<uint8_t>(unit >> 8));
        stream.Unread(static_cast<uint8_t>(unit & 0xFF));
      }
      return;
    }
    text.push_back(static_cast<char16_t>(unit));
  }
}

int FullNumber(std::u16string_view text) {
  if (text.size() >= 3 && text[0] == u'0' && text[1] == u'x')
    return WideToLong(text.substr(2), 16);
  return LeadingDecimal(text);
}

}  // namespace

char16_t ReadUtf16Char(CByteStream& stream) {
  int unit = stream.ReadUnit();
  return unit < 0 ? 0 : static_cast<char16_t>(unit);
}

WideString ReadBracketedName(CByteStream& stream) {
  WideString name;
  AppendBracketedName(stream, name);
  return name;
}

bool IsDigitOrMinus(char16_t unit) { return IsDigit(unit) || unit == u'-'; }

int ReadNumber(CByteStream& stream) {
  WideString text;
  CollectNumber(stream, FullNumberUnit(), text);
  return FullNumber(text);
}

int ReadDecimalInt(CByteStream& stream) {
  WideString text;
  CollectNumber(stream, DecimalUnit(), text);
  return LeadingDecimal(text);
}

namespace {

// What one table adds to the map, as far as its size tells before it is read.
struct TableSize {
  size_t names = 0;
  size_t units = 0;
};

// A table holds at most one name per "[" and names of at most half its bytes. The names are
// counted in the table's first block and the count scaled to the whole file: the writers
// write uniform lines, so the map is sized once for all six tables; a table that holds more
// than its first block promises just makes the map grow.
TableSize MeasureTable(FILE* file) {
  TableSize size;
  struct stat info;
  if (::fstat(::fileno(file), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0)
    return size;
  size_t bytes = static_cast<size_t>(info.st_size);
  size.units = bytes / 2;
  char16_t sample[8192];
  ssize_t read = ::pread(::fileno(file), sample, sizeof sample, 0);
  if (read < 2) return size;
  size_t units = static_cast<size_t>(read) / 2;
  size_t opening = static_cast<size_t>(std::count(sample, sample + units, u'['));
  size.names = static_cast<size_t>(static_cast<double>(opening) * static_cast<double>(bytes) /
                                   static_cast<double>(read));
  size.names += size.names / 8;  // a little room for lines longer in the sample than elsewhere
  // A first block unlike the rest must not make the map huge: no estimate beyond a name for
  // every 12 bytes (the shortest line a writer writes, a quest's "[a]\t1\r\n", takes 14).
  size.names = std::min(size.names, bytes / 12);
  return size;
}

// One record of a table, as a view of the block buffer.
struct Record {
  std::u16string_view name;
  std::u16string_view number;
};

enum class Scan {
  kRecord,    // a record was read
  kNeedMore,  // the block ends inside the record (or before its "["): read on
  kDone,      // the table ends here
};

}  // namespace

// The block buffer a table is read through. A record that the end of the block cuts is moved
// to the front and the block filled up behind it; a record longer than half the buffer makes
// it grow, so that no record is scanned more than a few times however long it is.
class CPrecompiledHeader::CTableBuffer {
 public:
  CTableBuffer() : units_(new char16_t[ReadBlocks().tableUnits]), capacity_(ReadBlocks().tableUnits) {}

  void Start(FILE* file) {
    file_ = file;
    bytes_ = 0;
    atEnd_ = false;
    failed_ = false;
  }

  // Keeps the units from index keep on (and a lone byte after them), reads on behind them;
  // false when the file had no more bytes.
  bool ReadOn(size_t keep) {
    size_t kept = bytes_ - keep * 2;
    if (kept > capacity_) {  // more than half of the buffer's bytes
      std::unique_ptr<char16_t[]> grown(new char16_t[capacity_ * 2]);
      std::memcpy(grown.get(), Bytes() + keep * 2, kept);
      units_ = std::move(grown);
      capacity_ *= 2;
    } else if (kept > 0) {
      std::memmove(Bytes(), Bytes() + keep * 2, kept);
    }
    bytes_ = kept;
    size_t wanted = capacity_ * 2 - bytes_;
    size_t read = std::fread(Bytes() + bytes_, 1, wanted, file_);
    bytes_ += read;
    // A read error ends the table where it struck, and is noted: it is no end of the file.
    if (read < wanted && std::ferror(file_) != 0) failed_ = true;
    atEnd_ = read == 0 || failed_;
    return !atEnd_;
  }

  const char16_t* Units() const { return units_.get(); }
  // Whole units only: a lone last byte of the file is never part of one.
  size_t UnitCount() const { return bytes_ / 2; }
  bool AtEnd() const { return atEnd_; }
  bool Failed() const { return failed_; }

 private:
  char* Bytes() { return reinterpret_cast<char*>(units_.get()); }

  std::unique_ptr<char16_t[]> units_;
  size_t capacity_;  // in units
  size_t bytes_ = 0;
  FILE* file_ = nullptr;
  bool atEnd_ = false;
  bool failed_ = false;
};

namespace {

// Reads the record that starts at or after p; at the end of the file a record is complete
// as far as it goes. A record ends with its number, at the first unit that cannot continue
// it: the search for the next "[" starts there, so a "[" that ends a number is not lost.
template <class Accept>
Scan ScanRecord(const char16_t*& p, const char16_t* end, bool atEnd, Accept accept,
                Record& record) {
  const char16_t* open = std::find(p, end, u'[');
  if (open == end) {
    p = end;
    return atEnd ? Scan::kDone : Scan::kNeedMore;
  }
  p = open;  // a record cut by the end of the block is read again from here
  const char16_t* close = std::find(open + 1, end, u']');
  if (close == end) return atEnd ? Scan::kDone : Scan::kNeedMore;
  if (close == open + 1) return Scan::kDone;  // an empty name ends the table
  const char16_t* digits = std::find_if(close + 1, end, DecimalUnit());
  const char16_t* stop = digits == end ? end : std::find_if_not(digits + 1, end, accept);
  if (stop == end && !atEnd) return Scan::kNeedMore;
  record.name = std::u16string_view(open + 1, static_cast<size_t>(close - open - 1));
  record.number = std::u16string_view(digits, static_cast<size_t>(stop - digits));
  p = stop;
  return Scan::kRecord;
}

}  // namespace

bool CPrecompiledHeader::Load(const WideString& directory, std::optional<platform::Stream> report,
                              TableNumbers numbers, std::span<const std::string_view> written) {
  // Every table is opened (and its size taken) before the first is read, so that the map is
  // sized once; a table that is not there, or is there but cannot be opened, is reported in the
  // order of the tables.
  FILE* files[std::size(kTableFiles)] = {};
  TableSize total;
  bool opened = true;
  for (size_t i = 0; i < std::size(kTableFiles); ++i) {
    if (std::ranges::any_of(written, [&](std::string_view name) { return SameName(name, kTableFiles[i]); }))
      continue;
    files[i] = platform::OpenFile(directory + kTableFiles[i], "rb");
    if (files[i] == nullptr) {
      int error = errno;
      if (platform::IsAbsence(error)) {
        if (report) platform::PrintWide(*report, u"Can't find precompiled file[%s]\r\n", kTableFiles[i]);
      } else {
        if (report) platform::PrintOpenFailure(*report, kTableFiles[i], error);
        opened = false;
      }
      continue;
    }
    TableSize size = MeasureTable(files[i]);
    total.names += size.names;
    total.units += size.units;
  }
  // A table that is there but cannot be opened is no empty table: names resolved without it would
  // be wrong. Every one is named (one run shows them all), and none is read.
  if (!opened) {
    for (FILE* file : files)
      if (file != nullptr) std::fclose(file);
    return false;
  }
  names_.Reserve(total.names, total.units);
  // Every table is read, and each that fails is named, so that one run shows them all.
  bool read = true;
  for (size_t i = 0; i < std::size(kTableFiles); ++i) {
    if (files[i] == nullptr) continue;
    if (!LoadTableFile(files[i], numbers)) {
      if (report) platform::PrintReadFailure(*report, kTableFiles[i]);
      read = false;
    }
    std::fclose(files[i]);
  }
  return read;
}

bool CPrecompiledHeader::LoadTableFile(FILE* file, TableNumbers numbers) {
  CTableBuffer buffer;
  buffer.Start(file);
  if (numbers == TableNumbers::kFull)
    LoadTable(buffer, FullNumberUnit(), [](std::u16string_view text) { return FullNumber(text); });
  else
    LoadTable(buffer, DecimalUnit(), [](std::u16string_view text) { return LeadingDecimal(text); });
  return !buffer.Failed();
}

template <class Accept, class Convert>
void CPrecompiledHeader::LoadTable(CTableBuffer& buffer, Accept accept, Convert convert) {
  // Records are stored in batches, in the order of the file (a later record of a name wins):
  // the slots of a whole batch are asked for before the first is written. A batch holds views
  // of the buffer, so it is stored before the buffer reads on.
  constexpr int kBatch = 64;
  struct Pending {
    std::u16string_view name;
    uint64_t hash;
    int number;
  };
  Pending batch[kBatch];
  int pending = 0;
  auto store = [&] {
    for (int k = 0; k < pending; ++k) names_.Set(batch[k].name, batch[k].hash, batch[k].number);
    pending = 0;
  };
  size_t keep = 0;
  bool first = true;
  for (;;) {
    buffer.ReadOn(keep);
    const char16_t* units = buffer.Units();
    const char16_t* end = units + buffer.UnitCount();
    const char16_t* p = units;
    // The first unit is skipped only when it is the byte-order mark; anything else is already
    // part of the first record.
    if (first && p != end && *p == 0xFEFF) ++p;
    first = false;
    Record record;
    Scan scan;
    while ((scan = ScanRecord(p, end, buffer.AtEnd(), accept, record)) == Scan::kRecord) {
      Pending& next = batch[pending];
      next.name = record.name;
      next.hash = CNameMap::CutAndHash(next.name);
      next.number = convert(record.number);
      names_.Prefetch(next.hash);
      if (++pending == kBatch) store();
    }
    store();
    if (scan == Scan::kDone) return;
    keep = static_cast<size_t>(p - units);
  }
}

int CPrecompiledHeader::Find(std::u16string_view name) const {
  uint64_t hash = CNameMap::CutAndHash(name);
  const int* number = names_.Find(name, hash);
  return number == nullptr ? -1 : *number;
}

void CPrecompiledHeader::AddName(std::u16string_view name) {
  uint64_t hash = CNameMap::CutAndHash(name);
  names_.Set(name, hash, 1);
}
