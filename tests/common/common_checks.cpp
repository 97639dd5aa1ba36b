// The checks every program of the suite shares, written once and run for each built program
// with what the program list says of it (its scripts, its tables, its arguments):
//   quorvel_common_checks --program=<the built program>
// A script's bytes (the byte-order mark, an odd last byte, scripts of one byte), a missing
// script, a table that cannot be created, and random bytes. Most checks compare two runs, so
// they hold whatever the program prints: the program's own cases pin down the messages. Where
// programs differ only in a message or an alphabet (a table that cannot be created, how a report
// of random bytes ends), a table of rows, one or more a program, holds what each one prints.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/program_list.h"
#include "e2e/harness.h"
#include "platform/address_sanitizer.h"

namespace {
namespace fs = std::filesystem;
using namespace std::string_literals;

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

// No temporary of a table is left in the run's working directory.
void ExpectNoTemporaries(const e2e::Result& run) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(run.workDir, error))
    EXPECT_FALSE(entry.path().extension() == ".tmp") << entry.path().filename() << " left behind";
}

// A run of the program, which must end by itself, without a signal or a sanitizer's report, and
// leave no temporary of its tables behind, however it ended.
e2e::Result RunClean(std::vector<e2e::File> files, const e2e::Limits& limits = {}) {
  e2e::Result run = e2e::Run(files, g_program.args, e2e::RunOptions{.limits = limits});
  EXPECT_LT(run.exitCode, 128) << "ended by signal " << run.exitCode - 128 << "\n"
                               << e2e::Printable(run.err);
  EXPECT_FALSE(SanitizerReport(run.err)) << run.err;
  ExpectNoTemporaries(run);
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

// A table that cannot be created, per program: the tables that cannot be, the whole report ("{LINE}" for the source line of a message and for a line count) and what the run
// leaves of the other files (the byte-order mark alone, or nothing), and the earlier scripts
// given in the sample world's place where the report tells of them. Every table a program writes
// has a row of its own; rows of several show which of them the report names.
struct UncreatableRow {
  std::string program;
  std::vector<std::string> uncreatable;
  std::string out;
  std::vector<e2e::File> left;
  std::vector<e2e::File> given = {};
};

const std::string kMarkOnly = "\xFF\xFE";
const std::string kNone(e2e::kMissing);
const std::string kNoTables = e2e::MissingTables();

// Each table is created, and only the first that cannot be is named.
std::string AbilityscanCannotOpen(const std::string& table) {
  return kNoTables + "[checkers/abilityscan/main.cpp][{LINE}] Can't open " + table + " for writing\n";
}
// The tables are created in turn up to the first that cannot be, which is named.
std::string GearscanCannotOpen(const std::string& table) {
  return kNoTables + "Can't open " + table + " for writting\r\n";
}
// Each table is created, and each that cannot be is named.
std::string MobscanCannotOpen(const std::string& table) {
  return "[checkers/mobscan/main.cpp][{LINE}] Can't open " + table + " for writing\n";
}
std::string MissionscanCannotOpen(const std::string& table) {
  return "[main.cpp][{LINE}] Can't open " + table + " for writing\n";
}

const UncreatableRow kUncreatableRows[] = {
    {"abilityscan", {"skill_pch.txt"}, AbilityscanCannotOpen("skill_pch.txt"),
     {{"skill_pch2.txt", kMarkOnly}, {"skill_pch3.txt", kMarkOnly}}},
    {"abilityscan", {"skill_pch2.txt"}, AbilityscanCannotOpen("skill_pch2.txt"),
     {{"skill_pch.txt", kMarkOnly}, {"skill_pch3.txt", kMarkOnly}}},
    {"abilityscan", {"skill_pch3.txt"}, AbilityscanCannotOpen("skill_pch3.txt"),
     {{"skill_pch.txt", kMarkOnly}, {"skill_pch2.txt", kMarkOnly}}},
    {"abilityscan", {"skill_pch2.txt", "skill_pch3.txt"}, AbilityscanCannotOpen("skill_pch2.txt"),
     {{"skill_pch.txt", kMarkOnly}}},
    {"gearscan", {"item_pch.txt"}, GearscanCannotOpen("item_pch.txt"), {{"item_pch2.txt", kNone}}},
    {"gearscan", {"item_pch2.txt"}, GearscanCannotOpen("item_pch2.txt"), {{"item_pch.txt", kMarkOnly}}},
    {"gearscan", {"item_pch.txt", "item_pch2.txt"}, GearscanCannotOpen("item_pch.txt"), {}},
    {"mobscan", {"npc_pch.txt"}, kNoTables + MobscanCannotOpen("npc_pch.txt"),
     {{"npc_pch2.txt", kMarkOnly}}},
    {"mobscan", {"npc_pch2.txt"}, kNoTables + MobscanCannotOpen("npc_pch2.txt"),
     {{"npc_pch.txt", kMarkOnly}}},
    {"mobscan", {"npc_pch.txt", "npc_pch2.txt"},
     kNoTables + MobscanCannotOpen("npc_pch.txt") + MobscanCannotOpen("npc_pch2.txt"), {}},
    // The table is emptied before the name tables load, so nothing is said of them.
    {"groupscan", {"category_pch.txt"},
     "[checkers/groupscan/main.cpp][{LINE}] Can't open category_pch.txt for writing\n", {}},
    {"missionscan", {"quest_pch.txt"}, kNoTables + MissionscanCannotOpen("quest_pch.txt"),
     {{"quest_pch2.txt", kMarkOnly}, {"ai_merged.txt", kNone}, {"msg.txt", kNone}}},
    {"missionscan", {"quest_pch2.txt"}, kNoTables + MissionscanCannotOpen("quest_pch2.txt"),
     {{"quest_pch.txt", kMarkOnly}, {"ai_merged.txt", kNone}, {"msg.txt", kNone}}},
    {"missionscan", {"quest_pch.txt", "quest_pch2.txt"},
     kNoTables + MissionscanCannotOpen("quest_pch.txt") + MissionscanCannotOpen("quest_pch2.txt"),
     {{"ai_merged.txt", kNone}, {"msg.txt", kNone}}},
    // The merged script is created once the quests are checked.
    {"missionscan", {"ai_merged.txt"},
     kNoTables + "--- QuestData(2 lines) checking succeeded ---\nCan't open ai_merged.txt for writing\n",
     {},
     {{"questdata.txt", e2e::Utf16(u"quest_begin quest_id = 1 quest_name = [a] quest_end\r\n")}}},
    // The merged script is created once the definitions are checked.
    {"expandscan", {"ai_mmerged.txt"},
     "--- expandscan(1 lines) checking succeeded ---\nCan't open ai_mmerged.txt for writing\n", {},
     {{"ai_macro.txt", e2e::Utf16(u"M(x) [<x>]")}}},
};

// The script whose parse writes the table (the program's own, or the one kTableScript names).
const std::string& TableScript(const std::string& table) {
  auto it = kTableScript.find(table);
  return it != kTableScript.end() ? it->second : OwnScript();
}

// A run with each of the tables a symbolic link into a folder that is not there: nothing is there
// to be read (a name table the program loads is one it cannot find), and nothing can be created
// where the link points. (A folder in a name table's place is a table that is there but cannot be
// opened, which ends the run before any table is created.)
e2e::Result RunWithUncreatableTables(const UncreatableRow& row, const std::u16string& text) {
  std::vector<e2e::File> files = World(TableScript(row.uncreatable.front()), e2e::Utf16(text));
  for (const e2e::File& given : row.given) {
    std::erase_if(files, [&](const e2e::File& file) { return file.path == given.path; });
    files.push_back(given);
  }
  for (const std::string& table : row.uncreatable)
    files.push_back({table, "no_such_folder/" + table, e2e::FileKind::kSymlink});
  return RunClean(files);
}

// The run ends before the table's script is parsed, with the program's own report of the table.
TEST(Common, TableThatCannotBeCreated) {
  if (g_program.tables.empty()) GTEST_SKIP() << g_program.name << " writes no table";
  std::set<std::string> alone;
  for (const UncreatableRow& row : kUncreatableRows) {
    if (row.program != g_program.name) continue;
    std::string tables;
    for (const std::string& table : row.uncreatable) tables += " " + table;
    SCOPED_TRACE("cannot be created:" + tables);
    if (row.uncreatable.size() == 1) alone.insert(row.uncreatable.front());
    const std::string& script = TableScript(row.uncreatable.front());
    e2e::Result sample = RunWithUncreatableTables(row, SampleOrStandIn(script));
    std::string differences =
        e2e::Differences(sample, {row.out, "", StartupFailureStatus(), row.left});
    EXPECT_EQ(differences, "");
    // Were the script parsed, what it holds would change the report.
    ExpectSameRun(sample, RunWithUncreatableTables(row, kGarbage), "the script is not parsed");
    sample.Remove();
  }
  for (const std::string& table : g_program.tables)
    EXPECT_TRUE(alone.count(table)) << table << " has no row of its own in kUncreatableRows";
}

// How a report may end after random bytes: with this status and standard error, holding the
// text and ending with the other (either may be empty: anything).
struct Ending {
  int status;
  std::string err;
  std::string holds;
  std::string endsWith;
};

// Per program: the script characters that make its tokens form, the other inputs the same bytes
// go into in some rounds, the ways its report may end (none listed: any, within the shared
// rules), the tables written whatever the bytes, and how many short runs (up to 4,000 units,
// each from its own seed) add to the long ones, for a grammar whose first tokens decide much.
struct RandomBytesRow {
  std::string program;
  std::u16string alphabet;
  std::vector<std::string> alsoInto;
  std::vector<Ending> endings;
  std::vector<std::string> alwaysWritten;
  int shortRuns;
};

const std::string kSyntaxError = "syntax error\n";

const RandomBytesRow kRandomBytesRows[] = {
    {"abilityscan", u"skill_begin_end=;{}[]/*@-$.0123456789 \n\r\t&", {},
     {{0, "", "", "--- Skill Data checking finished ---\n"},
      {1, kSyntaxError, "parsing line[", "] failed.\n--- Skill Data checking finished ---\n"}},
     {"skill_pch.txt", "skill_pch2.txt", "skill_pch3.txt"}, 0},
    {"gearscan", u"item_begin weapon etcitem 1 [a] item_end = ; { } /* */\n", {},
     {{0, "", "", "--- Item Data Checking finished ---\r\n"},
      {1, kSyntaxError, "Parsing ItemData file failed at line[", "]"}},
     {"item_pch.txt", "item_pch2.txt"}, 0},
    {"mobscan", u"npc_begin warrior 1 [a] npc_end = ; { } ~ [ ] @x $5 -1.5 // \n\r\t", {},
     {{0, "", "", "--- NPC Data checking finished ---\n"},
      {1, kSyntaxError, "failed.  (last npc id=", ")\n--- NPC Data checking finished ---\n"}},
     {"npc_pch.txt", "npc_pch2.txt"}, 0},
    {"spawnscan", u"territory_begin npcmaker_end npc_begin pos total {};=()[]%,-0123456789\r\n/", {},
     {{0, "", "", "\r\n--- NpcPos Data Checking finished ---\r\n"},
      {1, kSyntaxError, "\r\nParsing npcpos.txt failed at line[", "]\r\n"}},
     {}, 40},
    {"herostatscan", u"org_jump_begin FFighter = { 1 ; 2.5 } org_jump_end moving_speed_begin\n", {},
     {{0, "", "", " lines) checking succeeded ---\n"}, {1, kSyntaxError, "parsing line[", "] failed.\n"}},
     {}, 0},
    // A castle that names an NPC the table does not hold stops the run there, without a closing
    // line.
    {"fortscan", u"castle_begin[]{};=/*\n $-0123456789.&\0"s, {},
     {{0, "", "", "--- Castle Data Checking finished ---\r\n"},
      {1, kSyntaxError, "Parsing castleData file failed at line[",
       "]--- Castle Data Checking finished ---\r\n"},
      {1, "", "Undefined word[", "]\n"}},
     {}, 0},
    {"learnscan", u"fighter_begin skill_begin skill_name = [a] item_needed = {{[a];1}} skill_end "
                  u"fighter_end /* */\n",
     {},
     {{0, "", "", "--- Skillacquire Data checking finished ---\n"},
      {1, kSyntaxError, "parsing line[", "] failed.\n--- Skillacquire Data checking finished ---\n"}},
     {}, 0},
    {"groupscan", u"category_define_begin name = [c] category = { 1 ; } category_define_end\n", {},
     {{0, "", "", "--- Category Data checking finished ---\n"},
      {1, kSyntaxError, "parsing line[", "] failed.\n--- Category Data checking finished ---\n"}},
     {"category_pch.txt"}, 0},
    {"craftscan", u"recipe_begin[]{};=/*\n $-0123456789.&\0"s, {},
     {{0, "", "", "--- recipe Data Checking finished ---\r\n"},
      {1, kSyntaxError, "Parsing recipeData file failed at line[",
       "]--- recipe Data Checking finished ---\r\n"}},
     {}, 0},
    // The string table gets the same bytes as the quests; the quest tables are written whatever
    // the quests hold, the merged script only after them.
    {"missionscan", u"quest_begin_id_name=[]{}(),;&_$-.0123456789 \r\n/*npc_end", {"fstring.txt"},
     {}, {"quest_pch.txt", "quest_pch2.txt"}, 20},
    // The definitions get the same bytes as the script.
    {"expandscan", u"MACRO<>(),[]/*\r\n \tab_1&;={}", {"ai_macro.txt"}, {}, {}, 40},
};

// The units of a random run: any bytes, units of the sample script (so that its words, strings
// and comments form) or units of the program's alphabet; nine in ten of the latter two are drawn
// from their source, the others are any unit at all.
enum class Draw { kBytes, kScriptUnits, kAlphabet };

struct RandomRound {
  std::string name;
  Draw draw;
  size_t units;
  bool mark;      // FF FE first
  bool oddByte;   // a last odd byte
  bool everyInput;  // the row's other inputs get bytes too
};

class RandomSource {
 public:
  explicit RandomSource(unsigned seed) : state_(seed) {}
  unsigned Next() {
    state_ = state_ * 1103515245u + 12345u;
    return state_ >> 8;
  }
  std::string Bytes(Draw draw, size_t units, const std::u16string& source, bool mark, bool oddByte) {
    std::string bytes = mark ? "\xFF\xFE" : "";
    for (size_t i = 0; i < units; ++i) {
      char16_t unit = static_cast<char16_t>(Next());
      if (draw != Draw::kBytes && Next() % 10 != 0) unit = source[Next() % source.size()];
      bytes.push_back(static_cast<char>(unit & 0xFF));
      bytes.push_back(static_cast<char>(unit >> 8));
    }
    if (oddByte) bytes.push_back('\x01');
    return bytes;
  }

 private:
  unsigned state_;
};

// The report ends as one of the row's endings allows, and the closing line of a run that
// succeeds, where a report holds it, ends it.
void ExpectAnEnding(const RandomBytesRow& row, const e2e::Result& run) {
  if (row.endings.empty()) return;
  bool matched = false;
  for (const Ending& ending : row.endings)
    matched |= run.exitCode == ending.status && run.err == ending.err &&
               run.out.find(ending.holds) != std::string::npos && run.out.ends_with(ending.endsWith);
  EXPECT_TRUE(matched) << "status " << run.exitCode << ", standard error "
                       << e2e::Printable(run.err) << ", a report that ends\n"
                       << e2e::Printable(run.out.substr(run.out.size() - std::min<size_t>(run.out.size(), 300)));
  for (const Ending& ending : row.endings) {
    if (ending.status != 0) continue;
    size_t at = run.out.find(ending.endsWith);
    EXPECT_TRUE(at == std::string::npos || at + ending.endsWith.size() == run.out.size())
        << "the closing line is not the last: " << e2e::Printable(run.out.substr(at));
  }
  // What a failed report holds, a successful one does not.
  for (const Ending& ending : row.endings) {
    if (ending.status == run.exitCode || ending.holds.empty()) continue;
    EXPECT_EQ(run.out.find(ending.holds), std::string::npos) << "status " << run.exitCode;
  }
}

// Random bytes, and random runs of the script's own units and of the program's alphabet: no
// crash, no hang, status 0 or 1, "syntax error" the one thing on standard error, every table a
// whole UTF-16 file, and the report ending as the program's row says.
TEST(Common, RandomBytesEndCleanly) {
  const RandomBytesRow* row = nullptr;
  for (const RandomBytesRow& each : kRandomBytesRows)
    if (each.program == g_program.name) row = &each;
  ASSERT_NE(row, nullptr) << g_program.name << " has no row in kRandomBytesRows";
  std::u16string text = SampleOrStandIn(OwnScript());
  std::vector<RandomRound> rounds = {
      {"random bytes", Draw::kBytes, 50000, false, false, false},
      {"units of the sample script", Draw::kScriptUnits, 50000, false, false, false},
      {"random bytes and a last odd byte", Draw::kBytes, 50000, false, true, false},
      {"FF FE and units of the sample script", Draw::kScriptUnits, 50000, true, false, false},
      {"FF FE and units of the alphabet", Draw::kAlphabet, 50000, true, false, false},
      {"units of the alphabet in every input", Draw::kAlphabet, 50000, false, true, true},
  };
  if (!row->alsoInto.empty())
    rounds.push_back({"random bytes in every input", Draw::kBytes, 50000, true, false, true});
  RandomSource random(20261213);
  for (int i = 0; i < row->shortRuns; ++i)
    rounds.push_back({"short run " + std::to_string(i), i % 2 == 0 ? Draw::kBytes : Draw::kAlphabet,
                      1 + random.Next() % 4000, true, i % 4 == 1, true});
  for (const RandomRound& round : rounds) {
    SCOPED_TRACE(round.name);
    const std::u16string& source = round.draw == Draw::kAlphabet ? row->alphabet : text;
    std::vector<e2e::File> files =
        World(random.Bytes(round.draw, round.units, source, round.mark, round.oddByte));
    if (round.everyInput)
      for (const std::string& input : row->alsoInto) {
        std::erase_if(files, [&](const e2e::File& file) { return file.path == input; });
        files.push_back({input, random.Bytes(round.draw, round.units, source, round.mark, round.oddByte)});
      }
    e2e::Result run = RunClean(files);
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1) << "exit status " << run.exitCode;
    if (run.exitCode == 0) {
      EXPECT_EQ(run.err, "");
    }
    EXPECT_TRUE(run.err == "" || run.err == "syntax error\n") << e2e::Printable(run.err);
    for (const std::string& table : g_program.tables) {
      std::string bytes = run.ReadFile(table);
      bool always = std::find(row->alwaysWritten.begin(), row->alwaysWritten.end(), table) !=
                    row->alwaysWritten.end();
      if (bytes == e2e::kMissing) {
        EXPECT_FALSE(always) << table << " was not written";
        continue;
      }
      EXPECT_TRUE(bytes.size() >= 2 && bytes.compare(0, 2, "\xFF\xFE") == 0)
          << table << " does not start with FF FE";
      EXPECT_EQ(bytes.size() % 2, 0u) << table << " ends in half a unit";
    }
    ExpectAnEnding(*row, run);
    run.Remove();
  }
}

