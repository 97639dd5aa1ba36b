/*
 * Turns a case folder into a CaseFolder. Arguments come from args, input files from work/ and
 * Script/, and the expected output, status and files from expected/. Each file found goes through
 * DecodeCaseFile, which picks its bytes by suffix. Names listed in expected/absent become entries
 * holding kMissing. Unreadable files, bad UTF-8 and a bad status each throw std::runtime_error
 * naming the file.
 */
#include "e2e/case_folder.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace e2e {
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool EndsWith(const std::string& text, const std::string& end) {
  // The size check keeps compare from starting before the beginning of text.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The lines of a small list file; a last newline ends the last line, "\r\n" counts as one.
std::vector<std::string> ListLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // So "a\r\n" and "a\n" both give "a".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Every file under folder, as "<prefix><relative path>", in a stable order.
void AddTree(const fs::path& folder, const std::string& prefix, std::vector<File>& files) {
  if (!fs::is_directory(folder)) return;
  std::vector<fs::path> paths;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) paths.push_back(entry.path());
  // Sorting fixes the order, since directory iteration order is unspecified.
  std::sort(paths.begin(), paths.end());
  for (const fs::path& path : paths) {
    // The suffix is dropped before the prefix is added, so "Script/x.raw" becomes "../Script/x".
    File file = DecodeCaseFile(fs::relative(path, folder).generic_string(), ReadAll(path));
    file.path = prefix + file.path;
    files.push_back(std::move(file));
  }
}

}  // namespace

File DecodeCaseFile(const std::string& path, const std::string& bytes) {
  try {
    if (EndsWith(path, ".raw")) return {path.substr(0, path.size() - 4), bytes};
    if (EndsWith(path, ".nobom")) return {path.substr(0, path.size() - 6), Utf16Bare(FromUtf8(bytes))};
    return {path, Utf16(FromUtf8(bytes))};
  } catch (const std::runtime_error& error) {
    // Rethrows FromUtf8's error with the case file's path in front.
    throw std::runtime_error(path + ": " + error.what() + " (name it .raw to keep its bytes)");
  }
}

bool IsCase(const fs::path& folder) { return fs::is_directory(folder / "expected"); }

CaseFolder LoadCase(const fs::path& folder) {
  if (!IsCase(folder)) throw std::runtime_error(folder.string() + " has no expected/ folder");
  CaseFolder result;
  result.name = folder.filename().string();
  if (fs::exists(folder / "args")) result.args = ListLines(ReadAll(folder / "args"));
  AddTree(folder / "work", "", result.files);
  // Paths are taken relative to the working directory, so this prefix writes the files into the
  // sibling Script folder.
  AddTree(folder / "Script", "../Script/", result.files);

  fs::path expected = folder / "expected";
  if (fs::exists(expected / "stdout")) result.expect.out = ReadAll(expected / "stdout");
  if (fs::exists(expected / "stderr")) result.expect.err = ReadAll(expected / "stderr");
  if (fs::exists(expected / "status")) {
    std::string text = ReadAll(expected / "status");
    try {
      size_t used = 0;
      result.expect.exitCode = std::stoi(text, &used);
      // Anything but whitespace after the number, as in "1x", fails. The invalid_argument and
      // out_of_range from std::stoi both derive from logic_error and are caught below.
      if (text.find_first_not_of(" \t\r\n", used) != std::string::npos) throw std::invalid_argument("");
    } catch (const std::logic_error&) {
      throw std::runtime_error((expected / "status").string() + ": not a number: " + text);
    }
  }
  AddTree(expected / "work", "", result.expect.files);
  if (fs::exists(expected / "absent")) {
    for (const std::string& name : ListLines(ReadAll(expected / "absent")))
      if (!name.empty()) result.expect.files.push_back({name, std::string(kMissing)});
  }
  return result;
}

}  // namespace e2e
