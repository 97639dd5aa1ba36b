#include "platform/console.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/utf8_writer.h"
#include "platform/wide_format.h"

namespace platform {
namespace {

// What became of the writes to a stream.
struct StreamState {
  int error = 0;  // the errno of the first write that failed; 0 while everything got out
  bool closedAtStart = false;
};

StreamState gStates[2];
bool gDropped = false;  // DropConsoleOutput

FILE* Handle(Stream stream) { return stream == Stream::kOut ? stdout : stderr; }
StreamState& State(Stream stream) { return gStates[stream == Stream::kOut ? 0 : 1]; }

// Notes the first failed write of the stream, with its reason.
void Check(Stream stream) {
  StreamState& state = State(stream);
  if (state.error == 0 && std::ferror(Handle(stream)) != 0) state.error = errno != 0 ? errno : EIO;
}

void Put(Stream stream, const char* bytes, size_t count) {
  if (gDropped) return;
  StreamState& state = State(stream);
  // Whatever goes to a stream that was closed at the start is lost (it goes to /dev/null).
  if (state.closedAtStart && count > 0 && state.error == 0) state.error = EBADF;
  if (stream == Stream::kErr) {
    std::fflush(stdout);
    Check(Stream::kOut);
  }
  // The programs write from one thread: the stream's lock is not needed.
  ::fwrite_unlocked(bytes, 1, count, Handle(stream));
  if (stream == Stream::kErr) std::fflush(stderr);
  Check(stream);
}

}  // namespace

bool OpenStandardStreams() {
  bool ok = true;
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lower descriptors are open by now, so /dev/null takes this one.
    int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened != fd) {
      if (opened >= 0) ::close(opened);
      ok = false;
      continue;
    }
    if (fd > 0) State(fd == 1 ? Stream::kOut : Stream::kErr).closedAtStart = true;
  }
  // Standard output into a file or a pipe goes out in large blocks; on a terminal it keeps its
  // line buffering, so that messages show as they come.
  static char outBuffer[size_t{1} << 16];
  if (::isatty(1) == 0) std::setvbuf(stdout, outBuffer, _IOFBF, sizeof outBuffer);
  return ok;
}

void AppendUtf8(std::string& out, const char16_t* units, size_t count) {
  CUtf8Writer utf8(out);
  utf8.Append(units, count);
  utf8.Finish();
}

void WriteWide(Stream stream, const char16_t* units, size_t count) {
  thread_local std::string encoded;
  encoded.clear();
  AppendUtf8(encoded, units, count);
  Put(stream, encoded.data(), encoded.size());
}

void WriteNarrow(Stream stream, const char* bytes, size_t count) { Put(stream, bytes, count); }

void PrintWideV(Stream stream, const char16_t* format, va_list args) {
  thread_local std::string longText;  // a text longer than the writer's buffer
  longText.clear();
  CUtf8Writer utf8(longText);
  FormatUtf8V(utf8, format, args);
  utf8.EndText();
  std::string_view text = utf8.Take();
  Put(stream, text.data(), text.size());
}

void PrintWide(Stream stream, const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  PrintWideV(stream, format, args);
  va_end(args);
}

bool PrintWideLine(Stream stream, std::string_view prefix, const char16_t* format, va_list args,
                   std::string_view suffix) {
  thread_local std::string longLine;  // a line longer than the writer's buffer
  longLine.clear();
  CUtf8Writer utf8(longLine, CUtf8Writer::Nul::kEndsText);
  utf8.AppendRaw(prefix);
  FormatUtf8V(utf8, format, args);
  if (utf8.UnitCount() == 0) return false;
  utf8.EndText();
  utf8.AppendRaw(suffix);
  std::string_view line = utf8.Take();
  Put(stream, line.data(), line.size());
  return true;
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

void DropConsoleOutput() { gDropped = true; }

void FlushConsole() {
  std::fflush(stdout);
  Check(Stream::kOut);
  std::fflush(stderr);
  Check(Stream::kErr);
}

void PrintReadFailure(Stream stream, const char16_t* name) {
  PrintWide(stream, u"Reading %s failed\n", name);
}

void PrintReadFailure(Stream stream, const char* name) {
  PrintWide(stream, u"Reading %hs failed\n", name);
}

void PrintOpenFailure(Stream stream, const char16_t* name, int error) {
  PrintWide(stream, u"Opening %s failed: %hs\n", name, std::strerror(error));
}

void PrintWriteFailure(Stream stream, const char* name) {
  PrintNarrow(stream, "Writing %s failed\n", name);
}

bool CloseConsole() {
  FlushConsole();
  const StreamState& out = State(Stream::kOut);
  const StreamState& err = State(Stream::kErr);
  if (out.error != 0) {
    std::fprintf(stderr, "Writing standard output failed: %s\n", std::strerror(out.error));
    std::fflush(stderr);
    Check(Stream::kErr);
  }
  return out.error == 0 && err.error == 0;
}

}  // namespace platform
