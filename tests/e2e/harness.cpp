#include "e2e/harness.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/console.h"


namespace e2e {
namespace fs = std::filesystem;

std::string Utf16Bare(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

std::string Utf16(std::u16string_view text) { return std::string("\xFF\xFE", 2) + Utf16Bare(text); }

std::string Utf8(std::u16string_view text) {
  std::string out;
  platform::AppendUtf8(out, text.data(), text.size());
  return out;
}

namespace {

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Matches text against a pattern in which "{LINE}" stands for one or more digits.
bool Matches(const std::string& pattern, const std::string& text) {
  static const std::string kLine = "{LINE}";
  size_t p = 0;
  size_t t = 0;
  while (true) {
    size_t hole = pattern.find(kLine, p);
    std::string literal = pattern.substr(p, hole == std::string::npos ? std::string::npos : hole - p);
    if (text.compare(t, literal.size(), literal) != 0) return false;
    t += literal.size();
    if (hole == std::string::npos) return t == text.size();
    size_t digits = t;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    if (digits == t) return false;
    t = digits;
    p = hole + kLine.size();
  }
}

}  // namespace

std::string Printable(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == '\n') {
      out += "\\n\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

std::string Result::ReadFile(const std::string& path) const { return Slurp(fs::path(workDir) / path); }

Result Run(const std::vector<File>& files, const std::vector<std::string>& args) {
  std::string rootTemplate = (fs::temp_directory_path() / "quorvel-e2e-XXXXXX").string();
  char* root = ::mkdtemp(rootTemplate.data());
  if (root == nullptr) throw std::runtime_error("mkdtemp failed");
  fs::path base(root);
  fs::path work = base / "work";
  fs::create_directories(work);
  for (const File& file : files) {
    fs::path target = (work / file.path).lexically_normal();
    fs::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
  }

  Result result;
  result.workDir = work.string();
  fs::path outPath = base / "stdout";
  fs::path errPath = base / "stderr";
  pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(work.c_str()) != 0) ::_exit(126);
    int in = ::open("/dev/null", O_RDONLY);
    int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    std::vector<char*> argv;
    std::string program = QUORVEL_PROGRAM_PATH;
    argv.push_back(program.data());
    std::vector<std::string> copies(args);
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::alarm(120);  // a hung program is ended
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = Slurp(outPath);
  result.err = Slurp(errPath);
  return result;
}

void Check(const Result& result, const Expect& expect) {
  EXPECT_TRUE(Matches(expect.out, result.out))
      << "standard output\n--- expected ---\n" << Printable(expect.out) << "\n--- actual ---\n"
      << Printable(result.out);
  EXPECT_EQ(Printable(expect.err), Printable(result.err)) << "standard error";
  EXPECT_EQ(expect.exitCode, result.exitCode) << "exit code";
  for (const File& file : expect.files) {
    EXPECT_EQ(Printable(file.bytes), Printable(result.ReadFile(file.path))) << "file " << file.path;
  }
  if (!::testing::Test::HasFailure() && std::getenv("QUORVEL_KEEP_E2E") == nullptr)
    fs::remove_all(fs::path(result.workDir).parent_path());
}

void RunAndCheck(const std::vector<File>& files, const Expect& expect,
                 const std::vector<std::string>& args) {
  Check(Run(files, args), expect);
}

std::string MissingTables(const std::vector<std::string>& present) {
  static const char* const kTables[] = {"item_pch.txt",  "npc_pch.txt",    "skill_pch.txt",
                                        "quest_pch.txt", "manual_pch.txt", "category_pch.txt"};
  std::string out;
  for (const char* table : kTables) {
    bool found = false;
    for (const std::string& name : present) found = found || name == table;
    if (!found) out += std::string("Can't find precompiled file[") + table + "]\r\n";
  }
  return out;
}

}  // namespace e2e
