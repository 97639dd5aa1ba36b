// The main of a program's end-to-end tests written in C++. The program they start is named on
// the command line, so the harness and the tests are compiled once whatever program they run:
//   <program>_e2e --program=<the built program> [GoogleTest flags]
#include <gtest/gtest.h>

#include <string>

#include "e2e/harness.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::string program = e2e::ProgramArgument(argc, argv);
  if (!program.empty()) e2e::SetProgram(program);
  return RUN_ALL_TESTS();
}
