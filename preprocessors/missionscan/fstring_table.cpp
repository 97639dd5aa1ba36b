#include "fstring_table.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>

#include "foundation/byte_stream.h"
#include "foundation/name_table.h"
#include "platform/console.h"
#include "platform/file_open.h"
#include "platform/wide_format.h"

CFStringTable g_fstringTable;

bool CFStringTable::Load(const WideString& path) {
  slots_.clear();
  units_.clear();
  failed_ = false;
  // A missing fstring.txt is an empty table: nothing is said, every numbered choice then comes
  // out empty. One that is there but cannot be opened is said, and noted: the run cannot go on.
  FILE* file = platform::OpenFile(path, "rb");
  if (file == nullptr) {
    int error = errno;
    if (!platform::IsAbsence(error)) {
      failed_ = true;
      platform::PrintOpenFailure(platform::Stream::kOut, path.c_str(), error);
    }
    return true;
  }
  // The texts take no more units than the file holds: room for them all at once, rather than
  // copying them over each time the buffer grows.
  struct stat info;
  if (::fstat(::fileno(file), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
    units_.Reserve(static_cast<size_t>(info.st_size) / 2);
  CByteStream stream(file);
  stream.SkipByteOrderMark();
  bool inRange = true;
  while (!stream.AtEnd()) {
    int number = ReadDecimalInt(stream);
    if (stream.AtEnd()) break;  // a number without its text
    // The text goes straight to its place in the buffer, and is taken back if it is not kept.
    size_t start = units_.size();
    AppendBracketedName(stream, units_);
    if (units_.size() == start) break;
    if (number < 0 || number >= kMaxCount) {
      units_.resize(start);
      platform::PrintWide(platform::Stream::kOut,
                          u"fstring index is invalid. below 0 or exceeded max_count[%d]\r\n",
                          kMaxCount);
      inRange = false;
      break;
    }
    if (Find(number) != nullptr)
      platform::PrintWide(platform::Stream::kOut, u"fstring index[%d] is duplicated.\r\n", number);
    Store(number, start);
  }
  std::fclose(file);
  if (stream.Failed()) {
    failed_ = true;
    platform::PrintReadFailure(platform::Stream::kOut, path.c_str());
  }
  return inRange;
}

void CFStringTable::CUnitBuffer::Reserve(size_t units) {
  if (units <= capacity_) return;
  platform::LargeBlock<char16_t> larger = platform::AllocateLargeArray<char16_t>(units);
  if (larger == nullptr) throw std::bad_alloc();
  if (size_ > 0) std::memcpy(larger.get(), data_.get(), size_ * sizeof(char16_t));
  data_ = std::move(larger);
  capacity_ = units;
}

void CFStringTable::Store(int index, size_t start) {
  size_t slot = static_cast<size_t>(index);
  if (slot >= slots_.size()) slots_.resize(slot + 1, 0);
  // The later record wins.
  slots_[slot] = start + 1;
  units_.push_back(u'\0');
  maxIndex_ = std::max(maxIndex_, index);
}

const char16_t* CFStringTable::Find(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= slots_.size() || slots_[index] == 0) return nullptr;
  return units_.data() + slots_[index] - 1;
}

const char16_t* CFStringTable::Format(int index, std::initializer_list<int> arguments) {
  result_[0] = 0;
  if (index < 0 || index > maxIndex_) {
    platform::PrintWide(platform::Stream::kOut, u"FString[%d] : index is invalid\r\n", index);
    return result_;
  }
  const char16_t* text = Find(index);
  if (text == nullptr) return result_;
  // A formatted text longer than the result is cut to what fits.
  WideString formatted;
  FormatWithNumbers(formatted, text, arguments, kResultUnits - 1);
  size_t length = std::min(formatted.size(), kResultUnits - 1);
  std::memcpy(result_, formatted.data(), length * sizeof(char16_t));
  result_[length] = 0;
  return result_;
}

bool LoadFString(const WideString& path) { return g_fstringTable.Load(path); }

const char16_t* FString(int index, std::initializer_list<int> arguments) {
  return g_fstringTable.Format(index, arguments);
}

namespace {

// The numbers a text is formatted with, handed out in order; 0 once they run out (the table's
// texts may hold more conversions than the caller passed numbers).
class CNumberArguments {
 public:
  CNumberArguments(const int* begin, const int* end) : next_(begin), end_(end) {}
  int Next() { return next_ == end_ ? 0 : *next_++; }

 private:
  const int* next_;
  const int* end_;
};

bool IsDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }

// A width or precision written in the text, held to the limit: a longer one would only pad past
// what the result keeps.
int BoundedCount(const char16_t*& p, int bound) {
  int count = 0;
  while (IsDigit(*p)) {
    if (count < bound) count = count * 10 + (*p - u'0');
    ++p;
  }
  return std::min(count, bound);
}

}  // namespace

