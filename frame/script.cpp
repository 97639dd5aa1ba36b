#include "frame/script.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "frame/copy_loader.h"
#include "frame/read_ahead.h"
#include "foundation/read_blocks.h"
#include "platform/file_open.h"
#include "platform/large_block.h"

static_assert(std::endian::native == std::endian::little,
              "script units are taken low byte first straight from the file's bytes");

namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;  // the bytes FF FE, low byte first

}  // namespace

WideString ChooseScriptPath(const WideString& name, ScriptPlace place) {
  if (place != ScriptPlace::kScriptFolderFirst) return name;
  WideString inScriptFolder = u"..\\Script\\" + name;
  // Tested without opening it: a FIFO there is opened once, by the reader, which waits for its
  // writer and reads all it writes. A copy that is there but cannot be opened is the script all
  // the same: its reader reports it, rather than reading the working directory's in its place.
  return platform::IsThere(inScriptFolder) ? inScriptFolder : name;
}

namespace {

void SetFailure(CScript::Failure* failure, CScript::Failure what) {
  if (failure != nullptr) *failure = what;
}

}  // namespace

std::unique_ptr<CScript> CScript::Load(const WideString& path, Failure* failure) {
  return Load(platform::OpenFile(path, "rb"), failure);
}

std::unique_ptr<CScript> CScript::Load(std::string_view path, Failure* failure) {
  return Load(platform::OpenFile(path, "rb"), failure);
}

std::unique_ptr<CScript> CScript::Load(FILE* file, Failure* failure) {
  SetFailure(failure, Failure::kNone);
  if (file == nullptr) {
    SetFailure(failure, Failure::kCannotOpen);
    return nullptr;
  }
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) {
    size = std::ftell(file);
    std::rewind(file);
  }
  if (size > 0) return LoadAsScanned(file, static_cast<size_t>(size), failure);
  // A file whose size cannot be told (a pipe, a device) is read to its end here, in growing
  // blocks.
  std::unique_ptr<CScript> script(new CScript);
  size_t capacityBytes = 1 << 16;
  platform::LargeBlock<char16_t> units = platform::AllocateLargeArray<char16_t>(capacityBytes / 2 + 1);
  size_t bytes = 0;
  Failure failed = units == nullptr ? Failure::kNoMemory : Failure::kNone;
  while (failed == Failure::kNone) {
    size_t room = capacityBytes - bytes;
    size_t read = std::fread(reinterpret_cast<char*>(units.get()) + bytes, 1, room, file);
    bytes += read;
    if (read < room) {
      if (std::ferror(file) != 0) failed = Failure::kCannotRead;
      break;
    }
    size_t grown = capacityBytes * 2;
    platform::LargeBlock<char16_t> larger =
        grown > capacityBytes ? platform::AllocateLargeArray<char16_t>(grown / 2 + 1) : nullptr;
    if (larger == nullptr) {
      failed = Failure::kNoMemory;
      break;
    }
    std::memcpy(larger.get(), units.get(), bytes);
    units = std::move(larger);
    capacityBytes = grown;
  }
  std::fclose(file);
  // Whatever was read before a read error is no script: the whole file is read here, before the
  // parse, so nothing of it has been parsed yet.
  if (failed != Failure::kNone) {
    SetFailure(failure, failed);
    return nullptr;
  }
  script->copy_ = std::move(units);
  script->count_ = bytes / 2;
  script->copy_[script->count_] = 0;
  script->first_ = script->count_ > 0 && script->copy_[0] == kByteOrderMark ? 1 : 0;
  return script;
}

std::unique_ptr<CScript> CScript::LoadAsScanned(FILE* file, size_t size, Failure* failure) {
  std::unique_ptr<CScript> script(new CScript);
  // Room for the units of the size the file has now, and the sentinel after them; the copy
  // never moves, so a token's text stays a view of it.
  script->copy_ = platform::AllocateLargeArray<char16_t>(size / 2 + 1);
  if (script->copy_ == nullptr) {
    std::fclose(file);
    SetFailure(failure, Failure::kNoMemory);
    return nullptr;
  }
  script->source_ = file;
  script->roomBytes_ = size / 2 * 2;
  // The first block before the parse, so the byte-order mark is known and a file that cannot be
  // read at all is no script.
  script->ReadMore();
  if (script->readFailed_ && script->count_ == 0) {
    SetFailure(failure, Failure::kCannotRead);
    return nullptr;
  }
  script->first_ = script->count_ > 0 && script->copy_[0] == kByteOrderMark ? 1 : 0;
  // The rest on a thread of its own, ahead of the scan.
  if (script->source_ != nullptr)
    script->loader_ = CCopyLoader::Start(script->source_, script->copy_.get(), script->count_,
                                         script->roomBytes_ / 2);
  return script;
}

