// Runs end-to-end case folders against one program:
//   quorvel_cases <program> <case folder or folder of cases>...
// Each case is one GoogleTest test named <program>.<case>; CTest registers one test per case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "e2e/case_folder.h"
#include "e2e/harness.h"

namespace {
namespace fs = std::filesystem;

// Registers one GoogleTest test for each case named on the command line and runs each through the
// harness. main records the program's absolute path, then expands each argument into a single case
// or the sorted cases inside a folder, and registers each through Register. Register's factory
// builds a CaseTest holding the folder, and that test loads the case only when it runs, so a bad
// folder fails just its own test. An argument that is neither a case nor a folder holding one ends
// the process with status 2 before any test runs.
class CaseTest : public testing::Test {
 public:
  explicit CaseTest(fs::path folder) : folder_(std::move(folder)) {}
  void TestBody() override {
    e2e::CaseFolder c;
    try {
      c = e2e::LoadCase(folder_);
    } catch (const std::exception& error) {
      // FAIL returns from TestBody, so a case that cannot be loaded is never run.
      FAIL() << "bad case folder " << folder_.string() << ": " << error.what();
    }
    SCOPED_TRACE("case folder " + folder_.string());
    e2e::Check(e2e::Run(c.files, c.args), c.expect);
  }

 private:
  fs::path folder_;
};

void Register(const std::string& program, const fs::path& folder) {
  std::string name = folder.filename().string();
  // The suite is the program's file name and the test is the folder's last component, so two case
  // folders with the same name under different parents collide.
  testing::RegisterTest(program.c_str(), name.c_str(), nullptr, nullptr, folder.string().c_str(), 0,
                        [folder]() -> testing::Test* { return new CaseTest(folder); });
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // InitGoogleTest has already removed its own flags, so this counts only the program and at least
  // one folder.
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <program> <case folder or folder of cases>...\n", argv[0]);
    return 2;
  }
  // Made absolute because each run starts in a fresh working directory, where a relative path
  // would not resolve.
  e2e::SetProgram(fs::absolute(argv[1]).string());
  std::string program = fs::path(argv[1]).filename().string();
  for (int i = 2; i < argc; ++i) {
    fs::path folder = fs::absolute(argv[i]);
    if (e2e::IsCase(folder)) {
      Register(program, folder);
    } else if (fs::is_directory(folder)) {
      std::vector<fs::path> cases;
      for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (e2e::IsCase(entry.path())) cases.push_back(entry.path());
      if (cases.empty()) {
        std::fprintf(stderr, "%s: no case here (a case folder holds an expected/ folder)\n", argv[i]);
        return 2;
      }
      // directory_iterator yields entries in no set order; sorting keeps test order stable.
      std::sort(cases.begin(), cases.end());
      for (const fs::path& c : cases) Register(program, c);
    } else {
      std::fprintf(stderr, "%s: no such case folder\n", argv[i]);
      return 2;
    }
  }
  return RUN_ALL_TESTS();
}