void FormatWithNumbers(WideString& out, const char16_t* format, std::initializer_list<int> numbers,
                       size_t limit) {
  CNumberArguments arguments(numbers.begin(), numbers.end());
  const int bound = static_cast<int>(std::min<size_t>(limit + 1, 1 << 20));
  const char16_t* p = format;
  while (*p != u'\0' && out.size() < limit) {
    const char16_t* run = p;
    while (*p != u'\0' && *p != u'%') ++p;
    out.append(run, static_cast<size_t>(p - run));
    if (*p == u'\0') break;
    // One conversion, rebuilt with its width and precision bounded, then formatted with the
    // argument of the type the wide formatter takes for it.
    ++p;
    WideString spec = u"%";
    while (*p == u'-' || *p == u'0' || *p == u'+' || *p == u' ' || *p == u'#') spec.push_back(*p++);
    auto appendCount = [&](int count) { spec += platform::FormatWide(u"%d", count); };
    if (*p == u'*') {
      ++p;
      appendCount(std::clamp(arguments.Next(), -bound, bound));
    } else if (IsDigit(*p)) {
      appendCount(BoundedCount(p, bound));
    }
    if (*p == u'.') {
      ++p;
      spec.push_back(u'.');
      if (*p == u'*') {
        // A negative precision from the arguments counts as none.
        ++p;
        int precision = arguments.Next();
        if (precision < 0) spec.pop_back();
        else appendCount(std::min(precision, bound));
      } else {
        appendCount(BoundedCount(p, bound));
      }
    }
    const char16_t* lengthStart = p;
    if ((p[0] == u'I' && p[1] == u'6' && p[2] == u'4') || (p[0] == u'I' && p[1] == u'3' && p[2] == u'2')) p += 3;
    else if ((p[0] == u'h' && p[1] == u'h') || (p[0] == u'l' && p[1] == u'l')) p += 2;
    else if (*p == u'I' || *p == u'h' || *p == u'l' || *p == u'w' || *p == u'L' || *p == u'z' ||
             *p == u'j' || *p == u't') ++p;
    std::u16string_view length(lengthStart, static_cast<size_t>(p - lengthStart));
    char16_t conversion = *p;
    if (conversion == u'\0') break;  // a "%" at the end of the text prints nothing
    ++p;
    spec.append(length);
    spec.push_back(conversion);
    const char16_t* text = spec.c_str();
    bool longLong = length == u"ll" || length == u"I64";
    bool size = length == u"z" || length == u"I" || length == u"j" || length == u"t";
    bool isLong = length == u"l" || length == u"w";
    switch (conversion) {
      case u'%':
        out.push_back(u'%');
        break;
      case u'd':
      case u'i': {
        long long value = arguments.Next();
        if (longLong) platform::AppendFormat(out, text, value);
        else if (size) platform::AppendFormat(out, text, static_cast<ptrdiff_t>(value));
        else if (isLong) platform::AppendFormat(out, text, static_cast<long>(value));
        else platform::AppendFormat(out, text, static_cast<int>(value));
        break;
      }
      case u'u':
      case u'o':
      case u'x':
      case u'X': {
        unsigned value = static_cast<unsigned>(arguments.Next());
        if (longLong) platform::AppendFormat(out, text, static_cast<unsigned long long>(value));
        else if (size) platform::AppendFormat(out, text, static_cast<size_t>(value));
        else if (isLong) platform::AppendFormat(out, text, static_cast<unsigned long>(value));
        else platform::AppendFormat(out, text, value);
        break;
      }
      case u'f':
      case u'F':
      case u'e':
      case u'E':
      case u'g':
      case u'G':
      case u'a':
      case u'A': {
        double value = arguments.Next();
        if (length == u"L") platform::AppendFormat(out, text, static_cast<long double>(value));
        else platform::AppendFormat(out, text, value);
        break;
      }
      case u'c':
      case u'C':
        platform::AppendFormat(out, text, arguments.Next());
        break;
      case u's':
      case u'S': {
        // The arguments are numbers: a string conversion sees a null string.
        arguments.Next();
        bool narrow = (conversion == u's') ? length == u"h" : !(length == u"l" || length == u"w");
        if (narrow) platform::AppendFormat(out, text, static_cast<const char*>(nullptr));
        else platform::AppendFormat(out, text, static_cast<const char16_t*>(nullptr));
        break;
      }
      case u'p':
        arguments.Next();
        platform::AppendFormat(out, text, static_cast<void*>(nullptr));
        break;
      default:
        // Not a conversion: the formatter copies "%" and the unit, taking no argument.
        platform::AppendFormat(out, text);
        break;
    }
  }
  if (out.size() > limit) out.resize(limit);
}