// The closing lines ("succeeded", "finished") a run may print when the file cannot be read:
// those of the phases that end before the file is read (missionscan's quest phase before
// ai_script.txt, expandscan's definitions before the script its argument names).
const std::map<std::string, int> kEarlierClosingLines = {{"ai_script.txt", 1},
                                                         {"ai_macro_script.txt", 1}};

// The status of a run whose file cannot be read: 1, as any failed run; expandscan's definitions
// that cannot be read end its run as definitions that cannot be opened do, with -1.
int ReadFailureStatus(const std::string& file) { return file == "ai_macro.txt" ? 255 : 1; }

int ClosingLines(const std::string& out) {
  int lines = 0;
  std::istringstream text(out);
  for (std::string line; std::getline(text, line);)
    if (line.find("succeeded") != std::string::npos || line.find("finished") != std::string::npos)
      ++lines;
  return lines;
}

// Every file the program reads, in turn, opens but cannot be read (a link to /proc/self/mem,
// whose reads fail with EIO at its start): the run names it ("Reading <file> failed"), ends
// with its failure status and prints no closing line for the file's phase or any after it.
// A script is read there as its program reads it (whole, ahead of the scan, or as a stream),
// and a name table through the table loader.
TEST(Common, FileThatCannotBeReadFailsTheRun) {
  std::vector<std::string> files = g_program.scripts;
  // The name tables, for a program that loads them (it names the ones that are not there).
  e2e::Result reference = RunClean(World(e2e::Utf16(SampleOrStandIn(OwnScript()))));
  // A table the program writes itself is an output in its place (groupscan's category_pch.txt):
  // there it is a table that cannot be written.
  if (reference.out.find("Can't find precompiled file[item_pch.txt]") != std::string::npos)
    for (const char* table : {"item_pch.txt", "category_pch.txt"})
      if (std::find(g_program.tables.begin(), g_program.tables.end(), table) == g_program.tables.end())
        files.push_back(table);
  reference.Remove();
  for (const std::string& file : files) {
    SCOPED_TRACE(file + " cannot be read");
    std::vector<e2e::File> world = World(file, std::nullopt);
    world.push_back({file, "/proc/self/mem", e2e::FileKind::kSymlink});
    // Not RunClean: the status may be 255.
    e2e::Result run = e2e::Run(world, g_program.args);
    EXPECT_FALSE(SanitizerReport(run.err)) << run.err;
    EXPECT_EQ(run.exitCode, ReadFailureStatus(file)) << run.out;
    EXPECT_NE(run.out.find("Reading " + file + " failed\n"), std::string::npos) << run.out;
    auto earlier = kEarlierClosingLines.find(file);
    EXPECT_EQ(ClosingLines(run.out), earlier != kEarlierClosingLines.end() ? earlier->second : 0)
        << run.out;
    EXPECT_TRUE(run.err == "" || run.err == "syntax error\n") << e2e::Printable(run.err);
    run.Remove();
  }
}

