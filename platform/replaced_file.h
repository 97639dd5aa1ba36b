#pragma once
// An output file that is replaced whole: it is written under a temporary name beside it
// ("<name>.<process id>.<count>.tmp", a name no program reads) and moved into its place only when it is
// done, so the file at the name is always a whole one: the one before until Commit, the new one
// after it. A run that is killed, or whose writes fail, leaves the earlier file as it was.
//
// A run ended by SIGINT, SIGTERM, SIGHUP or SIGPIPE removes its temporaries on the way out (a
// handler that only unlinks them and then ends the process by the same signal, as it would have
// ended without the handler); a signal the process was started ignoring stays ignored, and one
// another handler already takes is left to it. A run ended by SIGKILL or a crash leaves its
// temporary behind: it carries the process id, so no later run opens it, and a later process
// that happens to get the same id removes it before it writes.
//
// Where the file cannot be replaced it is written in place as before: when it is not a regular
// file (a device, a pipe) or when no temporary can be created beside it (a folder that takes no
// new files, while the file itself may be written).
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

class CReplacedFile {
 public:
  CReplacedFile() = default;
  // A file still open is committed: what was written to it is kept.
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

 private:
  void Forget();

  std::string target_;     // where the file goes: the link's target for a symbolic link
  std::string temporary_;  // empty when the file is written in place
  FILE* file_ = nullptr;
  int slot_ = -1;  // the temporary's entry among those a fatal signal removes
};

}  // namespace platform
