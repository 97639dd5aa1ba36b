#include "platform/console.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/wide_format.h"

namespace platform {
namespace {

FILE* Handle(Stream stream) { return stream == Stream::kOut ? stdout : stderr; }

void Put(Stream stream, const char* bytes, size_t count) {
  if (stream == Stream::kErr) std::fflush(stdout);
  std::fwrite(bytes, 1, count, Handle(stream));
  if (stream == Stream::kErr) std::fflush(stderr);
}

}  // namespace

void AppendUtf8(std::string& out, const char16_t* units, size_t count) {
  // Most text is ASCII: a run of it is copied a byte a unit in one go.
  size_t ascii = 0;
  while (ascii < count && units[ascii] < 0x80) ++ascii;
  size_t start = out.size();
  out.resize(start + ascii);
  for (size_t i = 0; i < ascii; ++i) out[start + i] = static_cast<char>(units[i]);
  for (size_t i = ascii; i < count; ++i) {
    char32_t c = units[i];
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    }
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

void WriteWide(Stream stream, const char16_t* units, size_t count) {
  thread_local std::string encoded;
  encoded.clear();
  AppendUtf8(encoded, units, count);
  Put(stream, encoded.data(), encoded.size());
}

void WriteNarrow(Stream stream, const char* bytes, size_t count) { Put(stream, bytes, count); }

void PrintWideV(Stream stream, const char16_t* format, va_list args) {
  thread_local WideString text;
  text.clear();
  AppendFormatV(text, format, args);
  WriteWide(stream, text.data(), text.size());
}

void PrintWide(Stream stream, const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  PrintWideV(stream, format, args);
  va_end(args);
}

void PrintNarrow(Stream stream, const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  char small[512];
  int needed = std::vsnprintf(small, sizeof small, format, args);
  if (needed >= 0) {
    if (static_cast<size_t>(needed) < sizeof small) {
      Put(stream, small, static_cast<size_t>(needed));
    } else {
      std::string big(static_cast<size_t>(needed) + 1, '\0');
      std::vsnprintf(big.data(), big.size(), format, copy);
      Put(stream, big.data(), static_cast<size_t>(needed));
    }
  }
  va_end(copy);
  va_end(args);
}

void FlushConsole() {
  std::fflush(stdout);
  std::fflush(stderr);
}

void OpenStandardStreams() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) != -1) continue;
    // open takes the lowest free descriptor: this one.
    int opened = open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
    if (opened != descriptor && opened >= 0) close(opened);
  }
}

bool CloseConsole() {
  bool outOk = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  bool errOk = std::fflush(stderr) == 0 && std::ferror(stderr) == 0;
  if (!outOk) {
    static const char kMessage[] = "The report could not be written to standard output.\n";
    std::fwrite(kMessage, 1, sizeof kMessage - 1, stderr);
    std::fflush(stderr);
  }
  return outOk && errOk;
}

}  // namespace platform