// Files a program loads as a table though programs.txt lists them among its scripts: a missing
// one is an empty table.
const std::set<std::string> kTablesAmongScripts = {"fstring.txt"};

// The programs that read their script from ..\Script\ when a copy is there.
const std::set<std::string> kScriptFolderPrograms = {"abilityscan", "gearscan", "mobscan", "herostatscan"};

bool IsScriptFolderProgram() { return kScriptFolderPrograms.count(g_program.name) > 0; }

// The name tables the program loads (those it says it cannot find in a world without them), in
// the order it loads them.
std::vector<std::string> LoadedNameTables() {
  e2e::Result run = RunClean(World(e2e::Utf16(SampleOrStandIn(OwnScript()))));
  std::vector<std::string> tables;
  static const std::string kPrefix = "Can't find precompiled file[";
  for (size_t at = run.out.find(kPrefix); at != std::string::npos; at = run.out.find(kPrefix, at)) {
    at += kPrefix.size();
    tables.push_back(run.out.substr(at, run.out.find(']', at) - at));
  }
  run.Remove();
  return tables;
}

// The files the program loads as tables: the name tables (the first and the last it loads: one
// loader opens them all) and the files among its scripts that are tables.
std::vector<std::string> LoadedTables() {
  std::vector<std::string> tables = LoadedNameTables();
  if (tables.size() > 2) tables.erase(tables.begin() + 1, tables.end() - 1);
  for (const std::string& script : g_program.scripts)
    if (kTablesAmongScripts.count(script)) tables.push_back(script);
  return tables;
}

