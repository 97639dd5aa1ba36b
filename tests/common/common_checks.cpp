// The checks every program of the suite shares, written once and run for each built program
// with what the program list says of it (its scripts, its tables, its arguments):
//   quorvel_common_checks --program=<the built program>
// A script's bytes (the byte-order mark, an odd last byte, scripts of one byte), a missing
// script, a table that cannot be created, and random bytes. Most checks compare two runs, so
// they hold whatever the program prints: the program's own cases pin down the messages.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/program_list.h"
#include "e2e/harness.h"

namespace {
namespace fs = std::filesystem;

common::ProgramEntry g_program;

// The status of a run that stops before its own script is parsed: 1. expandscan's -1 belongs
// to its usage line and to ai_macro.txt; its own script, the one its argument names, missing or
// an ai_mmerged.txt that cannot be created end its run with 1 like any other program's.
int StartupFailureStatus() { return 1; }

// The script whose parse writes a table, where that is not the program's own script: such a
// table is created after the earlier parse, and it is its own script that must not be parsed.
const std::map<std::string, std::string> kTableScript = {{"ai_merged.txt", "ai_script.txt"}};

const std::string& OwnScript() { return g_program.scripts.front(); }

// The text of a script in the sample world, if the world has one.
std::optional<std::u16string> Sample(const std::string& script) {
  std::ifstream in(fs::path(QUORVEL_SOURCE_DIR) / "examples" / "world" / script, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return e2e::FromUtf8(text.str());
}

// The script text the byte-level checks vary: the sample world's, or a short text of a comment
// and a stray character where the world has none.
std::u16string SampleOrStandIn(const std::string& script) {
  return Sample(script).value_or(u"// a stand-in script\r\n~\r\n");
}

// A script no program parses through: stray characters and an unclosed block.
const std::u16string kGarbage = u"~ ` \u0001 } ] ) ; = 1.5e @ $ [ {\r\n~";

// The files of a run: the given script (bytes, or none), the program's other scripts from the
// sample world (its own script always, by a stand-in where the world has none).
std::vector<e2e::File> World(const std::string& script, std::optional<std::string> bytes) {
  std::vector<e2e::File> files;
  if (bytes) files.push_back({script, *bytes});
  for (const std::string& other : g_program.scripts) {
    if (other == script) continue;
    if (other == OwnScript())
      files.push_back({other, e2e::Utf16(SampleOrStandIn(other))});
    else if (std::optional<std::u16string> text = Sample(other))
      files.push_back({other, e2e::Utf16(*text)});
  }
  return files;
}
std::vector<e2e::File> World(std::optional<std::string> ownBytes) {
  return World(OwnScript(), std::move(ownBytes));
}

bool SanitizerReport(const std::string& err) {
  return err.find("Sanitizer") != std::string::npos || err.find("runtime error:") != std::string::npos;
}

// A run of the program, which must end by itself, without a signal or a sanitizer's report.
e2e::Result RunClean(std::vector<e2e::File> files) {
  e2e::Result run = e2e::Run(files, g_program.args);
  EXPECT_LT(run.exitCode, 128) << "ended by signal " << run.exitCode - 128 << "\n"
                               << e2e::Printable(run.err);
  EXPECT_FALSE(SanitizerReport(run.err)) << run.err;
  return run;
}

// What a run printed and left, as what another run is expected to match.
e2e::Expect AsExpected(const e2e::Result& run) {
  e2e::Expect expect{run.out, run.err, run.exitCode, {}};
  for (const std::string& table : g_program.tables) expect.files.push_back({table, run.ReadFile(table)});
  return expect;
}

// Both runs printed the same, ended with the same status and left the same tables.
std::string Differences(const e2e::Result& reference, const e2e::Result& run) {
  return e2e::Differences(run, AsExpected(reference));
}

void ExpectSameRun(const e2e::Result& reference, const e2e::Result& run, const std::string& what) {
  std::string differences = Differences(reference, run);
  if (!differences.empty()) ADD_FAILURE() << what << ":\n" << differences;
  run.Remove();
}

TEST(Common, ByteOrderMarkIsSkippedAndNothingElse) {
  std::u16string text = SampleOrStandIn(OwnScript());
  e2e::Result marked = RunClean(World(e2e::Utf16(text)));
  ExpectSameRun(marked, RunClean(World(e2e::Utf16Bare(text))),
                "a script without the byte-order mark reads as the same script with it");
  // Without this, a program that dropped the first unit of every script would pass.
  e2e::Result cut = RunClean(World(e2e::Utf16(text.substr(1))));
  EXPECT_NE(Differences(marked, cut), "")
      << "the script's first unit changes nothing, so the check above proves nothing";
  cut.Remove();
  marked.Remove();
}

TEST(Common, OddLastByteIsIgnored) {
  std::u16string text = SampleOrStandIn(OwnScript());
  e2e::Result whole = RunClean(World(e2e::Utf16(text)));
  ExpectSameRun(whole, RunClean(World(e2e::Utf16(text) + "#")), "a last odd byte is ignored");
  ExpectSameRun(whole, RunClean(World(e2e::Utf16(text) + std::string(1, '\0'))),
                "a last odd NUL byte is ignored");
  whole.Remove();
}

TEST(Common, ScriptsOfOneByteAreEmpty) {
  e2e::Result empty = RunClean(World(e2e::Utf16(u"")));
  for (const char* bytes : {"", "\xFF", "#", "\xFF\xFE#"})
    ExpectSameRun(empty, RunClean(World(std::string(bytes))),
                  "the script " + e2e::Printable(bytes) + " reads as an empty script");
  empty.Remove();
}

TEST(Common, MissingScript) {
  e2e::Result run = RunClean(World(std::nullopt));
  EXPECT_EQ(run.exitCode, StartupFailureStatus()) << run.out;
  EXPECT_EQ(run.err, "") << "nothing is parsed";
  run.Remove();
}

TEST(Common, TableThatCannotBeCreated) {
  if (g_program.tables.empty()) GTEST_SKIP() << g_program.name << " writes no table";
  for (const std::string& table : g_program.tables) {
    SCOPED_TRACE("a folder in the place of " + table);
    auto it = kTableScript.find(table);
    const std::string& script = it != kTableScript.end() ? it->second : OwnScript();
    // A folder where the table goes cannot be opened for writing.
    auto withFolder = [&](const std::u16string& text) {
      std::vector<e2e::File> files = World(script, e2e::Utf16(text));
      files.push_back({table + "/", ""});
      return RunClean(files);
    };
    e2e::Result sample = withFolder(SampleOrStandIn(script));
    EXPECT_EQ(sample.exitCode, StartupFailureStatus()) << sample.out;
    EXPECT_EQ(sample.err, "") << "nothing is parsed";
    // Were the script parsed, what it holds would change the report.
    ExpectSameRun(sample, withFolder(kGarbage), "the script is not parsed");
    sample.Remove();
  }
}

// Random bytes, and random runs of the script's own units: no crash, no hang, status 0 or 1,
// "syntax error" the one thing on standard error, and every table a whole UTF-16 file.
TEST(Common, RandomBytesEndCleanly) {
  std::u16string text = SampleOrStandIn(OwnScript());
  unsigned state = 20261213;
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return state >> 8;
  };
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::string bytes;
    if (round == 3) bytes = "\xFF\xFE";
    for (int i = 0; i < 50000; ++i) {
      if (round % 2 == 0) {
        bytes.push_back(static_cast<char>(next()));
        bytes.push_back(static_cast<char>(next()));
      } else {
        // Units drawn from the script itself, so that words, strings and comments form.
        char16_t unit = text[next() % text.size()];
        if (next() % 64 == 0) unit = static_cast<char16_t>(next());
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
      }
    }
    if (round == 2) bytes.push_back('\x01');
    e2e::Result run = RunClean(World(bytes));
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1) << "exit status " << run.exitCode;
    if (run.exitCode == 0) {
      EXPECT_EQ(run.err, "");
    }
    EXPECT_TRUE(run.err == "" || run.err == "syntax error\n") << e2e::Printable(run.err);
    for (const std::string& table : g_program.tables) {
      std::string bytes = run.ReadFile(table);
      if (bytes == e2e::kMissing) continue;
      EXPECT_TRUE(bytes.size() >= 2 && bytes.compare(0, 2, "\xFF\xFE") == 0)
          << table << " does not start with FF FE";
      EXPECT_EQ(bytes.size() % 2, 0u) << table << " ends in half a unit";
    }
    run.Remove();
  }
}

