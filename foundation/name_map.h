#pragma once
// The map behind the name table: names to numbers, in one open-addressed table of small slots
// and one block holding the names' units, so that hundreds of thousands of names cost no
// allocation each and a lookup touches few cache lines.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

class CNameMap {
 public:
  // The number stored for the name, or nullptr.
  const int* Find(std::u16string_view name) const { return Find(name, Hash(name)); }
  const int* Find(std::u16string_view name, uint64_t hash) const;

  // Stores the number for the name, replacing any number it had.
  void Set(std::u16string_view name, int value) { Set(name, Hash(name), value); }
  void Set(std::u16string_view name, uint64_t hash, int value);

  // Asks the processor for the slot a name of this hash starts its search at, so that a batch
  // of names can be stored without waiting for memory at each one.
  void Prefetch(uint64_t hash) const {
    if (slotCount_ > 0) __builtin_prefetch(&slots_[static_cast<uint32_t>(hash) & mask_], 1);
  }

  // Makes room for names of this many units in all beyond those stored.
  void ReserveUnits(size_t units);

  size_t Size() const { return count_; }

  static uint64_t Hash(std::u16string_view name) {
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ name.size();
    for (char16_t unit : name) hash = (hash ^ unit) * 0x100000001B3ull;
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDull;
    return hash ^ (hash >> 33);
  }

 private:
  static constexpr uint64_t kFree = UINT64_MAX;

  // 16 bytes: the low half of the name's hash (which also picks the slot), its number, and
  // where its units start in units_. Each name there is preceded by its length: one unit
  // below 0xFFFF, else 0xFFFF and four units holding the length.
  struct Slot {
    uint32_t hash;
    int32_t value;
    uint64_t offset;  // kFree for a free slot
  };

  struct FreeBlock {
    void operator()(void* block) const { std::free(block); }
  };

  std::u16string_view KeyOf(const Slot& slot) const;
  void Append(std::u16string_view name);
  void Grow();

  std::unique_ptr<Slot[], FreeBlock> slots_;
  size_t slotCount_ = 0;
  size_t mask_ = 0;
  size_t count_ = 0;
  std::unique_ptr<char16_t[], FreeBlock> units_;
  size_t unitCount_ = 0;
  size_t unitCapacity_ = 0;
};