// A way a file that is there cannot be opened, as root too: a folder in its place, a symbolic
// link to itself, and a file no one may read (for root, the program then runs as another user).
struct Unopenable {
  std::string what;
  int error;
  bool asAnotherUser = false;
};

const Unopenable kUnopenable[] = {
    {"a folder in its place", EISDIR},
    {"a symbolic link to itself", ELOOP},
    {"a file no one may read", EACCES, /*asAnotherUser=*/true},
};

e2e::File UnopenableFile(const std::string& path, const Unopenable& way) {
  if (way.error == EISDIR) return {path + "/", ""};
  if (way.error == ELOOP) return {path, fs::path(path).filename().string(), e2e::FileKind::kSymlink};
  return {path, e2e::Utf16(u""), e2e::FileKind::kUnreadable};
}

e2e::Result RunAs(const Unopenable& way, const std::vector<e2e::File>& files) {
  e2e::Result run = e2e::Run(files, g_program.args, e2e::RunOptions{.asAnotherUser = way.asAnotherUser});
  EXPECT_FALSE(SanitizerReport(run.err)) << run.err;
  return run;
}

// The ways that can be tried here: a file's mode stops root only as another user.
std::vector<Unopenable> UnopenableWays() {
  std::vector<Unopenable> ways;
  for (const Unopenable& way : kUnopenable) {
    if (way.asAnotherUser && !e2e::CanRunAsAnotherUser()) {
      std::printf("(no file no one may read: running as root, and no other user can run %s)\n",
                  g_program.name.c_str());
      continue;
    }
    ways.push_back(way);
  }
  return ways;
}

// What a run leaves of the program's own tables when it ends before its parse: the tables of the
// earlier run, or, where it had created them, empty ones; never tables written by a parse.
const std::string kEarlierTable = e2e::Utf16(u"[earlier]\t=\t1\r\n");

// The unopenable table (a table the program writes too) is whatever the way made it.
void ExpectTablesNotParsed(const e2e::Result& run, const std::string& unopenable) {
  for (const std::string& table : g_program.tables) {
    if (table == unopenable) continue;
    std::string bytes = run.ReadFile(table);
    EXPECT_TRUE(bytes == kEarlierTable || bytes == kMarkOnly) << table << " holds " << e2e::Printable(bytes);
  }
}

// The files, and the program's tables as an earlier run left them (but the one named except).
std::vector<e2e::File> WithEarlierTables(std::vector<e2e::File> files, const std::string& except = "") {
  for (const std::string& table : g_program.tables)
    if (table != except) files.push_back({table, kEarlierTable});
  return files;
}

