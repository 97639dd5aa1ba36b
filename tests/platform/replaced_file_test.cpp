#include "platform/replaced_file.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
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

// The name of the one temporary beside table.txt.
std::string TemporaryOf(const std::string& folder) {
  for (const std::string& name : Entries(folder))
    if (name != "table.txt") return name;
  return "";
}

// Whatever way the writing ends, the file holds either the earlier bytes or the whole new ones,
// and nothing else is left in the folder. An exception that unwinds the stack past the open file
// leaves the earlier one.
TEST(ReplacedFile, TheEarlierFileStaysUntilTheNewOneIsWhole) {
  enum class End { kCommit, kFailedWrites, kDiscard, kDestroyed, kUnwound };
  struct Case {
    End end;
    std::string left;
  };
  for (const Case& c : {Case{End::kCommit, "new bytes"}, Case{End::kFailedWrites, "earlier"},
                        Case{End::kDiscard, "earlier"}, Case{End::kDestroyed, "new bytes"},
                        Case{End::kUnwound, "earlier"}}) {
    SCOPED_TRACE(static_cast<int>(c.end));
    ScratchDir dir;
    dir.Write("table.txt", "earlier");
    WorkingDirectory here(dir.Path());
    try {
      platform::CReplacedFile file;
      ASSERT_NE(file.Open(".\\table.txt"), nullptr);
      Put(file.File(), "new bytes");
      std::fflush(file.File());
      EXPECT_EQ(dir.Read("table.txt"), "earlier") << "replaced before the end";
      std::string temporary = TemporaryOf(dir.Path());
      EXPECT_EQ(Entries(dir.Path()).size(), 2u) << "a temporary beside the file";
      EXPECT_TRUE(temporary.starts_with("table.txt." + std::to_string(::getpid()) + ".") &&
                  temporary.ends_with(".tmp"))
          << temporary;
      if (c.end == End::kCommit) {
        EXPECT_TRUE(file.Commit());
      } else if (c.end == End::kFailedWrites) {
        EXPECT_FALSE(file.Commit(false));
      } else if (c.end == End::kDiscard) {
        file.Discard();
      } else if (c.end == End::kUnwound) {
        throw std::runtime_error("the run goes no further");
      }
    } catch (const std::runtime_error&) {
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

// Files beside the table under names of this process's id, as a run with the same id in another
// PID namespace, or one killed outright, leaves them: none is opened, removed or moved.
TEST(ReplacedFile, OtherFilesUnderTheProcessIdAreLeftAlone) {
  ScratchDir dir;
  dir.Write("table.txt", "earlier");
  std::string prefix = "table.txt." + std::to_string(::getpid()) + ".";
  std::vector<std::string> others = {prefix + "abcdefgh.tmp"};
  for (int count = 0; count < 64; ++count) others.push_back(prefix + std::to_string(count) + ".tmp");
  for (const std::string& other : others) dir.Write(other, "theirs");
  WorkingDirectory here(dir.Path());
  for (int run = 0; run < 4; ++run) {
    platform::CReplacedFile file;
    ASSERT_NE(file.Open("table.txt"), nullptr);
    Put(file.File(), "new bytes");
    EXPECT_TRUE(file.Commit());
  }
  EXPECT_EQ(dir.Read("table.txt"), "new bytes");
  for (const std::string& other : others) EXPECT_EQ(dir.Read(other), "theirs") << other;
  EXPECT_EQ(Entries(dir.Path()).size(), others.size() + 1);
}

// A temporary that another process replaced under its name (a run with the same name for its
// temporary) is that process's file now: however the writing ends, it is neither moved into the
// table's place nor removed, and the table is not written.
TEST(ReplacedFile, ATemporaryReplacedUnderItsNameIsLeftAlone) {
  enum class End { kCommit, kDiscard, kDestroyed, kSignal };
  for (End end : {End::kCommit, End::kDiscard, End::kDestroyed, End::kSignal}) {
    SCOPED_TRACE(static_cast<int>(end));
    ScratchDir dir;
    dir.Write("table.txt", "earlier");
    WorkingDirectory here(dir.Path());
    std::string temporary;
    auto replaceTemporary = [&] {
      temporary = TemporaryOf(dir.Path());
      dir.Write("theirs", "their bytes");
      return ::rename(dir.Join("theirs").c_str(), dir.Join(temporary).c_str()) == 0;
    };
    if (end == End::kSignal) {
      pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        platform::CReplacedFile file;
        if (file.Open("table.txt") == nullptr || !replaceTemporary()) ::_exit(3);
        ::raise(SIGTERM);
        ::_exit(4);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
      temporary = TemporaryOf(dir.Path());
    } else {
      platform::CReplacedFile file;
      ASSERT_NE(file.Open("table.txt"), nullptr);
      Put(file.File(), "new bytes");
      ASSERT_TRUE(replaceTemporary());
      if (end == End::kCommit) {
        EXPECT_FALSE(file.Commit());
      } else if (end == End::kDiscard) {
        file.Discard();
      }
    }
    EXPECT_EQ(dir.Read("table.txt"), "earlier");
    EXPECT_EQ(dir.Read(temporary), "their bytes") << temporary;
    EXPECT_EQ(Entries(dir.Path()).size(), 2u);
  }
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
// process that has become the unprivileged user 65534 (a member of the group as well, when one
// is given). What check answers is its failures.
std::string AsOrdinaryUser(const std::function<std::string()>& check, gid_t group = 65534) {
  if (!RunningAsRoot()) return check();
  int ends[2];
  if (::pipe(ends) != 0) return "no pipe";
  pid_t child = ::fork();
  if (child < 0) return "no child process";
  if (child == 0) {
    ::close(ends[0]);
    std::string failures = ::setgroups(1, &group) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0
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

// A table that may not be written is refused at the start, as writing it in place would be; a
// writable table in a folder that takes no new files is written in place.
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
// by that signal. As process 1 of a PID namespace, where the signal's default action is to be
// ignored, it ends all the same, with the status a shell reports for the signal.
TEST(ReplacedFile, SignalRemovesTheTemporaries) {
  bool namespaces = false;
  if (RunningAsRoot()) {
    pid_t probe = ::fork();
    if (probe == 0) ::_exit(::unshare(CLONE_NEWPID) == 0 ? 0 : 1);
    int status = 0;
    namespaces = probe > 0 && ::waitpid(probe, &status, 0) == probe && WIFEXITED(status) &&
                 WEXITSTATUS(status) == 0;
  }
  for (bool first : {false, true}) {
    if (first && !namespaces) GTEST_SKIP() << "no PID namespace can be made here";
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
      SCOPED_TRACE(std::string(strsignal(signal)) + (first ? " as process 1" : ""));
      ScratchDir dir;
      dir.Write("table.txt", "earlier");
      pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        if (first) {
          // The child stays behind as the namespace's parent and ends as its process 1 ended.
          if (::unshare(CLONE_NEWPID) != 0) ::_exit(2);
          pid_t one = ::fork();
          if (one > 0) {
            int status = 0;
            ::waitpid(one, &status, 0);
            ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 2);
          }
          if (one < 0 || ::getpid() != 1) ::_exit(2);
        }
        if (::chdir(dir.Path().c_str()) != 0) ::_exit(2);
        platform::CReplacedFile table;
        platform::CReplacedFile other;
        if (table.Open("table.txt") == nullptr || other.Open("other.txt") == nullptr) ::_exit(3);
        Put(table.File(), "cut sho");
        std::fflush(table.File());
        ::raise(signal);
        ::_exit(4);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      if (first) {
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
      } else {
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), signal);
      }
      EXPECT_EQ(dir.Read("table.txt"), "earlier");
      EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"table.txt"});
    }
  }
}

