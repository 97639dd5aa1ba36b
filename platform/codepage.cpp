/*
 * Implements the two Windows-shaped conversions on top of iconv. Each call reads the ANSI
 * character set from the environment and opens a Converter for one direction. It then feeds the
 * source either through iconv or through the built-in UTF-8 encoder or decoder. Every path writes
 * through an Output, which counts the size the whole result needs while copying only the whole
 * pieces that fit, and whose Finish gives the function's answer. A converter is opened and closed
 * within each call, so no conversion state carries from one call to the next.
 */
#include "platform/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

constexpr char16_t kReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// "UTF-8", "utf8", "Utf_8" all name UTF-8.
bool NamesUtf8(const std::string& charset) {
  std::string folded;
  for (char c : charset) {
    if (c == '-' || c == '_') continue;
    folded.push_back((c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c);
  }
  return folded == "utf8";
}

// The converter of the C library between UTF-16LE and the ANSI character set, or none when
// that set is UTF-8 (converted here) or cannot be converted (then treated as UTF-8).
class Converter {
 public:
  enum Direction { kToAnsi, kFromAnsi };

  // For a UTF-8 charset the handle stays (iconv_t)-1, so Valid is false and callers use the
  // built-in UTF-8 code; iconv_open returns the same value when it cannot convert the charset, so
  // that case lands on the same path.
  explicit Converter(Direction direction) {
    std::string charset = AnsiCharset();
    if (NamesUtf8(charset)) return;
    if (direction == kToAnsi)
      handle_ = ::iconv_open(charset.c_str(), "UTF-16LE");
    else
      handle_ = ::iconv_open("UTF-16LE", charset.c_str());
  }
  ~Converter() {
    if (Valid()) ::iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t Handle() const { return handle_; }

 private:
  iconv_t handle_ = reinterpret_cast<iconv_t>(-1);
};

// A bounded destination that takes whole characters and counts the size of the whole result.
template <class Unit>
class Output {
 public:
  Output(Unit* destination, int capacity)
      : destination_(destination),
        capacity_(static_cast<size_t>(capacity)),
        query_(capacity == 0) {}

  // needed_ grows on every call, even after an overflow, so a query answers the full size. Once
  // one piece does not fit, nothing more is copied, even if a later, smaller piece would fit, so
  // the destination holds only the leading whole pieces.
  void Append(const Unit* units, size_t count) {
    needed_ += count;
    if (query_ || overflow_) return;
    if (capacity_ - used_ < count) {
      overflow_ = true;
      return;
    }
    std::memcpy(destination_ + used_, units, count * sizeof(Unit));
    used_ += count;
  }

  // A query whose result exceeds INT_MAX answers 0. On overflow the tail after the last whole
  // piece is zero-filled: with capacity 5, a 3-byte character copied and a 3-byte one refused,
  // bytes 3 and 4 become NUL.
  int Finish() {
    if (query_) return needed_ > INT_MAX ? 0 : static_cast<int>(needed_);
    if (overflow_) {
      for (size_t i = used_; i < capacity_; ++i) destination_[i] = 0;
      return 0;
    }
    return static_cast<int>(used_);
  }

 private:
  Unit* destination_;
  size_t capacity_;
  bool query_;
  size_t used_ = 0;
  size_t needed_ = 0;
  bool overflow_ = false;
};

// Encodes one code point as UTF-8 into bytes; answers the byte count.
size_t EncodeUtf8(char32_t c, char* bytes) {
  if (c < 0x80) {
    bytes[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    bytes[0] = static_cast<char>(0xC0 | (c >> 6));
    bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    bytes[0] = static_cast<char>(0xE0 | (c >> 12));
    bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  bytes[0] = static_cast<char>(0xF0 | (c >> 18));
  bytes[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  bytes[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  bytes[3] = static_cast<char>(0x80 | (c & 0x3F));
  return 4;
}

void WideToUtf8(const char16_t* source, size_t count, Output<char>& out) {
  for (size_t i = 0; i < count; ++i) {
    char32_t c = source[i];
    // A high surrogate followed by a low one combines: D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600. Any surrogate without a partner becomes U+FFFD.
    if (IsHighSurrogate(c) && i + 1 < count && IsLowSurrogate(source[i + 1])) {
      c = 0x10000 + ((c - 0xD800) << 10) + (source[i + 1] - 0xDC00);
      ++i;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      c = kReplacementCharacter;
    }
    char bytes[4];
    out.Append(bytes, EncodeUtf8(c, bytes));
  }
}

// Each character, a single unit or a surrogate pair, is converted on its own, so a character that
// iconv rejects becomes one "?" and the rest still converts. The final call with null input lets a
// stateful charset write its closing shift sequence.
void WideToCharset(iconv_t handle, const char16_t* source, size_t count, Output<char>& out) {
  for (size_t i = 0; i < count; ++i) {
    size_t units = 1;
    if (IsHighSurrogate(source[i]) && i + 1 < count && IsLowSurrogate(source[i + 1])) units = 2;
    char input[4];
    for (size_t k = 0; k < units; ++k) {
      // Low byte first, to match the "UTF-16LE" the converter was opened with.
      input[2 * k] = static_cast<char>(source[i + k] & 0xFF);
      input[2 * k + 1] = static_cast<char>(source[i + k] >> 8);
    }
    i += units - 1;
    char bytes[16];
    char* in = input;
    size_t inLeft = 2 * units;
    char* o = bytes;
    size_t outLeft = sizeof bytes;
    if (::iconv(handle, &in, &inLeft, &o, &outLeft) == static_cast<size_t>(-1)) {
      out.Append("?", 1);  // the default character of Windows for what the code page lacks
      continue;
    }
    out.Append(bytes, sizeof bytes - outLeft);
  }
  char bytes[16];
  char* o = bytes;
  size_t outLeft = sizeof bytes;
  if (::iconv(handle, nullptr, nullptr, &o, &outLeft) != static_cast<size_t>(-1))
    out.Append(bytes, sizeof bytes - outLeft);
}

void AppendCodePoint(char32_t c, Output<char16_t>& out) {
  if (c < 0x10000) {
    char16_t unit = static_cast<char16_t>(c);
    out.Append(&unit, 1);
    return;
  }
  // For example, 0x1F600 - 0x10000 = 0xF600 gives 0xD800 + 0x3D = 0xD83D, then 0xDC00 + 0x200 =
  // 0xDE00.
  c -= 0x10000;
  char16_t pair[2] = {static_cast<char16_t>(0xD800 + (c >> 10)),
                      static_cast<char16_t>(0xDC00 + (c & 0x3FF))};
  out.Append(pair, 2);
}

// UTF-8 decoding; each maximal invalid part of a sequence becomes one U+FFFD.
void Utf8ToWide(const unsigned char* source, size_t count, Output<char16_t>& out) {
  size_t i = 0;
  while (i < count) {
    unsigned char lead = source[i];
    if (lead < 0x80) {
      AppendCodePoint(lead, out);
      ++i;
      continue;
    }
    size_t length;
    char32_t c;
    // The second-byte range narrows for leads E0 and F0 (overlong forms), ED (encoded surrogates)
    // and F4 (above 0x10FFFF), so such sequences fail at that byte. Leads C0, C1 and F5 to FF take
    // the else branch.
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      c = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      c = lead & 0x07;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      AppendCodePoint(kReplacementCharacter, out);
      ++i;
      continue;
    }
    size_t k = 1;
    for (; k < length && i + k < count; ++k) {
      unsigned char next = source[i + k];
      unsigned char min = k == 1 ? low : 0x80, max = k == 1 ? high : 0xBF;
      if (next < min || next > max) break;
      c = (c << 6) | (next & 0x3F);
    }
    // A sequence cut short by a bad byte or by the end of the source gives one U+FFFD, and
    // decoding resumes at the byte that broke it: E2 82 41 gives U+FFFD, then "A".
    if (k < length) {
      AppendCodePoint(kReplacementCharacter, out);
      i += k;
      continue;
    }
    AppendCodePoint(c, out);
    i += length;
  }
}

void AppendUtf16Bytes(const char* bytes, size_t count, Output<char16_t>& out) {
  // Bytes are taken in little-endian pairs; a last odd byte is not appended.
  for (size_t k = 0; k + 1 < count; k += 2) {
    char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[k]) |
                                          (static_cast<unsigned char>(bytes[k + 1]) << 8));
    out.Append(&unit, 1);
  }
}

void CharsetToWide(iconv_t handle, const char* source, size_t count, Output<char16_t>& out) {
  char* in = const_cast<char*>(source);
  size_t inLeft = count;
  while (inLeft > 0) {
    // Sixteen bytes take at least one whole character; iconv never splits one, so a
    // surrogate pair always arrives whole.
    char bytes[16];
    char* o = bytes;
    size_t outLeft = sizeof bytes;
    size_t result = ::iconv(handle, &in, &inLeft, &o, &outLeft);
    int error = result == static_cast<size_t>(-1) ? errno : 0;
    size_t produced = sizeof bytes - outLeft;
    AppendUtf16Bytes(bytes, produced, out);
    // E2BIG with output produced only means the 16 bytes filled, so the loop goes on. Any other
    // error, or E2BIG with nothing produced, gives one U+FFFD. EILSEQ then skips one source byte
    // and tries again.
    if (error == 0 || (error == E2BIG && produced > 0)) continue;
    AppendCodePoint(kReplacementCharacter, out);
    if (error == EINVAL) break;  // an incomplete character at the end of the source
    ++in;
    --inLeft;
  }
}

}  // namespace

std::string AnsiCharset() {
  std::string locale;
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      locale = value;
      break;
    }
  }
  size_t dot = locale.find('.');
  if (dot == std::string::npos) return "UTF-8";
  // Without an "@", find returns npos, and npos - dot - 1 as a length reaches the end of the
  // string.
  std::string charset = locale.substr(dot + 1, locale.find('@', dot) - dot - 1);
  if (charset.empty() || NamesUtf8(charset)) return "UTF-8";
  return charset;
}

