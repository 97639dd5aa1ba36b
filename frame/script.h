#pragma once
// The script a lexer reads: which file it is, the byte-order-mark rule and its units. A script
// is either a whole copy held in memory for the parse (the lexer scans the copy itself, and a
// text token can point into it) or a stream read in blocks as the lexer asks for units (memory
// stays flat however long the script is). Tests build a script on a text.
#include <cstdio>
#include <memory>
#include <string_view>

#include "platform/large_block.h"
#include "platform/wide_string.h"

// Where a program looks for its script. Each program names its rule explicitly.
enum class ScriptPlace {
  kWorkingDirectory,   // "<name>" in the working directory
  // "..\Script\<name>" when something is there (platform::IsThere: found out without opening
  // it, and a copy there that cannot be opened counts), else "<name>"
  kScriptFolderFirst,
};

// The path a program's script is read from under the rule.
WideString ChooseScriptPath(const WideString& name, ScriptPlace place);

class CCopyLoader;
class CReadAhead;

class CScript {
 public:
  // Why Load gave no script.
  enum class Failure {
    kNone,
    kCannotOpen,  // no file to be opened at the path
    kCannotRead,  // the file opened, but reading it failed before its first unit
    kNoMemory,    // no room for the copy
  };

  // A whole copy of the file at the path, or null when it cannot be opened or its first block
  // cannot be read (failure, when given, then says which). The file is read once, in order, each
  // unit into its place in the copy, so a script that changes while the parse runs cannot change
  // what was read before. A file whose size is known is read as the scan reaches it (ReadMore),
  // up to the size it had when it was opened, by a thread of its own ahead of the scan
  // (CCopyLoader); any other is read whole here.
  static std::unique_ptr<CScript> Load(const WideString& path, Failure* failure = nullptr);
  // The same for a path given as bytes, such as a command-line argument, used as it stands.
  static std::unique_ptr<CScript> Load(std::string_view path, Failure* failure = nullptr);
  // The same for a file already open for reading, which the script closes: a FIFO or a device
  // is opened once, where the run chose or tested for it, and read from there.
  static std::unique_ptr<CScript> Load(FILE* file, Failure* failure = nullptr);
  // A stream over a file main opened; the script closes it. A regular file is read ahead of
  // the scan on a thread of its own (CReadAhead).
  static std::unique_ptr<CScript> Stream(FILE* file);
  // A stream over the file at the path, or null when it cannot be opened.
  static std::unique_ptr<CScript> Open(const WideString& path);
  // A whole copy of the units of a text, as a file holding FF FE and then those units would be.
  static std::unique_ptr<CScript> FromText(std::u16string_view units);
  // A whole copy of a file's bytes held in memory.
  static std::unique_ptr<CScript> FromBytes(std::string_view bytes);

  ~CScript();
  CScript(const CScript&) = delete;
  CScript& operator=(const CScript&) = delete;

  bool IsWholeCopy() const { return file_ == nullptr; }

  // Whole copies: the units read so far after the byte-order mark, followed by one unit 0 (not
  // part of the script) that the scanner may read as its sentinel. They live as long as the
  // script and never move.
  char16_t* Units() { return copy_.get() + first_; }
  size_t UnitCount() const { return count_ - first_; }
  // Whole copies: reads the next block of the file after the units read so far and answers how
  // many units it added; 0 once the copy is whole. The unit after them is then 0 again.
  size_t ReadMore();
  // Whether reading the file failed (an I/O error, not its end): known once the scan has reached
  // the end of the units, which then end where reading stopped. Every reading mode notes it
  // where it reads a block, never per unit; the program reports it (platform::PrintReadFailure)
  // and its run fails, however the parse of what was read went.
  bool ReadFailed() const { return readFailed_; }

  // Streams not read ahead (a pipe or a device): copies up to capacity units to out and answers
  // how many; 0 at the end of the script and after it. A last odd byte is never delivered.
  size_t Pull(char16_t* out, size_t capacity);

  // Streams read ahead (a regular file), scanned where the read-ahead thread put the units:
  // TakeBlock answers the next block of units and their count (which may be 0: a block of the
  // byte-order mark alone, or of an odd last byte), or null at the end of the script. A last odd
  // byte is never delivered. Before a block lie ReadBlocks().headUnits units (kBlockHeadUnits in
  // every build but the fuzzing one, where each input sets it: foundation/read_blocks.h) and
  // after it one unit that the taker may write. Each block is given back with ReleaseBlock once
  // the scan has left it, in the order they were taken.
  bool HasBlocks() const { return readAhead_ != nullptr; }
  char16_t* TakeBlock(size_t* units);
  void ReleaseBlock();
  static constexpr size_t kBlockHeadUnits = size_t{1} << 13;

 private:
  CScript() = default;
  // A file of a known size, read as the scan reaches it.
  static std::unique_ptr<CScript> LoadAsScanned(FILE* file, size_t size, Failure* failure);
  // Whether the stream's first unit, given once, is the byte-order mark FF FE to skip; false for
  // every unit after it.
  bool SkipsMark(char16_t first);

  // The whole copy: count_ units, then a 0.
  platform::LargeBlock<char16_t> copy_;
  size_t count_ = 0;
  size_t first_ = 0;  // 1 when the copy starts with the byte-order mark
  // A copy read as the scan reaches it: the file, the copy's room in bytes, and the thread that
  // reads it ahead of the scan.
  FILE* source_ = nullptr;
  size_t roomBytes_ = 0;
  size_t bytes_ = 0;  // bytes read into the copy
  bool readFailed_ = false;
  std::unique_ptr<CCopyLoader> loader_;  // reads the blocks after the first

  // The stream, with a byte left over from the last block read when it ended mid-unit.
  FILE* file_ = nullptr;
  std::unique_ptr<CReadAhead> readAhead_;  // reads a regular file ahead of the scan
  bool markChecked_ = false;
  bool ended_ = false;
};
