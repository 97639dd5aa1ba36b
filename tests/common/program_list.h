#pragma once
// The suite's one list of programs (programs.txt at the top of the source tree): one program a
// line, in the order a world runs them, with its folder, the scripts it reads, the tables it
// writes and its arguments ("-" for none; lists are comma-separated).
#include <string>
#include <vector>

namespace common {

struct ProgramEntry {
  std::string name;
  std::string folder;
  std::vector<std::string> scripts;  // the first is the program's own script
  std::vector<std::string> tables;
  std::vector<std::string> args;
};

// Reads the list; throws std::runtime_error when the file cannot be read.
std::vector<ProgramEntry> ReadProgramList(const std::string& path);

}  // namespace common
