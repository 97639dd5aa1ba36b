#include "platform/replaced_file.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace {

using test_support::ScratchDir;
using test_support::WorkingDirectory;

// The names in a folder, sorted.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void Put(FILE* file, const std::string& bytes) { std::fwrite(bytes.data(), 1, bytes.size(), file); }

bool RunningAsRoot() { return ::geteuid() == 0; }

// Whatever way the writing ends, the file holds either the earlier bytes or the whole new ones,
// and nothing else is left in the folder.
TEST(ReplacedFile, TheEarlierFileStaysUntilTheNewOneIsWhole) {
  enum class End { kCommit, kFailedWrites, kDiscard, kDestroyed };
  struct Case {
    End end;
    std::string left;
  };
  for (const Case& c : {Case{End::kCommit, "new bytes"}, Case{End::kFailedWrites, "earlier"},
                        Case{End::kDiscard, "earlier"}, Case{End::kDestroyed, "new bytes"}}) {
    SCOPED_TRACE(static_cast<int>(c.end));
    ScratchDir dir;
    dir.Write("table.txt", "earlier");
    WorkingDirectory here(dir.Path());
    {
      platform::CReplacedFile file;
      ASSERT_NE(file.Open(".\\table.txt"), nullptr);
      Put(file.File(), "new bytes");
      std::fflush(file.File());
      EXPECT_EQ(dir.Read("table.txt"), "earlier") << "replaced before the end";
      EXPECT_EQ(Entries(dir.Path()).size(), 2u) << "a temporary beside the file";
      if (c.end == End::kCommit) {
        EXPECT_TRUE(file.Commit());
      } else if (c.end == End::kFailedWrites) {
        EXPECT_FALSE(file.Commit(false));
      } else if (c.end == End::kDiscard) {
        file.Discard();
      }
    }
    EXPECT_EQ(dir.Read("table.txt"), c.left);
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"table.txt"});
  }
}

