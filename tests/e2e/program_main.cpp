// The main of a program's end-to-end tests written in C++. The program they start is named on
// the command line, so the harness and the tests are compiled once whatever program they run:
//   <program>_e2e --program=<the built program> [GoogleTest flags]
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "e2e/harness.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::string program = e2e::ProgramArgument(argc, argv);
  // Listing the tests (CTest's discovery) needs no program.
  if (program.empty() && GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  if (program.empty()) {
    std::fprintf(stderr, "usage: %s --program=<the built program>\n", argv[0]);
    return 2;
  }
  e2e::SetProgram(std::filesystem::absolute(program).string());
  return RUN_ALL_TESTS();
}
