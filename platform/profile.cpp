/*
 * Sets or deletes one key or section in an ini file by reading it whole, splitting it into lines
 * that keep their own endings, editing those lines and joining them back.
 * WritePrivateProfileStringW picks the UTF-16LE or ANSI path from the first two bytes; each path
 * turns the bytes into text of its character type, runs the shared Edit template and turns the
 * result back. The file is rewritten through ReplaceFile only when Edit reports a change.
 */
#include "platform/profile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/file_open.h"
#include "platform/wide_string.h"

namespace platform {
namespace {

template <class Char>
using Text = std::basic_string<Char>;

template <class Char>
struct Line {
  Text<Char> text;
  Text<Char> end;  // "\r\n", "\n" or nothing (the last line)
};

template <class Char>
bool IsBlank(Char c) {
  return c == Char(' ') || c == Char('\t');
}

// Strips spaces and tabs from both ends of text[from, to); with from == to the result is empty.
template <class Char>
Text<Char> Trim(const Text<Char>& text, size_t from, size_t to) {
  while (from < to && IsBlank(text[from])) ++from;
  while (to > from && IsBlank(text[to - 1])) --to;
  return text.substr(from, to - from);
}

template <class Char>
bool SameIgnoringCase(const Text<Char>& a, const Text<Char>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    Char x = a[i], y = b[i];
    if (x >= Char('A') && x <= Char('Z')) x = static_cast<Char>(x + 32);
    if (y >= Char('A') && y <= Char('Z')) y = static_cast<Char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// The name of a "[name]" line, or false when the line is no section header.
template <class Char>
bool SectionName(const Text<Char>& text, Text<Char>& name) {
  // Leading blanks are allowed, and a missing ']' takes the rest of the line as the name, so " [
  // Foo ] x" gives "Foo" and "[Foo" also gives "Foo".
  size_t open = 0;
  while (open < text.size() && IsBlank(text[open])) ++open;
  if (open == text.size() || text[open] != Char('[')) return false;
  size_t close = text.find(Char(']'), open + 1);
  if (close == Text<Char>::npos) close = text.size();
  name = Trim(text, open + 1, close);
  return true;
}

template <class Char>
bool IsKeyLine(const Text<Char>& text, const Text<Char>& key) {
  // The key is what precedes the first '=', trimmed; a line with no '=' never matches, so comments
  // and blank lines are passed over.
  size_t equals = text.find(Char('='));
  return equals != Text<Char>::npos && SameIgnoringCase(Trim(text, 0, equals), key);
}

template <class Char>
std::vector<Line<Char>> SplitLines(const Text<Char>& content) {
  std::vector<Line<Char>> lines;
  size_t start = 0;
  // "a\r\nb" becomes {"a", "\r\n"} and {"b", ""}; content ending in a newline gives no empty last
  // line, and empty content gives no lines at all.
  while (start < content.size()) {
    size_t newline = content.find(Char('\n'), start);
    if (newline == Text<Char>::npos) {
      lines.push_back({content.substr(start), {}});
      break;
    }
    size_t end = newline;
    // A '\r' just before the '\n' goes into the line's end rather than its text, so it is kept on
    // rejoin and ignored by the matching.
    if (end > start && content[end - 1] == Char('\r')) --end;
    lines.push_back({content.substr(start, end - start), content.substr(end, newline + 1 - end)});
    start = newline + 1;
  }
  return lines;
}

template <class Char>
Text<Char> NewlineOf(const std::vector<Line<Char>>& lines) {
  for (const Line<Char>& line : lines)
    if (!line.end.empty()) return line.end;
  return {Char('\r'), Char('\n')};
}

// Applies the change to the lines; answers whether anything changed.
template <class Char>
bool Edit(std::vector<Line<Char>>& lines, const Text<Char>& section, const Text<Char>* key,
          const Text<Char>* value) {
  const Text<Char> newline = NewlineOf(lines);
  const Text<Char> wantedSection = Trim(section, 0, section.size());
  size_t begin = lines.size();
  Text<Char> name;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (SectionName(lines[i].text, name) && SameIgnoringCase(name, wantedSection)) {
      begin = i;
      break;
    }
  }
  auto entry = [&] {
    Text<Char> text = Trim(*key, 0, key->size());
    text.push_back(Char('='));
    text += *value;
    return Line<Char>{text, newline};
  };
  // A missing section is created only to set a key; deleting from it changes nothing. A last line
  // without an ending gets one first, so the header starts on a line of its own.
  if (begin == lines.size()) {
    if (key == nullptr || value == nullptr) return false;
    if (!lines.empty() && lines.back().end.empty()) lines.back().end = newline;
    Text<Char> header(1, Char('['));
    header += wantedSection;
    header.push_back(Char(']'));
    lines.push_back({header, newline});
    lines.push_back(entry());
    return true;
  }
  // end is the next header or the end of the file, so the section's own lines are those strictly
  // between begin and end.
  size_t end = begin + 1;
  while (end < lines.size() && !SectionName(lines[end].text, name)) ++end;
  if (key == nullptr) {
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(begin),
                lines.begin() + static_cast<std::ptrdiff_t>(end));
    return true;
  }
  const Text<Char> wantedKey = Trim(*key, 0, key->size());
  // Only the first line with the key is replaced or erased; a replaced line keeps its own ending.
  for (size_t i = begin + 1; i < end; ++i) {
    if (!IsKeyLine(lines[i].text, wantedKey)) continue;
    if (value == nullptr) {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      Text<Char> lineEnd = lines[i].end;
      lines[i] = entry();
      lines[i].end = lineEnd;
    }
    return true;
  }
  if (value == nullptr) return false;
  // The new key goes after the last non-blank line of the section, so trailing blank lines still
  // separate it from the next header: with [A], x=1, a blank line, [B], after is 1 and y=2 is
  // inserted at 2.
  size_t after = begin;
  for (size_t i = begin + 1; i < end; ++i)
    if (!Trim(lines[i].text, 0, lines[i].text.size()).empty()) after = i;
  if (lines[after].end.empty()) lines[after].end = newline;
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after + 1), entry());
  return true;
}

