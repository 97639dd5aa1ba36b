/*
 * Copies a UTF-16 printf-style format into one of two outputs, a wide string through WideOut or
 * UTF-8 through CUtf8Writer, and both offer the Append, AppendUntil, AppendRepeated and
 * AppendBytes that FormatInto calls. FormatInto copies the text between conversions, parses each
 * conversion into a Spec, then hands it to a helper that reads its argument. Strings and
 * characters are padded here, and numbers go through snprintf with a rebuilt narrow spec.
 * Arguments are read from a va_copy, so the caller's list does not advance.
 */
#include "platform/wide_format.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace platform {
namespace {

// Where formatted text goes: UTF-16 units into a wide string, or straight to UTF-8.
class WideOut {
 public:
  explicit WideOut(WideString& out) : out_(out) {}
  void Append(const char16_t* units, size_t count) { out_.append(units, count); }
  void Append(char16_t unit) { out_.push_back(unit); }
  // Finds the first NUL or stop unit, appends the units before it in one call and returns a
  // pointer to it, which FormatInto reads next.
  const char16_t* AppendUntil(const char16_t* units, char16_t stop) {
    const char16_t* end = units;
    while (*end != u'\0' && *end != stop) ++end;
    out_.append(units, static_cast<size_t>(end - units));
    return end;
  }
  void AppendRepeated(char16_t unit, size_t count) { out_.append(count, unit); }
  // Widens each byte without decoding it, so byte 0xE9 becomes unit 0x00E9; the string is resized
  // once and then filled in place.
  void AppendBytes(const char* bytes, size_t count) {
    // Each byte becomes one unit.
    size_t start = out_.size();
    out_.resize(start + count);
    for (size_t i = 0; i < count; ++i) out_[start + i] = static_cast<unsigned char>(bytes[i]);
  }