// With standard output and error closed when the program starts, a table created then would
// take their descriptors and the report would land in it: every table must come out as it does
// when the report goes to the console. The report itself is lost, so the run fails.
TEST(Common, ClosedStandardStreamsLeaveTheTablesWhole) {
  std::vector<e2e::File> files = World(e2e::Utf16(SampleOrStandIn(OwnScript())));
  e2e::Result normal = RunClean(files);
  e2e::Result closed = e2e::Run(files, g_program.args, e2e::Streams::kClosed);
  EXPECT_EQ(1, closed.exitCode);
  for (const std::string& table : g_program.tables)
    EXPECT_EQ(e2e::Printable(normal.ReadFile(table)), e2e::Printable(closed.ReadFile(table))) << table;
  normal.Remove();
  closed.Remove();
}

// A report that cannot be written is a failed run, said on standard error.
TEST(Common, ReportThatCannotBeWrittenFails) {
  e2e::Result run = e2e::Run(World(e2e::Utf16(SampleOrStandIn(OwnScript()))), g_program.args,
                             e2e::Streams::kOutputToAFullDevice);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Writing standard output failed: No space left on device"), std::string::npos)
      << e2e::Printable(run.err);
  run.Remove();
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::string program = e2e::ProgramArgument(argc, argv);
  if (program.empty() && GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  if (program.empty()) {
    std::fprintf(stderr, "usage: %s --program=<the built program>\n", argv[0]);
    return 2;
  }
  std::string name = fs::path(program).filename().string();
  for (common::ProgramEntry& entry : common::ReadProgramList(QUORVEL_SOURCE_DIR "/programs.txt"))
    if (entry.name == name) g_program = std::move(entry);
  if (g_program.name.empty() || g_program.scripts.empty()) {
    std::fprintf(stderr, "%s: not in programs.txt, or without a script\n", name.c_str());
    return 2;
  }
  e2e::SetProgram(fs::absolute(program).string());
  return RUN_ALL_TESTS();
}
