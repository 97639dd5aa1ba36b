#include "foundation/name_table.h"

#include <climits>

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

int HexValue(char16_t unit) {
  if (unit >= u'0' && unit <= u'9') return unit - u'0';
  if (unit >= u'a' && unit <= u'f') return unit - u'a' + 10;
  if (unit >= u'A' && unit <= u'F') return unit - u'A' + 10;
  return -1;
}

int Clamp(long long value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// The leading decimal integer of the text: an optional "-", then digits. A value beyond the
// 32-bit range is clamped to the nearest limit, as the hexadecimal form is.
int LeadingDecimal(const WideString& text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && text[i] == u'-') {
    negative = true;
    ++i;
  }
  long long value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    value = value * 10 + (text[i] - u'0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  return Clamp(negative ? -value : value);
}

// Base 16 as wcstol reads it: an optional sign, an optional "0x", hexadecimal digits.
int LeadingHex(const WideString& text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  if (i + 2 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X') &&
      HexValue(text[i + 2]) >= 0)
    i += 2;
  long long value = 0;
  for (; i < text.size() && HexValue(text[i]) >= 0; ++i) {
    value = value * 16 + HexValue(text[i]);
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) return Clamp(-value);
  return Clamp(value);
}

// Collects a number: skips to the first digit or "-", then takes the units accept allows.
// The unit that ends the number is consumed, except a "[", which starts the next record.
template <class Accept>
WideString CollectNumber(CByteStream& stream, Accept accept) {
  char16_t unit;
  do {
    unit = ReadUtf16Char(stream);
  } while (!stream.AtEnd() && !IsDigitOrMinus(unit));
  WideString text;
  if (stream.AtEnd()) return text;
  text.push_back(unit);
  while (!stream.AtEnd()) {
    unit = ReadUtf16Char(stream);
    if (stream.AtEnd()) break;
    if (!accept(unit)) {
      if (unit == u'[') {
        stream.Unread(static_cast<uint8_t>(unit >> 8));
        stream.Unread(static_cast<uint8_t>(unit & 0xFF));
      }
      break;
    }
    text.push_back(unit);
  }
  return text;
}

}  // namespace

char16_t ReadUtf16Char(CByteStream& stream) {
  int low = stream.ReadByte();
  if (low < 0) return 0;
  int high = stream.ReadByte();
  if (high < 0) return 0;
  return static_cast<char16_t>(low | (high << 8));
}

WideString ReadBracketedName(CByteStream& stream) {
  WideString name;
  while (true) {
    char16_t unit = ReadUtf16Char(stream);
    if (stream.AtEnd()) return name;
    if (unit == u'[') break;
  }
  while (true) {
    char16_t unit = ReadUtf16Char(stream);
    if (stream.AtEnd() || unit == u']') return name;
    name.push_back(unit);
  }
}

bool IsDigitOrMinus(char16_t unit) { return IsDigit(unit) || unit == u'-'; }

int ReadNumber(CByteStream& stream) {
  WideString text = CollectNumber(stream, [](char16_t unit) {
    return IsDigitOrMinus(unit) || unit == u'x' || (unit >= u'a' && unit <= u'f');
  });
  if (text.size() >= 3 && text[0] == u'0' && text[1] == u'x') return LeadingHex(text.substr(2));
  return LeadingDecimal(text);
}

int ReadDecimalInt(CByteStream& stream) {
  return LeadingDecimal(CollectNumber(stream, IsDigitOrMinus));
}

void CPrecompiledHeader::Load(const WideString& directory, std::optional<platform::Stream> report,
                              TableNumbers numbers) {
  for (const char16_t* fileName : kTableFiles) {
    FILE* file = platform::OpenFile(directory + fileName, "rb");
    if (file == nullptr) {
      if (report) platform::PrintWide(*report, u"Can't find precompiled file[%s]\r\n", fileName);
      continue;
    }
    CByteStream stream(file);
    LoadTable(stream, numbers);
    std::fclose(file);
  }
}

void CPrecompiledHeader::LoadTable(CByteStream& stream, TableNumbers numbers) {
  // The first unit is the byte-order mark; anything else is already part of the first record.
  int low = stream.ReadByte();
  int high = stream.ReadByte();
  if (!(low == 0xFF && high == 0xFE)) {
    if (high >= 0) stream.Unread(static_cast<uint8_t>(high));
    if (low >= 0) stream.Unread(static_cast<uint8_t>(low));
  }
  while (!stream.AtEnd()) {
    WideString name = ReadBracketedName(stream);
    if (stream.AtEnd() || name.empty()) break;
    int number = numbers == TableNumbers::kFull ? ReadNumber(stream) : ReadDecimalInt(stream);
    names_.Set(CutAtNul(name), number);
  }
}

int CPrecompiledHeader::Find(std::u16string_view name) const {
  const int* number = names_.Find(CutAtNul(name));
  return number == nullptr ? -1 : *number;
}

void CPrecompiledHeader::AddName(const WideString& name) { names_.Set(CutAtNul(name), 1); }