// Every file the program reads is there but cannot be opened, in each way. A script then reads
// as a missing one: the same report (the program's own), status and tables. A table ends the run
// before the script is parsed, naming the file and the reason, with status 1 and no closing
// line, and leaves the program's tables as a run that cannot start leaves them.
TEST(Common, FileThatIsThereButCannotBeOpened) {
  std::vector<std::string> tables = LoadedTables();
  for (const Unopenable& way : UnopenableWays()) {
    for (const std::string& script : g_program.scripts) {
      if (kTablesAmongScripts.count(script)) continue;
      SCOPED_TRACE(script + ": " + way.what);
      std::vector<e2e::File> world = World(script, std::nullopt);
      e2e::Result missing = RunAs(way, world);
      world.push_back(UnopenableFile(script, way));
      ExpectSameRun(missing, RunAs(way, world), "reads as a missing script");
      missing.Remove();
    }
    for (const std::string& table : tables) {
      SCOPED_TRACE(table + ": " + way.what);
      std::string message = "Opening " + table + " failed: " + std::strerror(way.error) + "\n";
      std::vector<e2e::File> world = WithEarlierTables(World(table, std::nullopt), table);
      world.push_back(UnopenableFile(table, way));
      e2e::Result run = RunAs(way, world);
      EXPECT_NE(run.out.find(message), std::string::npos) << run.out;
      EXPECT_EQ(run.exitCode, 1) << run.out;
      EXPECT_EQ(ClosingLines(run.out), 0) << run.out;
      EXPECT_EQ(run.err, "");
      ExpectTablesNotParsed(run, table);
      std::erase_if(world, [](const e2e::File& file) { return file.path == OwnScript(); });
      world.push_back({OwnScript(), e2e::Utf16(kGarbage)});
      ExpectSameRun(run, RunAs(way, world), "the script is not parsed");
      run.Remove();
    }
  }
}

// A copy in ..\Script\ that is there but cannot be opened is the script that cannot be read, not
// one to pass over for the working directory's: it is named with the reason, and the run ends with
// status 1, before the parse and without a closing line.
TEST(Common, ScriptFolderCopyThatCannotBeOpened) {
  if (!IsScriptFolderProgram()) GTEST_SKIP() << g_program.name << " does not look in ..\\Script\\";
  for (const Unopenable& way : UnopenableWays()) {
    SCOPED_TRACE(way.what);
    std::string message =
        "Opening ..\\Script\\" + OwnScript() + " failed: " + std::strerror(way.error) + "\n";
    std::vector<e2e::File> world = World(e2e::Utf16(SampleOrStandIn(OwnScript())));
    world.push_back(UnopenableFile("../Script/" + OwnScript(), way));
    e2e::Result run = RunAs(way, world);
    EXPECT_NE(run.out.find(message), std::string::npos) << run.out;
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_EQ(ClosingLines(run.out), 0) << run.out;
    EXPECT_EQ(run.err, "");
    world.front() = {OwnScript(), e2e::Utf16(kGarbage)};
    ExpectSameRun(run, RunAs(way, world), "the working directory's copy is not parsed");
    run.Remove();
  }
}

// With few descriptors left (a limit from 3 up, standard input closed so that the program's first
// files take its place), a run either runs as it does without the limit, or fails cleanly: status
// 1 (or expandscan's start-up status), no closing line for the phase that failed, and no table
// written by a parse against tables cut short. A table that cannot be opened for want of a
// descriptor is named as such: across the limits, every table the program loads is.
TEST(Common, TooFewDescriptors) {
#if QUORVEL_ADDRESS_SANITIZER
  // The sanitizers' runtime opens files and pipes of its own (to print a report, to check a
  // pointer's memory): under a limit on descriptors it waits for ever or reports falsely.
  GTEST_SKIP() << "the sanitizers need descriptors of their own";
#endif
  std::vector<std::string> tables = LoadedNameTables();
  std::vector<e2e::File> present;
  for (const std::string& table : tables)
    if (std::find(g_program.tables.begin(), g_program.tables.end(), table) == g_program.tables.end())
      present.push_back({table, kEarlierTable});
  std::set<std::string> expected(tables.begin(), tables.end());
  for (const std::string& script : g_program.scripts)
    if (kTablesAmongScripts.count(script)) expected.insert(script);
  std::set<std::string> named;
  static const std::string kTooMany = " failed: " + std::string(std::strerror(EMFILE)) + "\n";
  for (bool withTables : {true, false}) {
    // Without name tables, no earlier tables either (some are name tables).
    std::vector<e2e::File> world = World(e2e::Utf16(SampleOrStandIn(OwnScript())));
    if (withTables) {
      world = WithEarlierTables(world);
      world.insert(world.end(), present.begin(), present.end());
    }
    e2e::Result reference = e2e::Run(world, g_program.args, e2e::RunOptions{.streams = e2e::Streams::kInputClosed});
    for (rlim_t limit = 3; limit <= 12; ++limit) {
      SCOPED_TRACE((withTables ? "with the name tables, " : "without name tables, ") +
                   std::to_string(limit) + " descriptors");
      e2e::Result run = e2e::Run(world, g_program.args,
                                 e2e::RunOptions{.streams = e2e::Streams::kInputClosed,
                                                 .limits = {{RLIMIT_NOFILE, limit}}});
      EXPECT_FALSE(SanitizerReport(run.err)) << run.err;
      for (size_t at = run.out.find(kTooMany); at != std::string::npos; at = run.out.find(kTooMany, at + 1)) {
        size_t line = run.out.rfind('\n', at);
        line = line == std::string::npos ? 0 : line + 1;
        if (run.out.compare(line, 8, "Opening ") == 0) named.insert(run.out.substr(line + 8, at - line - 8));
      }
      if (Differences(reference, run).empty()) {
        run.Remove();
        continue;
      }
      // expandscan's start-up failures end with -1.
      EXPECT_TRUE(run.exitCode == 1 || run.exitCode == 255) << run.exitCode;
      EXPECT_TRUE(run.err == "" || run.err == reference.err) << e2e::Printable(run.err);
      EXPECT_LT(ClosingLines(run.out), std::max(1, ClosingLines(reference.out))) << run.out;
      for (const std::string& table : g_program.tables) {
        std::string bytes = run.ReadFile(table);
        std::string earlier = withTables ? kEarlierTable : kNone;
        EXPECT_TRUE(bytes == earlier || bytes == kMarkOnly || bytes == reference.ReadFile(table))
            << table << " holds " << e2e::Printable(bytes);
      }
      run.Remove();
    }
    reference.Remove();
  }
  for (const std::string& table : expected)
    EXPECT_TRUE(named.count(table)) << table << " was never named as a table that cannot be opened";
}

// How a FIFO's script reaches the program: where the FIFO lies, how its writer writes, and how many
// runs try it (a run that opens the FIFO twice loses or waits for what it writes, but not in
// every run).
struct FifoPlacement {
  std::string what;
  std::string folder;  // "" or "../Script/"
  e2e::FileKind writer;
  int runs;
  bool scriptFolderOnly;
};