 private:
  WideString& out_;
};

// A fresh Spec is made for each conversion.
struct Spec {
  bool leftAlign = false;
  bool zeroPad = false;
  // The flags as written (each once), handed on to snprintf for numbers.
  char flags[8] = {};
  int flagCount = 0;
  void AddFlag(char flag) {
    for (int i = 0; i < flagCount; ++i)
      if (flags[i] == flag) return;
    flags[flagCount++] = flag;
  }
  int width = 0;
  int precision = -1;  // -1: none
  enum Length { kDefault, kShortShort, kShort, kLong, kLongLong, kLongDouble, kSize, kMax, kPtrDiff };
  Length length = kDefault;
  // Set by the h length; wideText is set by l or w. Each one changes how %s, %S, %c and %C read
  // their argument.
  bool narrowText = false;  // h / S / C: the argument is narrow
  bool wideText = false;    // l / w: the argument is wide
};

template <class Out>
void AppendPadded(Out& out, const Spec& spec, const char16_t* text, size_t length) {
  // A width of zero or less adds no padding. Width 5 with text of length 2 gives three spaces
  // before the text, or after it with '-'. zeroPad is not used for text.
  size_t width = spec.width > 0 ? static_cast<size_t>(spec.width) : 0;
  size_t fill = width > length ? width - length : 0;
  if (!spec.leftAlign) out.AppendRepeated(u' ', fill);
  out.Append(text, length);
  if (spec.leftAlign) out.AppendRepeated(u' ', fill);
}

// Formats a number through snprintf with a rebuilt narrow spec and appends it.
template <class Out, class T>
void AppendNumber(Out& out, const Spec& spec, const char* lengthText, char conversion, T value) {
  // Holds '%', up to five flags, the width, the precision text, the length and the conversion,
  // which come to far fewer than 48 chars.
  char format[48];
  char precision[16] = "";
  if (spec.precision >= 0) std::snprintf(precision, sizeof precision, ".%d", spec.precision);
  std::snprintf(format, sizeof format, "%%%s%d%s%s%c", spec.flags, spec.width, precision,
                lengthText, conversion);
  char small[128];
  // The first call formats into the stack buffer and returns the full length needed. Only a longer
  // result, such as "%.200f" of 1.0 needing 202 chars, is formatted a second time into a string of
  // that length plus one. On a negative return, which is an encoding error, nothing is appended.
  int needed = std::snprintf(small, sizeof small, format, value);
  if (needed < 0) return;
  if (static_cast<size_t>(needed) < sizeof small) {
    out.AppendBytes(small, static_cast<size_t>(needed));
    return;
  }
  std::string big(static_cast<size_t>(needed) + 1, '\0');
  std::snprintf(big.data(), big.size(), format, value);
  out.AppendBytes(big.data(), static_cast<size_t>(needed));
}

// A signed integer in decimal, with a "-" when negative and no padding.
template <class Out>
void AppendPlainDecimal(Out& out, long long value) {
  char16_t digits[24];
  char16_t* end = digits + sizeof digits / sizeof digits[0];
  char16_t* first = end;
  // Negating in unsigned arithmetic keeps LLONG_MIN exact (9223372036854775808) where a signed
  // negation would overflow.
  unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                           : static_cast<unsigned long long>(value);
  // Digits are written from the end backwards, and do-while makes 0 give "0". For -120 the loop
  // writes 0, 2, 1, then '-' goes in front.
  do {
    *--first = static_cast<char16_t>(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--first = u'-';
  out.Append(first, static_cast<size_t>(end - first));
}

template <class Out>
void AppendSigned(Out& out, const Spec& spec, char conversion, va_list& args) {
  long long value;
  switch (spec.length) {
    // A char argument arrives promoted to int and is cut back here, so 200 passed with %hhd prints
    // -56.
    case Spec::kShortShort: value = static_cast<signed char>(va_arg(args, int)); break;
    case Spec::kShort: value = static_cast<short>(va_arg(args, int)); break;
    case Spec::kLong: value = va_arg(args, long); break;
    case Spec::kLongLong: value = va_arg(args, long long); break;
    case Spec::kSize: value = static_cast<long long>(va_arg(args, size_t)); break;
    case Spec::kMax: value = static_cast<long long>(va_arg(args, intmax_t)); break;
    case Spec::kPtrDiff: value = static_cast<long long>(va_arg(args, std::ptrdiff_t)); break;
    default: value = va_arg(args, int); break;
  }
  // Any flag, width or precision (even a lone '0') goes through snprintf. Without them, the digits
  // are built here.
  if (spec.flagCount == 0 && spec.width == 0 && spec.precision < 0) {
    // The plain conversion (table lines are made of these): the digits are written directly.
    AppendPlainDecimal(out, value);
    return;
  }
  AppendNumber(out, spec, "ll", conversion, value);
}

template <class Out>
void AppendUnsigned(Out& out, const Spec& spec, char conversion, va_list& args) {
  unsigned long long value;
  switch (spec.length) {
    // The value is truncated before it is widened, so 0x1FF with %hhx prints "ff" although
    // snprintf gets the "ll" length.
    case Spec::kShortShort: value = static_cast<unsigned char>(va_arg(args, unsigned)); break;
    case Spec::kShort: value = static_cast<unsigned short>(va_arg(args, unsigned)); break;
    case Spec::kLong: value = va_arg(args, unsigned long); break;
    case Spec::kLongLong: value = va_arg(args, unsigned long long); break;
    case Spec::kSize: value = va_arg(args, size_t); break;
    case Spec::kMax: value = static_cast<unsigned long long>(va_arg(args, uintmax_t)); break;
    case Spec::kPtrDiff: value = static_cast<unsigned long long>(va_arg(args, std::ptrdiff_t)); break;
    default: value = va_arg(args, unsigned); break;
  }
  AppendNumber(out, spec, "ll", conversion, value);
}

template <class Out>
void AppendString(Out& out, const Spec& spec, bool narrow, va_list& args) {
  // A narrow null pointer writes all of "(null)" and ignores precision. A wide null goes through
  // the counting below, so ".3" gives "(nu".
  static const char16_t kNull[] = u"(null)";
  if (narrow) {
    const char* text = va_arg(args, const char*);
    if (text == nullptr) {
      AppendPadded(out, spec, kNull, std::size(kNull) - 1);
      return;
    }
    size_t length = 0;
    // Stops at precision units, so text past them is never read.
    while (text[length] != '\0' && (spec.precision < 0 || length < static_cast<size_t>(spec.precision)))
      ++length;
    size_t width = spec.width > 0 ? static_cast<size_t>(spec.width) : 0;
    size_t fill = width > length ? width - length : 0;
    if (!spec.leftAlign) out.AppendRepeated(u' ', fill);
    // Bytes become units one for one; multi-byte narrow text is not decoded.
    out.AppendBytes(text, length);
    if (spec.leftAlign) out.AppendRepeated(u' ', fill);
    return;
  }
  const char16_t* text = va_arg(args, const char16_t*);
  if (text == nullptr) text = kNull;
  size_t length = 0;
  while (text[length] != u'\0' && (spec.precision < 0 || length < static_cast<size_t>(spec.precision)))
    ++length;
  AppendPadded(out, spec, text, length);
}

template <class Out>
void FormatInto(Out& out, const char16_t* format, va_list args) {
  va_list ap;
  va_copy(ap, args);
  const char16_t* p = format;
  while (*p != u'\0') {
    // Leaves p on the '%' or the terminating NUL.
    p = out.AppendUntil(p, u'%');
    if (*p == u'\0') break;
    ++p;  // '%'
    if (*p == u'%') {
      out.Append(u'%');
      ++p;
      continue;
    }
    Spec spec;
    // '-' and '0' set their booleans and are also recorded; '+', ' ' and '#' are only recorded.
    // Any other unit ends the flags.
    for (;; ++p) {
      if (*p == u'-') spec.leftAlign = true;
      else if (*p == u'0') spec.zeroPad = true;
      else if (*p == u'+' || *p == u' ' || *p == u'#') {
      } else break;
      spec.AddFlag(static_cast<char>(*p));
    }
    if (*p == u'*') {
      spec.width = va_arg(ap, int);
      // As in C, a negative '*' width means left alignment. -5 gives width 5 with '-' added to the
      // flags that snprintf receives.
      if (spec.width < 0) {
        spec.leftAlign = true;
        spec.AddFlag('-');
        spec.width = -spec.width;
      }
      ++p;
    } else {
      while (*p >= u'0' && *p <= u'9') spec.width = spec.width * 10 + (*p++ - u'0');
    }
    if (*p == u'.') {
      ++p;
      spec.precision = 0;
      if (*p == u'*') {
        spec.precision = va_arg(ap, int);
        // A negative '*' precision counts as none.
        if (spec.precision < 0) spec.precision = -1;
        ++p;
      } else {
        while (*p >= u'0' && *p <= u'9') spec.precision = spec.precision * 10 + (*p++ - u'0');
      }
    }
    // The three-unit prefixes I64 and I32 are tested before the lone I, hh before h and ll before
    // l, so the longer form wins. I32 leaves the default int length.
    if (p[0] == u'I' && p[1] == u'6' && p[2] == u'4') {
      spec.length = Spec::kLongLong;
      p += 3;
    } else if (p[0] == u'I' && p[1] == u'3' && p[2] == u'2') {
      p += 3;
    } else if (*p == u'I') {
      spec.length = Spec::kSize;
      ++p;
    } else if (p[0] == u'h' && p[1] == u'h') {
      spec.length = Spec::kShortShort;
      p += 2;
    } else if (*p == u'h') {
      spec.length = Spec::kShort;
      spec.narrowText = true;
      ++p;
    } else if (p[0] == u'l' && p[1] == u'l') {
      spec.length = Spec::kLongLong;
      p += 2;
    } else if (*p == u'l' || *p == u'w') {
      spec.length = Spec::kLong;
      spec.wideText = true;
      ++p;
    } else if (*p == u'L') {
      spec.length = Spec::kLongDouble;
      ++p;
    } else if (*p == u'z') {
      spec.length = Spec::kSize;
      ++p;
    } else if (*p == u'j') {
      spec.length = Spec::kMax;
      ++p;
    } else if (*p == u't') {
      spec.length = Spec::kPtrDiff;
      ++p;
    }
    char16_t conversion = *p;
    // A format that ends inside a conversion stops here, and that conversion writes nothing.
    if (conversion == u'\0') break;
    ++p;
    switch (conversion) {
      case u'd':
      case u'i':
        AppendSigned(out, spec, static_cast<char>(conversion), ap);
        break;
      case u'u':
      case u'o':
      case u'x':
      case u'X':
        AppendUnsigned(out, spec, static_cast<char>(conversion), ap);
        break;
      case u'f':
      case u'F':
      case u'e':
      case u'E':
      case u'g':
      case u'G':
      case u'a':
      case u'A':
        if (spec.length == Spec::kLongDouble)
          AppendNumber(out, spec, "L", static_cast<char>(conversion), va_arg(ap, long double));
        else
          AppendNumber(out, spec, "", static_cast<char>(conversion), va_arg(ap, double));
        break;
      case u'p':
        AppendNumber(out, spec, "", 'p', va_arg(ap, void*));
        break;
      case u'c': {
        // The int is cut to 16 bits; with h only its low byte is kept.
        char16_t unit = static_cast<char16_t>(va_arg(ap, int));
        if (spec.narrowText) unit = static_cast<unsigned char>(unit);
        AppendPadded(out, spec, &unit, 1);
        break;
      }
      case u'C': {
        // By default %C is a narrow char, and with l or w it is a wide unit.
        char16_t unit = spec.wideText ? static_cast<char16_t>(va_arg(ap, int))
                                      : static_cast<unsigned char>(va_arg(ap, int));
        AppendPadded(out, spec, &unit, 1);
        break;
      }
      // %s is wide unless h is given; %S is narrow unless l or w is given.
      case u's':
        AppendString(out, spec, spec.narrowText, ap);
        break;
      case u'S':
        AppendString(out, spec, !spec.wideText, ap);
        break;
      default:
        // An unknown conversion is copied as written.
        out.Append(u'%');
        // Only '%' and the conversion unit are written, not the flags, width or length parsed
        // before it.
        out.Append(conversion);
        break;
    }
  }
  // Ends only the copy; the caller still owns args and ends it.
  va_end(ap);
}

}  // namespace

// The wrapper lets FormatInto append to the string through the same calls it uses on the UTF-8
// writer.
void AppendFormatV(WideString& out, const char16_t* format, va_list args) {
  WideOut wide(out);
  FormatInto(wide, format, args);
}

// The writer is used as it is, since it already has the four calls FormatInto makes.
void FormatUtf8V(CUtf8Writer& out, const char16_t* format, va_list args) {
  FormatInto(out, format, args);
}

void AppendFormat(WideString& out, const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  AppendFormatV(out, format, args);
  va_end(args);
}

WideString FormatWide(const char16_t* format, ...) {
  WideString out;
  va_list args;
  va_start(args, format);
  AppendFormatV(out, format, args);
  va_end(args);
  return out;
}

}  // namespace platform
