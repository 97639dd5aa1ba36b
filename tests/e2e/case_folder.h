#pragma once
// An end-to-end case kept as files, one folder per case:
//   args                  the program's arguments, one a line (optional)
//   work/<file>           put in the working directory before the run
//   Script/<file>         put in the sibling ..\Script folder
//   expected/stdout       the exact standard output; "{LINE}" stands for a run of digits
//   expected/stderr       the exact standard error (absent: empty)
//   expected/status       the exit status (absent: 0)
//   expected/work/<file>  a file the run must leave, byte for byte
//   expected/absent       files that must not exist after the run, one a line
// A file named NAME holds UTF-8 text standing for UTF-16LE with FF FE in front, as scripts and
// tables are stored; NAME.nobom stands for UTF-16LE without FF FE; NAME.raw is taken byte for
// byte.
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/harness.h"

namespace e2e {

struct CaseFolder {
  std::string name;
  std::vector<File> files;
  std::vector<std::string> args;
  Expect expect;
};

// Reads a case folder; throws std::runtime_error naming what is wrong with it.
CaseFolder LoadCase(const std::filesystem::path& folder);

// True when the folder is a case (it has an "expected" folder).
bool IsCase(const std::filesystem::path& folder);

// The bytes a case file stands for, by its name (see above), and the name without the suffix.
File DecodeCaseFile(const std::string& path, const std::string& bytes);

}  // namespace e2e
