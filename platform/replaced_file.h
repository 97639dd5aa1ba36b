#pragma once
// An output file that is replaced whole: it is written under a temporary name beside it
// ("<name>.<process id>.<eight random letters>.tmp", a name no program reads) and moved into its
// place only when it is done, so the file at the name is always a whole one: the one before until
// Commit, the new one after it. A run that is killed, or whose writes fail, leaves the earlier
// file as it was. The new file keeps the earlier one's mode, and its owner and group as far as
// the process may give them away (as `sed -i` does).
//
// A temporary is a file this run created: it is created exclusively, and a name some other file
// has already (say, one left by a run with the same process id in another PID namespace) is
// passed over for new letters. Before the temporary is moved into place or removed, its name is
// checked to still lead to the file created (the same device and inode): a file another process
// put under that name is neither moved into place nor removed, and the table counts as not
// written. (The check and the move are two calls; a file swapped in between them is not caught.)
//
// A run ended by SIGINT, SIGTERM, SIGHUP or SIGPIPE removes its temporaries on the way out (a
// handler that only removes them, with the same check, and then ends the process by the same
// signal, as it would have ended without the handler); a signal the process was started ignoring
// stays ignored, and one another handler already takes is left to it. Where the signal's default
// action is ignored (process 1 of a PID namespace: a container's entry point) the handler ends the
// process itself, with the status a shell reports for the signal (128 + its number). A run ended
// by SIGKILL or a crash leaves its temporary behind; no program reads it, and no later run
// touches it.
//
// Where the file cannot be replaced it is written in place: when it is not a regular file (a
// device, a pipe) or when no temporary can be created beside it (a folder that takes no new
// files, while the file itself may be written).
#include <sys/types.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

class CReplacedFile {
 public:
  CReplacedFile() = default;
  // A file still open is committed: what was written to it is kept. When the destructor runs
  // because an exception unwinds the stack past the writer (Unwinding), the file is discarded
  // instead: the run did not get to write it to its end.
  ~CReplacedFile();
  CReplacedFile(const CReplacedFile&) = delete;
  CReplacedFile& operator=(const CReplacedFile&) = delete;

  // Starts writing the file at the Windows-style path (resolved as OpenFile resolves it; a
  // symbolic link is followed, and its target is the file replaced). Null, with errno set, when
  // the file could not be written: a folder in its place, a file there that may not be written,
  // or nothing could be created. The stream is the object's: Commit or Discard closes it.
  FILE* Open(std::string_view windowsPath);
  FILE* File() const { return file_; }
  bool IsOpen() const { return file_ != nullptr; }

  // Closes the stream and moves the new file into place. written says whether the caller's own
  // writes all succeeded. True when they did and the stream's writes, its close and the move
  // succeeded; otherwise the temporary is removed and the earlier file stays.
  bool Commit(bool written = true);
  // Closes the stream and removes the temporary: the earlier file stays.
  void Discard();

  // Whether an exception thrown after Open is unwinding the stack now: a writer's destructor
  // then leaves the file to this object's, which discards it.
  bool Unwinding() const;

 private:
  // Whether the temporary's name still leads to the file this object created.
  bool TemporaryIsOurs() const;
  void Forget();

  std::string target_;     // where the file goes: the link's target for a symbolic link
  std::string temporary_;  // empty when the file is written in place
  dev_t device_ = 0;       // the temporary's device and inode, as created
  ino_t inode_ = 0;
  FILE* file_ = nullptr;
  int slot_ = -1;  // the temporary's entry among those a fatal signal removes
  int exceptionsAtOpen_ = 0;  // std::uncaught_exceptions() when Open was called
};

// Installs the handlers of the fatal signals above (the first Open installs them too). A program
// calls it when it starts, so that a run as process 1 of a PID namespace ends on those signals
// whenever they come.
void InstallFatalSignalHandlers();

// Removes every temporary still open whose name still leads to the file created for it. Only
// async-signal-safe calls (stat, unlink): for the signal handler, and for a run that ends at
// once (out of memory) without unwinding its writers.
void RemoveTemporaries();

}  // namespace platform
