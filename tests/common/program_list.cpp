/*
 * Reads the program list one line at a time and skips empty lines and lines starting with "#".
 * Each other line becomes a ProgramEntry, and its last three columns are split on commas.
 */
#include "common/program_list.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace common {
namespace {

std::vector<std::string> SplitList(const std::string& field) {
  std::vector<std::string> items;
  // "-" gives an empty list. Otherwise "a,b" gives {"a","b"}, and a trailing comma adds no empty
  // item.
  if (field == "-") return items;
  std::istringstream in(field);
  std::string item;
  while (std::getline(in, item, ',')) items.push_back(item);
  return items;
}

}  // namespace

std::vector<ProgramEntry> ReadProgramList(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<ProgramEntry> programs;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string scripts;
    std::string tables;
    std::string args;
    ProgramEntry entry;
    // Any columns past the fifth are ignored. A line of only spaces has no first column, so it
    // throws here.
    if (!(fields >> entry.name >> entry.folder >> scripts >> tables >> args))
      throw std::runtime_error(path + ": a line without its five columns: " + line);
    entry.scripts = SplitList(scripts);
    entry.tables = SplitList(tables);
    entry.args = SplitList(args);
    programs.push_back(std::move(entry));
  }
  return programs;
}

}  // namespace common