const FifoPlacement kFifoPlacements[] = {
    {"fed by cat", "", e2e::FileKind::kFifo, 1, false},
    {"written at once", "", e2e::FileKind::kFifoWritingAtOnce, 1, false},
    {"in ..\\Script\\, fed by cat", "../Script/", e2e::FileKind::kFifo, 12, true},
    {"in ..\\Script\\, written at once", "../Script/", e2e::FileKind::kFifoWritingAtOnce, 12, true},
};

// Every script the program reads, fed through a FIFO by a writer that writes it whole and ends:
// the run reads it once, as it reads a regular file in its place, and never waits for a second
// writer. In ..\Script\ the working directory holds a copy that must not be read.
TEST(Common, ScriptsFedThroughAFifoReadAsFiles) {
  for (const FifoPlacement& placement : kFifoPlacements) {
    if (placement.scriptFolderOnly && !IsScriptFolderProgram()) continue;
    for (const std::string& script : g_program.scripts) {
      if (placement.scriptFolderOnly && script != OwnScript()) continue;
      SCOPED_TRACE(script + " through a FIFO " + placement.what);
      std::string bytes = e2e::Utf16(script == OwnScript() ? SampleOrStandIn(script)
                                                           : Sample(script).value_or(u""));
      std::vector<e2e::File> world =
          placement.folder.empty() ? World(script, std::nullopt) : World(e2e::Utf16(kGarbage));
      std::string path = placement.folder + script;
      world.push_back({path, bytes});
      e2e::Result file = RunClean(world);
      world.back().kind = placement.writer;
      for (int i = 0; i < placement.runs; ++i) {
        e2e::Result fifo = e2e::Run(world, g_program.args, e2e::Streams::kFiles, /*timeoutSeconds=*/10);
        ASSERT_LT(fifo.exitCode, 128) << "ended by signal " << fifo.exitCode - 128
                                      << " (a second open of the FIFO waits for ever)";
        ExpectSameRun(file, fifo, "a script read from a FIFO reads as the same script in a file");
      }
      file.Remove();
    }
  }
}

