#pragma once
// End-to-end cases: a program run in a fresh temporary working directory on files written by
// the case, its standard output, standard error, exit code and output files compared exactly.
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

// UTF-16LE bytes with the byte-order mark FF FE in front, as the scripts and tables are stored.
std::string Utf16(std::u16string_view text);
// UTF-16LE bytes without a byte-order mark.
std::string Utf16Bare(std::u16string_view text);
// The UTF-8 form of the text, as the console shows it.
std::string Utf8(std::u16string_view text);

// A file of a case. The path is relative to the working directory; "../Script/<name>" lands in
// the sibling Script folder.
struct File {
  std::string path;
  std::string bytes;
};

struct Result {
  std::string out;
  std::string err;
  int exitCode = -1;
  std::string workDir;
  // The bytes of a file the run left, or "<missing>" when there is none.
  std::string ReadFile(const std::string& path) const;
};

// Runs the program (the one the test binary was built for) in a fresh working directory
// holding the given files.
Result Run(const std::vector<File>& files, const std::vector<std::string>& args = {});

struct Expect {
  std::string out;  // "{LINE}" stands for a run of digits (a source line number)
  std::string err;
  int exitCode = 0;
  std::vector<File> files;  // output files and their exact bytes; "<missing>" for none
};

// Checks a run against what the case expects (GoogleTest expectations).
void Check(const Result& result, const Expect& expect);

// Runs and checks in one step.
void RunAndCheck(const std::vector<File>& files, const Expect& expect,
                 const std::vector<std::string>& args = {});

// "Can't find precompiled file[...]\r\n" for each of the six tables, or for all but the ones
// named in present.
std::string MissingTables(const std::vector<std::string>& present = {});

// Readable form of bytes for failure messages.
std::string Printable(const std::string& bytes);

}  // namespace e2e