template <class Char>
Text<Char> Join(const std::vector<Line<Char>>& lines) {
  Text<Char> content;
  for (const Line<Char>& line : lines) {
    content += line.text;
    content += line.end;
  }
  return content;
}

// A file that fopen reports as ENOENT counts as empty and not there, and the call succeeds; any
// other open or read error fails it.
bool ReadFile(const std::string& path, std::string& content, bool& exists) {
  content.clear();
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    exists = false;
    return errno == ENOENT;
  }
  exists = true;
  char block[4096];
  size_t count;
  while ((count = std::fread(block, 1, sizeof block, file)) > 0) content.append(block, count);
  bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

// Writes the content to a new file beside the old one and puts it in the old one's place,
// with the old one's permissions.
bool ReplaceFile(const std::string& path, const std::string& content, bool exists) {
  std::string target = path;
  mode_t mode = 0;
  if (exists) {
    // realpath follows symbolic links, so the rename replaces the file they point to rather than
    // the link; when it fails, the path is used as it is.
    char* real = ::realpath(path.c_str(), nullptr);
    if (real != nullptr) {
      target = real;
      std::free(real);
    }
    struct stat info;
    if (::stat(target.c_str(), &info) != 0) return false;
    mode = info.st_mode & 07777;
  }
  if (!exists) {
    FILE* file = std::fopen(target.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    return std::fclose(file) == 0 && ok;
  }
  // The temporary file lies in the target's own folder so that rename puts it in place in one
  // step. It gets the old file's permission bits before any content, and it is removed whenever a
  // step fails.
  std::string temporary = target + ".XXXXXX";
  int descriptor = ::mkstemp(temporary.data());
  if (descriptor < 0) return false;
  bool ok = ::fchmod(descriptor, mode) == 0;
  size_t written = 0;
  while (ok && written < content.size()) {
    ssize_t count = ::write(descriptor, content.data() + written, content.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0)
      ok = false;
    else
      written += static_cast<size_t>(count);
  }
  ok = ::close(descriptor) == 0 && ok;
  ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

std::string ToAnsi(const char16_t* text) {
  // The conversion is asked for its size first; the resize drops the last unit as the terminator,
  // and a count of 1 or less gives an empty string.
  int size = WideCharToMultiByte(text, -1, nullptr, 0);
  if (size <= 1) return {};
  std::string narrow(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(text, -1, narrow.data(), size);
  narrow.resize(static_cast<size_t>(size) - 1);
  return narrow;
}

bool EditAnsi(std::string& content, const char16_t* section, const char16_t* key,
              const char16_t* value) {
  std::vector<Line<char>> lines = SplitLines(content);
  // A null key or value stays distinct from an empty one by reaching Edit as a null pointer, since
  // null there means delete.
  std::string narrowKey = key != nullptr ? ToAnsi(key) : std::string();
  std::string narrowValue = value != nullptr ? ToAnsi(value) : std::string();
  if (!Edit(lines, ToAnsi(section), key != nullptr ? &narrowKey : nullptr,
            value != nullptr ? &narrowValue : nullptr))
    return false;
  content = Join(lines);
  return true;
}

bool EditUtf16(std::string& content, const char16_t* section, const char16_t* key,
               const char16_t* value) {
  // After the byte-order mark; a lone last byte stays where it is.
  WideString units;
  // Called only when the content has at least two bytes. Units are read little-endian after the
  // two-byte mark, so bytes 41 00 give u'A'; with an odd size the last byte goes to tail and is
  // appended unchanged.
  size_t pairs = (content.size() - 2) / 2;
  units.reserve(pairs);
  for (size_t i = 0; i < pairs; ++i)
    units.push_back(static_cast<char16_t>(static_cast<unsigned char>(content[2 + 2 * i]) |
                                          static_cast<unsigned char>(content[3 + 2 * i]) << 8));
  std::string tail = content.substr(2 + 2 * pairs);
  std::vector<Line<char16_t>> lines = SplitLines(units);
  WideString wideKey = key != nullptr ? WideString(key) : WideString();
  WideString wideValue = value != nullptr ? WideString(value) : WideString();
  if (!Edit(lines, WideString(section), key != nullptr ? &wideKey : nullptr,
            value != nullptr ? &wideValue : nullptr))
    return false;
  units = Join(lines);
  content.assign("\xFF\xFE");
  for (char16_t unit : units) {
    content.push_back(static_cast<char>(unit & 0xFF));
    content.push_back(static_cast<char>(unit >> 8));
  }
  content += tail;
  return true;
}

}  // namespace

bool WritePrivateProfileStringW(const char16_t* section, const char16_t* key, const char16_t* value,
                                const char16_t* fileName) {
  if (section == nullptr || fileName == nullptr || *fileName == u'\0') return false;
  std::string path = ResolvePath(WideString(fileName));
  std::string content;
  bool exists = false;
  // A file that is not there reads as empty text, so the edit creates it in the ANSI form.
  if (!ReadFile(path, content, exists)) return false;
  bool wide = content.size() >= 2 && static_cast<unsigned char>(content[0]) == 0xFF &&
              static_cast<unsigned char>(content[1]) == 0xFE;
  bool changed =
      wide ? EditUtf16(content, section, key, value) : EditAnsi(content, section, key, value);
  // When nothing changed, as when deleting what is not there, the call answers true without
  // touching the file.
  if (!changed) return true;
  return ReplaceFile(path, content, exists);
}

}  // namespace platform