size_t CScript::ReadMore() {
  if (source_ == nullptr) return 0;
  if (loader_ != nullptr) {
    size_t added = loader_->TakeBlock();
    if (added == 0) {
      readFailed_ = loader_->Failed();
      loader_.reset();
      std::fclose(source_);
      source_ = nullptr;
    }
    count_ += added;
    copy_[count_] = 0;
    return added;
  }
  size_t before = count_;
  // An even number of bytes, so a block never ends inside a unit before the end of the file.
  size_t wanted = std::min(ReadBlocks().firstCopyBytes, roomBytes_ - bytes_);
  size_t read = std::fread(reinterpret_cast<char*>(copy_.get()) + bytes_, 1, wanted, source_);
  bytes_ += read;
  // A last odd byte is no unit: it is dropped, as the file ends there.
  count_ = bytes_ / 2;
  copy_[count_] = 0;
  if (read < wanted || bytes_ == roomBytes_) {
    readFailed_ = std::ferror(source_) != 0;
    std::fclose(source_);
    source_ = nullptr;
  }
  return count_ - before;
}

std::unique_ptr<CScript> CScript::Stream(FILE* file) {
  std::unique_ptr<CScript> script(new CScript);
  script->file_ = file;
  script->readAhead_ = CReadAhead::Start(file);
  return script;
}

std::unique_ptr<CScript> CScript::Open(const WideString& path) {
  FILE* file = platform::OpenFile(path, "rb");
  return file != nullptr ? Stream(file) : nullptr;
}

std::unique_ptr<CScript> CScript::FromText(std::u16string_view units) {
  std::unique_ptr<CScript> script(new CScript);
  script->copy_ = platform::AllocateLargeArray<char16_t>(units.size() + 1);
  if (script->copy_ == nullptr) throw std::bad_alloc();
  // An empty view may have no data at all: nothing is copied from it.
  if (!units.empty()) std::memcpy(script->copy_.get(), units.data(), units.size() * sizeof(char16_t));
  script->count_ = units.size();
  script->copy_[units.size()] = 0;
  script->first_ = 0;
  return script;
}

std::unique_ptr<CScript> CScript::FromBytes(std::string_view bytes) {
  std::unique_ptr<CScript> script(new CScript);
  script->count_ = bytes.size() / 2;
  script->copy_ = platform::AllocateLargeArray<char16_t>(script->count_ + 1);
  if (script->copy_ == nullptr) throw std::bad_alloc();
  if (script->count_ > 0) std::memcpy(script->copy_.get(), bytes.data(), script->count_ * sizeof(char16_t));
  script->copy_[script->count_] = 0;
  script->first_ = script->count_ > 0 && script->copy_[0] == kByteOrderMark ? 1 : 0;
  return script;
}

static_assert(ReadBlockSizes().headUnits == CScript::kBlockHeadUnits);

char16_t* CScript::TakeBlock(size_t* units) {
  size_t bytes = 0;
  char* data = readAhead_->TakeBlock(&bytes);
  if (data == nullptr) {
    // The thread has read its last block: its error mark on the file is final.
    readFailed_ = std::ferror(file_) != 0;
    return nullptr;
  }
  // Blocks hold whole units but for the file's last byte, which is no unit when it is odd.
  char16_t* first = reinterpret_cast<char16_t*>(data);
  size_t count = bytes / 2;
  if (count > 0 && SkipsMark(first[0])) {
    ++first;
    --count;
  }
  // A block left with no unit (the mark alone, or the odd last byte) is handed out all the same:
  // blocks go back in the order they were taken, so giving it back here would give back the
  // block the scan is still in.
  *units = count;
  return first;
}

void CScript::ReleaseBlock() { readAhead_->ReleaseBlock(); }

CScript::~CScript() {
  readAhead_.reset();  // its thread reads the file until then
  if (file_ != nullptr) std::fclose(file_);
  loader_.reset();  // its thread reads the file into the copy until then
  if (source_ != nullptr) std::fclose(source_);
}

size_t CScript::Pull(char16_t* out, size_t capacity) {
  if (file_ == nullptr || readAhead_ != nullptr || ended_ || capacity == 0) return 0;
  char* bytes = reinterpret_cast<char*>(out);
  size_t wanted = capacity * 2;
  size_t got = 0;
  // A block may end mid-unit; the unit is completed by the next read, or dropped at the end.
  while (got < wanted) {
    size_t read = std::fread(bytes + got, 1, wanted - got, file_);
    got += read;
    if (read == 0) break;
    if (got % 2 == 0) break;
  }
  size_t count = got / 2;
  if (count == 0) {
    ended_ = true;
    readFailed_ = std::ferror(file_) != 0;
    return 0;
  }
  if (SkipsMark(out[0])) {
    std::memmove(out, out + 1, (count - 1) * sizeof(char16_t));
    --count;
    if (count == 0) return Pull(out, capacity);
  }
  return count;
}

bool CScript::SkipsMark(char16_t first) {
  if (markChecked_) return false;
  markChecked_ = true;
  return first == kByteOrderMark;
}
