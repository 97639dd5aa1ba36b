#include "foundation/name_table.h"

#include <sys/stat.h>

#include <cstdio>

#include "foundation/text_utils.h"
#include "platform/file_open.h"
#include "platform/wide_format.h"

CPrecompiledHeader g_precompiledHeader;

namespace {

const char16_t* const kTableFiles[] = {u"item_pch.txt",  u"npc_pch.txt",    u"skill_pch.txt",
                                       u"quest_pch.txt", u"manual_pch.txt", u"category_pch.txt"};

std::u16string_view CutAtNul(std::u16string_view name) {
  size_t nul = name.find(u'\0');
  return nul == std::u16string_view::npos ? name : name.substr(0, nul);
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

int FullNumber(const WideString& text) {
  if (text.size() >= 3 && text[0] == u'0' && text[1] == u'x')
    return WideToLong(std::u16string_view(text).substr(2), 16);
  return LeadingDecimal(text);
}

// Appends the units of the next bracketed name to name; false when the end of the file came
// before its closing "]" (what was read of it stays appended).
bool AppendBracketedName(CByteStream& stream, WideString& name) {
  int unit;
  do {
    unit = stream.ReadUnit();
    if (unit < 0) return false;
  } while (unit != u'[');
  while ((unit = stream.ReadUnit()) >= 0) {
    if (unit == u']') return true;
    name.push_back(static_cast<char16_t>(unit));
  }
  return false;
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

void CPrecompiledHeader::Load(const WideString& directory, std::optional<platform::Stream> report,
                              TableNumbers numbers) {
  for (const char16_t* fileName : kTableFiles) {
    FILE* file = platform::OpenFile(directory + fileName, "rb");
    if (file == nullptr) {
      if (report) platform::PrintWide(*report, u"Can't find precompiled file[%s]\r\n", fileName);
      continue;
    }
    // The names take at most half of the file's bytes; room for them up front spares copying
    // them as the table grows (room never used is never touched).
    struct stat info;
    if (::fstat(::fileno(file), &info) == 0 && info.st_size > 0)
      names_.ReserveUnits(static_cast<size_t>(info.st_size) / 2);
    CByteStream stream(file);
    LoadTable(stream, numbers);
    std::fclose(file);
  }
}

void CPrecompiledHeader::LoadTable(CByteStream& stream, TableNumbers numbers) {
  // The first unit is the byte-order mark; anything else is already part of the first record.
  stream.SkipByteOrderMark();
  // Records are stored in batches, in the order of the file (a later record of a name wins):
  // the slots of a whole batch are asked for before the first is written.
  constexpr int kBatch = 16;
  struct Record {
    size_t start;
    size_t length;
    uint64_t hash;
    int number;
  };
  Record batch[kBatch];
  int pending = 0;
  WideString names;  // the batch's names, back to back
  WideString number;
  auto store = [&] {
    for (int k = 0; k < pending; ++k) {
      const Record& record = batch[k];
      names_.Set(std::u16string_view(names).substr(record.start, record.length), record.hash,
                 record.number);
    }
    pending = 0;
    names.clear();
  };
  while (!stream.AtEnd()) {
    size_t start = names.size();
    if (!AppendBracketedName(stream, names) || names.size() == start) break;
    if (numbers == TableNumbers::kFull) {
      CollectNumber(stream, FullNumberUnit(), number);
      batch[pending].number = FullNumber(number);
    } else {
      CollectNumber(stream, DecimalUnit(), number);
      batch[pending].number = LeadingDecimal(number);
    }
    std::u16string_view name = CutAtNul(std::u16string_view(names).substr(start));
    batch[pending].start = start;
    batch[pending].length = name.size();
    batch[pending].hash = CNameMap::Hash(name);
    names_.Prefetch(batch[pending].hash);
    if (++pending == kBatch) store();
  }
  store();
}

int CPrecompiledHeader::Find(std::u16string_view name) const {
  const int* number = names_.Find(CutAtNul(name));
  return number == nullptr ? -1 : *number;
}

void CPrecompiledHeader::AddName(const WideString& name) { names_.Set(CutAtNul(name), 1); }