// With the script read from ..\Script\, a FIFO of its name in the working directory is looked at
// without being opened: its writer stays waiting for its own reader, and nothing it writes is
// taken or lost.
TEST(Common, FifoInTheWorkingDirectoryBesideAScriptFolderCopy) {
  if (!IsScriptFolderProgram()) GTEST_SKIP() << g_program.name << " does not look in ..\\Script\\";
  std::vector<e2e::File> world = World(e2e::Utf16(kGarbage));
  world.push_back({"../Script/" + OwnScript(), e2e::Utf16(SampleOrStandIn(OwnScript()))});
  e2e::Result file = RunClean(world);
  for (e2e::FileKind writer : {e2e::FileKind::kFifo, e2e::FileKind::kFifoWritingAtOnce}) {
    world.front().kind = writer;
    e2e::Result fifo = e2e::Run(world, g_program.args, e2e::Streams::kFiles, /*timeoutSeconds=*/10);
    EXPECT_EQ(fifo.fifosOpened, std::vector<std::string>{}) << "the working directory's FIFO was opened";
    ExpectSameRun(file, fifo, "the working directory's FIFO is there, as the file is");
  }
  file.Remove();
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

// A file-size limit below every program's report of the sample world, and just above the one
// line on standard error that says the report was cut ("Writing standard output failed: File too
// large", 47 bytes).
constexpr unsigned long long kReportSizeLimit = 48;

// A report that cannot be written is a failed run, said on standard error: one that goes to a full
// device, and one that goes to a file that reaches a file-size limit (`ulimit -f`), where the
// program is not ended by SIGXFSZ but fails its writes as on a full disk.
TEST(Common, ReportThatCannotBeWrittenFails) {
  struct Case {
    e2e::Streams streams;
    e2e::Limits limits;
    std::string reason;
  };
  std::vector<e2e::File> files = World(e2e::Utf16(SampleOrStandIn(OwnScript())));
  e2e::Result whole = RunClean(files);
  ASSERT_GT(whole.out.size(), kReportSizeLimit) << "the report fits under the limit";
  whole.Remove();
  for (const Case& c : {Case{e2e::Streams::kOutputToAFullDevice, {}, "No space left on device"},
                        Case{e2e::Streams::kFiles, {{RLIMIT_FSIZE, kReportSizeLimit}}, "File too large"}}) {
    SCOPED_TRACE(c.reason);
    e2e::Result run = e2e::Run(files, g_program.args, e2e::RunOptions{.streams = c.streams, .limits = c.limits});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Writing standard output failed: " + c.reason), std::string::npos)
        << e2e::Printable(run.err);
    ExpectNoTemporaries(run);
    run.Remove();
  }
}

// Whether the build reserves vast address space for a sanitizer's shadow memory (which also
// reports an allocation it cannot make itself): an address-space limit says nothing of the
// program there.
bool SanitizerReservesAddressSpace() {
#if defined(QUORVEL_ADDRESS_SANITIZER) || defined(__SANITIZE_THREAD__)
  return true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
  return true;
#else
  return false;
#endif
#else
  return false;
#endif
}

constexpr char kNoAddressSpaceLimit[] = "a sanitizer build reserves more address space than any limit";

// What each table of the program holds before a run: a line no run writes.
std::vector<e2e::File> EarlierTables() {
  std::vector<e2e::File> tables;
  for (const std::string& table : g_program.tables)
    tables.push_back({table, e2e::Utf16(u"[earlier]\t=\t1\r\n")});
  return tables;
}

// The world of a run: the sample (the program's own script, its other scripts) and the earlier
// tables, with the given files in their places.
std::vector<e2e::File> WorldWith(const std::vector<e2e::File>& given) {
  std::vector<e2e::File> files = World(e2e::Utf16(SampleOrStandIn(OwnScript())));
  for (const e2e::File& table : EarlierTables()) files.push_back(table);
  for (const e2e::File& file : given) {
    std::erase_if(files, [&](const e2e::File& other) { return other.path == file.path; });
    files.push_back(file);
  }
  return files;
}

const std::string kOutOfMemory = "Out of memory while ";

// At any memory limit (`ulimit -v`) the sample world's run either ends as it does without one (a
// thread that cannot be started is done without) or ends at the point where memory ran out: the
// report so far, "Out of memory while <phase>", status 1, no temporary left, and every table the
// earlier one or the new one whole.
TEST(Common, MemoryLimitsEndTheRunCleanly) {
  if (SanitizerReservesAddressSpace()) GTEST_SKIP() << kNoAddressSpaceLimit;
  std::vector<e2e::File> files = WorldWith({});
  e2e::Result reference = RunClean(files);
  for (unsigned long long mebibytes : {8, 12, 16, 24, 32, 48}) {
    SCOPED_TRACE(std::to_string(mebibytes) + " MiB of address space");
    e2e::Result run =
        e2e::Run(files, g_program.args, e2e::RunOptions{.limits = {{RLIMIT_AS, mebibytes << 20}}});
    // Too little to start the program at all (exec or the dynamic loader failed: status 127).
    if (run.exitCode == 127) {
      run.Remove();
      continue;
    }
    ExpectNoTemporaries(run);
    size_t last = run.out.rfind(kOutOfMemory);
    if (last == std::string::npos) {
      ExpectSameRun(reference, run, "a run with enough memory");
      continue;
    }
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(reference.out.starts_with(run.out.substr(0, last))) << "the report before it:\n"
                                                                    << e2e::Printable(run.out);
    EXPECT_EQ(run.out.find('\n', last), run.out.size() - 1) << "not the last line";
    std::string phase = run.out.substr(last + kOutOfMemory.size());
    phase.pop_back();
    std::set<std::string> phases = {"starting", "loading the name tables"};
    for (const std::string& script : g_program.scripts)
      for (const char* verb : {"loading ", "checking ", "merging "}) phases.insert(verb + script);
    EXPECT_TRUE(phases.count(phase)) << "the phase: " << phase;
    for (const e2e::File& table : EarlierTables()) {
      std::string bytes = run.ReadFile(table.path);
      EXPECT_TRUE(bytes == table.bytes || bytes == reference.ReadFile(table.path)) << table.path;
    }
    run.Remove();
  }
  reference.Remove();
}

// A file of 2 GiB holding FF FE and "[", then NUL units (a hole: it takes no room on disk). As a
// streamed script it is one bracketed text with no end, which the lexer must hold whole; as a
// name table its size asks for that much memory for the names.
class CEndlessBracket {
 public:
  CEndlessBracket() {
    const char* tmp = std::getenv("TMPDIR");
    path_ = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/quorvel-endless-XXXXXX";
    int fd = ::mkstemp(path_.data());
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    static const char kStart[] = "\xFF\xFE[";
    bool made = ::write(fd, kStart, 4) == 4 && ::ftruncate(fd, off_t{2} << 30) == 0;
    ::close(fd);
    if (!made) throw std::runtime_error("cannot make " + path_);
  }
  ~CEndlessBracket() { ::unlink(path_.c_str()); }
  CEndlessBracket(const CEndlessBracket&) = delete;
  CEndlessBracket& operator=(const CEndlessBracket&) = delete;

  // The file in a run, as a link to it.
  e2e::File As(const std::string& name) const { return {name, path_, e2e::FileKind::kSymlink}; }

 private:
  std::string path_;
};

// Out of memory mid-run, per program: the file that asks for more memory than the limit gives
// (a stream, or a name table, read as the program reads it), the phase the message names, and the
// tables an earlier phase has moved into place by then. A script read whole is left out: no
// memory for the copy is its program's create failure.
struct OutOfMemoryRow {
  std::string program;
  std::string file;
  std::string phase;
  std::vector<std::string> replaced = {};
};

const std::string kLoadingNameTables = "loading the name tables";

const OutOfMemoryRow kOutOfMemoryRows[] = {
    {"abilityscan", "item_pch.txt", kLoadingNameTables},
    {"gearscan", "skill_pch.txt", kLoadingNameTables},
    {"mobscan", "npcdata.txt", "checking npcdata.txt"},
    {"mobscan", "item_pch.txt", kLoadingNameTables},
    {"spawnscan", "npcpos.txt", "checking npcpos.txt"},
    {"spawnscan", "npc_pch.txt", kLoadingNameTables},
    {"fortscan", "castledata.txt", "checking castledata.txt"},
    {"learnscan", "skillacquire.txt", "checking skillacquire.txt"},
    {"learnscan", "skill_pch.txt", kLoadingNameTables},
    // Its table is created before the name tables are loaded.
    {"groupscan", "categorydata.txt", "checking categorydata.txt"},
    {"groupscan", "item_pch.txt", kLoadingNameTables},
    {"craftscan", "recipe.txt", "checking recipe.txt"},
    {"missionscan", "item_pch.txt", kLoadingNameTables},
    {"missionscan", "fstring.txt", "loading fstring.txt"},
    {"missionscan", "questdata.txt", "checking questdata.txt"},
    {"missionscan", "ai_script.txt", "merging ai_script.txt", {"quest_pch.txt", "quest_pch2.txt"}},
    {"expandscan", "ai_macro.txt", "checking ai_macro.txt"},
};

// The report ends with "Out of memory while <phase>", the run with 1; the temporaries are gone,
// and every table of the phase is the earlier one.
TEST(Common, OutOfMemoryEndsTheRunCleanly) {
  if (SanitizerReservesAddressSpace()) GTEST_SKIP() << kNoAddressSpaceLimit;
  CEndlessBracket endless;
  int rows = 0;
  for (const OutOfMemoryRow& row : kOutOfMemoryRows) {
    if (row.program != g_program.name) continue;
    ++rows;
    SCOPED_TRACE(row.file + " without end");
    e2e::Result run = RunClean(WorldWith({endless.As(row.file)}), {{RLIMIT_AS, size_t{128} << 20}});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "");
    std::string message = kOutOfMemory + row.phase + "\n";
    EXPECT_TRUE(run.out.ends_with(message) &&
                (run.out.size() == message.size() || run.out[run.out.size() - message.size() - 1] == '\n'))
        << e2e::Printable(run.out);
    for (const e2e::File& table : EarlierTables()) {
      bool replaced = std::ranges::count(row.replaced, table.path) > 0;
      EXPECT_EQ(run.ReadFile(table.path) == table.bytes, !replaced) << table.path;
    }
    run.Remove();
  }
  if (rows == 0) GTEST_SKIP() << g_program.name << " reads its script whole and loads no name table";
}

// A file-size limit (`ulimit -f`) that every table written here passes: such a table fails as on
// a full disk.
constexpr unsigned long long kTableSizeLimit = 64 << 10;

// A script of count records made from the pattern, each "#" in it the record's number.
std::string Records(std::u16string_view pattern, int count) {
  std::u16string text;
  for (int i = 1; i <= count; ++i) {
    std::u16string number;
    for (char c : std::to_string(i)) number.push_back(static_cast<char16_t>(c));
    for (char16_t unit : pattern) {
      if (unit == u'#') text += number;
      else text.push_back(unit);
    }
  }
  return e2e::Utf16(text);
}