int WideCharToMultiByte(const char16_t* source, int sourceUnits, char* destination,
                        int destinationBytes) {
  // These invalid arguments answer 0, the same answer as a result that does not fit.
  if (source == nullptr || sourceUnits == 0 || sourceUnits < -1 || destinationBytes < 0 ||
      (destinationBytes > 0 && destination == nullptr))
    return 0;
  size_t count = static_cast<size_t>(sourceUnits);
  if (sourceUnits == -1) count = std::char_traits<char16_t>::length(source) + 1;
  Output<char> out(destination, destinationBytes);
  // The environment is read again on each call, so a changed LANG or LC_ALL applies from the next
  // call on.
  Converter converter(Converter::kToAnsi);
  if (converter.Valid())
    WideToCharset(converter.Handle(), source, count, out);
  else
    WideToUtf8(source, count, out);
  return out.Finish();
}

int MultiByteToWideChar(const char* source, int sourceBytes, char16_t* destination,
                        int destinationUnits) {
  if (source == nullptr || sourceBytes == 0 || sourceBytes < -1 || destinationUnits < 0 ||
      (destinationUnits > 0 && destination == nullptr))
    return 0;
  size_t count = static_cast<size_t>(sourceBytes);
  if (sourceBytes == -1) count = std::strlen(source) + 1;
  Output<char16_t> out(destination, destinationUnits);
  Converter converter(Converter::kFromAnsi);
  if (converter.Valid())
    CharsetToWide(converter.Handle(), source, count, out);
  else
    Utf8ToWide(reinterpret_cast<const unsigned char*>(source), count, out);
  return out.Finish();
}

}  // namespace platform
