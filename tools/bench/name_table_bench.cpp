// How fast CPrecompiledHeader::Load reads a large name table: a million records of the shape
// the writers produce, "[name_N]\t=\tN\r\n", UTF-16LE with the byte-order mark. The table is
// written once into a temporary folder, which is removed at exit.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "foundation/name_table.h"

namespace {

constexpr int kRecords = 1000000;

class GeneratedTable {
 public:
  // The table is written as UTF-16LE by following each ASCII byte with a zero byte after the FF FE
  // mark, so "[name_7]\t=\t7\r\n" (14 characters) becomes 28 bytes.
  GeneratedTable() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/quorvel-bench-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the created folder's path.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    std::string bytes = "\xFF\xFE";
    // The longest record, for 999999, has 24 characters, or 48 bytes once widened, so this reserve
    // avoids regrowth.
    bytes.reserve(static_cast<size_t>(kRecords) * 48);
    char line[64];
    for (int i = 0; i < kRecords; ++i) {
      int length = std::snprintf(line, sizeof line, "[name_%d]\t=\t%d\r\n", i, i);
      for (int k = 0; k < length; ++k) {
        bytes.push_back(line[k]);
        bytes.push_back('\0');
      }
    }
    FILE* file = std::fopen(Path().c_str(), "wb");
    if (file == nullptr) throw std::runtime_error("cannot write the table");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    size_ = bytes.size();
    // Load receives the folder with a trailing slash.
    prefix_.assign(folder_.begin(), folder_.end());
    prefix_ += u"/";
  }
  // The file is removed first because rmdir fails on a folder that is not empty.
  ~GeneratedTable() {
    std::remove(Path().c_str());
    ::rmdir(folder_.c_str());
  }

  const WideString& Prefix() const { return prefix_; }
  size_t Size() const { return size_; }

 private:
  std::string Path() const { return folder_ + "/item_pch.txt"; }

  std::string folder_;
  WideString prefix_;
  size_t size_ = 0;
};

// The function-local static builds the table on first use, before any timed loop, and destroys it
// at exit.
GeneratedTable& Table() {
  static GeneratedTable table;
  return table;
}

void BM_LoadNameTable(benchmark::State& state) {
  const GeneratedTable& table = Table();
  for (auto _ : state) {
    auto header = std::make_unique<CPrecompiledHeader>();
    header->Load(table.Prefix(), std::nullopt);
    // A partial load would make the timing meaningless, so the run stops with an error.
    if (header->Size() != static_cast<size_t>(kRecords)) {
      state.SkipWithError("the table did not load whole");
      break;
    }
    // Releasing the map is not part of loading.
    state.PauseTiming();
    header.reset();
    state.ResumeTiming();
  }
  // Bytes per iteration count the whole file, including the byte-order mark.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(table.Size()));
  state.counters["records"] = kRecords;
}
BENCHMARK(BM_LoadNameTable)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