// A table past the file-size limit, per program: scripts whose tables are larger than the limit
// (in the sample world's place), and the whole report: each table that is cut is named, no
// closing line is printed for a phase whose table failed, and the other tables are written.
struct FileSizeRow {
  std::string program;
  std::vector<e2e::File> given;
  std::string out;
};

const FileSizeRow kFileSizeRows[] = {
    {"abilityscan",
     {{"skilldata.txt", Records(u"skill_begin skill_name = [s#] skill_id = # level = 1 skill_end\r\n", 4000)}},
     e2e::MissingTables({"skill_pch.txt"}) + "Writing skill_pch.txt failed\nWriting skill_pch2.txt failed\n"},
    {"gearscan", {{"itemdata.txt", Records(u"item_begin weapon # [item_#] item_end\r\n", 4000)}},
     e2e::MissingTables({"item_pch.txt"}) + "Writing item_pch.txt failed\n"},
    {"mobscan", {{"npcdata.txt", Records(u"npc_begin warrior # [npc_#] CATEGORY = {1} npc_end\r\n", 4000)}},
     e2e::MissingTables({"npc_pch.txt"}) + "Writing npc_pch.txt failed\nWriting npc_pch2.txt failed\n"},
    {"groupscan",
     {{"categorydata.txt", Records(u"category_define_begin name = [c#] category = { 1 } category_define_end\r\n", 4000)}},
     e2e::MissingTables({"category_pch.txt"}) + "Writing category_pch.txt failed\n"},
    // The quest phase prints no closing line; the merge phase follows.
    {"missionscan",
     {{"questdata.txt", Records(u"quest_begin quest_id = # quest_name = [q#] quest_end\r\n", 4000)}},
     e2e::MissingTables({"quest_pch.txt"}) + "Writing quest_pch.txt failed\n--- Quest Merge process succeeded ---\n"},
    // The merged script alone.
    {"missionscan",
     {{"ai_script.txt", Records(u"// line #\r\n", 8000)},
      {"questdata.txt", e2e::Utf16(u"quest_begin quest_id = 1 quest_name = [a] quest_end\r\n")}},
     e2e::MissingTables({"quest_pch.txt"}) +
         "--- QuestData(2 lines) checking succeeded ---\nWriting ai_merged.txt failed\n"},
    {"expandscan",
     {{"ai_macro_script.txt", Records(u"alpha beta #;\r\n", 8000)}, {"ai_macro.txt", e2e::Utf16(u"m(x) [x]")}},
     "--- expandscan(1 lines) checking succeeded ---\nWriting ai_mmerged.txt failed\n"},
};

TEST(Common, TablePastAFileSizeLimitFails) {
  int rows = 0;
  for (const FileSizeRow& row : kFileSizeRows) {
    if (row.program != g_program.name) continue;
    ++rows;
    SCOPED_TRACE(row.given.front().path);
    e2e::Result run = RunClean(WorldWith(row.given), {{RLIMIT_FSIZE, kTableSizeLimit}});
    EXPECT_EQ(e2e::Differences(run, {row.out, "", 1, {}}), "");
    for (const e2e::File& table : EarlierTables()) {
      std::string bytes = run.ReadFile(table.path);
      if (run.out.find("Writing " + table.path + " failed\n") != std::string::npos) {
        EXPECT_TRUE(bytes == table.bytes) << table.path << " is not the earlier table";
      } else {
        EXPECT_TRUE(bytes.starts_with("\xFF\xFE") && bytes != table.bytes) << table.path << " is not written";
      }
    }
    run.Remove();
  }
  if (rows == 0) GTEST_SKIP() << g_program.name << " writes no table";
}

// A run stopped by a signal ends, with the status a shell reports for the signal (128 + its
// number), its temporaries removed and the earlier tables whole: as any process, and as process 1
// of a PID namespace (a container's entry point), for which the signal's default action is to be
// ignored. The run is stopped while its tables are open: its script comes through a FIFO whose
// writer keeps it open after the sample script.
TEST(Common, SignalEndsTheRun) {
  if (g_program.tables.empty()) GTEST_SKIP() << g_program.name << " writes no table";
  if (g_program.name == "expandscan")
    GTEST_SKIP() << "expandscan creates its table only once its script is read to its end";
  // The tables the program creates before it reads its own script.
  std::vector<std::string> opened;
  for (const std::string& table : g_program.tables)
    if (!kTableScript.count(table)) opened.push_back(table);
  std::vector<e2e::File> files =
      WorldWith({{OwnScript(), e2e::Utf16(SampleOrStandIn(OwnScript())), e2e::FileKind::kFifoKeptOpen}});
  auto tablesOpen = [&](const std::string& workDir) {
    size_t temporaries = 0;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(workDir, error))
      temporaries += entry.path().extension() == ".tmp";
    if (temporaries < opened.size()) return false;
    // Each temporary is created and then entered among those a signal removes: a moment for the
    // last one's entry.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return true;
  };
  std::string why;
  bool namespaces = e2e::CanRunFirstInNamespace(&why);
  struct Case {
    int signal;
    e2e::Process process;
  };
  for (const Case& c : {Case{SIGTERM, e2e::Process::kOrdinary}, Case{SIGTERM, e2e::Process::kFirstInNamespace},
                        Case{SIGINT, e2e::Process::kFirstInNamespace},
                        Case{SIGHUP, e2e::Process::kFirstInNamespace}}) {
    bool first = c.process == e2e::Process::kFirstInNamespace;
    SCOPED_TRACE(std::string(strsignal(c.signal)) + (first ? " as process 1" : ""));
    // The rows as any process have run by now.
    if (first && !namespaces) GTEST_SKIP() << "not as process 1: " << why;
    e2e::Result run = e2e::RunEndedPartWay(files, g_program.args, c.signal, tablesOpen, c.process);
    EXPECT_EQ(run.exitCode, 128 + c.signal);
    EXPECT_EQ(ClosingLines(run.out), 0) << run.out;
    ExpectNoTemporaries(run);
    for (const e2e::File& table : EarlierTables())
      EXPECT_TRUE(run.ReadFile(table.path) == table.bytes) << table.path << " changed";
    run.Remove();
  }
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::string program = e2e::ProgramArgument(argc, argv);
  if (program.empty()) return RUN_ALL_TESTS();
  std::string name = fs::path(program).filename().string();
  for (common::ProgramEntry& entry : common::ReadProgramList(QUORVEL_SOURCE_DIR "/programs.txt"))
    if (entry.name == name) g_program = std::move(entry);
  if (g_program.name.empty() || g_program.scripts.empty()) {
    std::fprintf(stderr, "%s: not in programs.txt, or without a script\n", name.c_str());
    return 2;
  }
  e2e::SetProgram(program);
  return RUN_ALL_TESTS();
}