// A replaced table keeps its owner, group and mode, set-user-id bit included (a change of owner
// clears it, so the mode is set after): as root, who may give the file away; as another user,
// the group where the user is a member of it (the owner stays the user).
TEST(ReplacedFile, OwnerGroupAndModeKept) {
  if (!RunningAsRoot()) GTEST_SKIP() << "giving a file away needs root";
  ScratchDir dir;
  ::chmod(dir.Path().c_str(), 0777);
  dir.Write("table.txt", "earlier");
  ASSERT_EQ(::chown(dir.Join("table.txt").c_str(), 12345, 23456), 0);
  ::chmod(dir.Join("table.txt").c_str(), 04750);
  dir.Write("shared.txt", "earlier");
  ASSERT_EQ(::chown(dir.Join("shared.txt").c_str(), 12345, 23456), 0);
  ::chmod(dir.Join("shared.txt").c_str(), 0664);
  auto replace = [&](const std::string& name) {
    platform::CReplacedFile file;
    if (file.Open(dir.Join(name)) == nullptr) return name + " not opened\n";
    Put(file.File(), "new bytes");
    return file.Commit() ? std::string() : name + " not committed\n";
  };
  EXPECT_EQ(replace("table.txt"), "");
  EXPECT_EQ(AsOrdinaryUser([&] { return replace("shared.txt"); }, 23456), "");
  struct Expected {
    std::string name;
    uid_t owner;
    gid_t group;
    mode_t mode;
  };
  for (const Expected& e : {Expected{"table.txt", 12345, 23456, 04750}, Expected{"shared.txt", 65534, 23456, 0664}}) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(dir.Read(e.name), "new bytes");
    struct stat info;
    ASSERT_EQ(::stat(dir.Join(e.name).c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, e.owner);
    EXPECT_EQ(info.st_gid, e.group);
    EXPECT_EQ(info.st_mode & 07777, e.mode);
  }
  EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"shared.txt", "table.txt"}));
}

}  // namespace