TEST(ReplacedFile, NewFileAndPermissionsKept) {
  ScratchDir dir;
  WorkingDirectory here(dir.Path());
  platform::CReplacedFile fresh;
  ASSERT_NE(fresh.Open("fresh.txt"), nullptr);
  EXPECT_FALSE(dir.Exists("fresh.txt")) << "the name appears only when the file is whole";
  Put(fresh.File(), "x");
  EXPECT_TRUE(fresh.Commit());
  EXPECT_EQ(dir.Read("fresh.txt"), "x");

  dir.Write("private.txt", "earlier");
  ::chmod(dir.Join("private.txt").c_str(), 0600);
  platform::CReplacedFile replaced;
  ASSERT_NE(replaced.Open("private.txt"), nullptr);
  EXPECT_TRUE(replaced.Commit());
  struct stat info;
  ASSERT_EQ(::stat(dir.Join("private.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
}

// A table that is a link is written where the link points; the link stays a link.
TEST(ReplacedFile, LinkIsFollowed) {
  ScratchDir dir;
  dir.MakeFolder("shared");
  dir.Write("shared/table.txt", "earlier");
  ASSERT_EQ(::symlink("shared/table.txt", dir.Join("table.txt").c_str()), 0);
  WorkingDirectory here(dir.Path());
  platform::CReplacedFile file;
  ASSERT_NE(file.Open("table.txt"), nullptr);
  EXPECT_EQ(Entries(dir.Join("shared")).size(), 2u) << "the temporary goes beside the target";
  Put(file.File(), "new");
  EXPECT_TRUE(file.Commit());
  struct stat info;
  ASSERT_EQ(::lstat(dir.Join("table.txt").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(dir.Read("shared/table.txt"), "new");
  EXPECT_EQ(Entries(dir.Join("shared")), std::vector<std::string>{"table.txt"});
}

// What cannot be written is refused at the start, as an output opened in place would be.
TEST(ReplacedFile, RefusedAtTheStart) {
  ScratchDir dir;
  dir.MakeFolder("folder.txt");
  WorkingDirectory here(dir.Path());
  platform::CReplacedFile file;
  errno = 0;
  EXPECT_EQ(file.Open("folder.txt"), nullptr);
  EXPECT_EQ(errno, EISDIR);
  EXPECT_EQ(file.Open("no_such_folder/table.txt"), nullptr);
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"folder.txt"});
}

// A device is written as it is: a link to /dev/null swallows a table.
TEST(ReplacedFile, DeviceIsWrittenInPlace) {
  ScratchDir dir;
  ASSERT_EQ(::symlink("/dev/null", dir.Join("discarded.txt").c_str()), 0);
  WorkingDirectory here(dir.Path());
  platform::CReplacedFile device;
  ASSERT_NE(device.Open("discarded.txt"), nullptr);
  Put(device.File(), "gone");
  EXPECT_TRUE(device.Commit());
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"discarded.txt"});
}

// Runs check where file permissions bind: here, or, when the tests run as root, in a child
// process that has become the unprivileged user 65534. What check answers is its failures.
std::string AsOrdinaryUser(const std::function<std::string()>& check) {
  if (!RunningAsRoot()) return check();
  int ends[2];
  if (::pipe(ends) != 0) return "no pipe";
  pid_t child = ::fork();
  if (child < 0) return "no child process";
  if (child == 0) {
    ::close(ends[0]);
    std::string failures = ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0
                               ? check()
                               : std::string("cannot leave root");
    ssize_t written = ::write(ends[1], failures.data(), failures.size());
    ::_exit(written == static_cast<ssize_t>(failures.size()) ? 0 : 1);
  }
  ::close(ends[1]);
  std::string failures;
  char block[256];
  ssize_t count;
  while ((count = ::read(ends[0], block, sizeof block)) > 0) failures.append(block, static_cast<size_t>(count));
  ::close(ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return failures;
}

// A table that may not be written is refused at the start, as it was when tables were written
// in place; a writable table in a folder that takes no new files is written in place.
TEST(ReplacedFile, PermissionsOfTheFileAndItsFolder) {
  ScratchDir dir;
  ::chmod(dir.Path().c_str(), 0777);
  dir.Write("locked.txt", "earlier");
  ::chmod(dir.Join("locked.txt").c_str(), 0444);
  dir.MakeFolder("closed");
  dir.Write("closed/table.txt", "earlier");
  ::chmod(dir.Join("closed/table.txt").c_str(), 0666);
  ::chmod(dir.Join("closed").c_str(), 0555);
  EXPECT_EQ(AsOrdinaryUser([&] {
              std::string failures;
              platform::CReplacedFile locked;
              if (locked.Open(dir.Join("locked.txt")) != nullptr) failures += "a read-only file was opened\n";
              platform::CReplacedFile inPlace;
              if (inPlace.Open(dir.Join("closed/table.txt")) == nullptr) return failures + "no file in place\n";
              Put(inPlace.File(), "new");
              if (!inPlace.Commit()) failures += "writing in place failed\n";
              return failures;
            }),
            "");
  EXPECT_EQ(dir.Read("locked.txt"), "earlier");
  EXPECT_EQ(dir.Read("closed/table.txt"), "new");
  EXPECT_EQ(Entries(dir.Join("closed")), std::vector<std::string>{"table.txt"});
  ::chmod(dir.Join("closed").c_str(), 0755);
}

// A process ended by one of the signals that end a run removes its temporaries and still ends
// by that signal.
TEST(ReplacedFile, SignalRemovesTheTemporaries) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    SCOPED_TRACE(strsignal(signal));
    ScratchDir dir;
    dir.Write("table.txt", "earlier");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::chdir(dir.Path().c_str()) != 0) ::_exit(2);
      platform::CReplacedFile first;
      platform::CReplacedFile second;
      if (first.Open("table.txt") == nullptr || second.Open("other.txt") == nullptr) ::_exit(3);
      Put(first.File(), "cut sho");
      std::fflush(first.File());
      ::raise(signal);
      ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_EQ(dir.Read("table.txt"), "earlier");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"table.txt"});
  }
}

}  // namespace
