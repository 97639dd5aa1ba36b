#pragma once
// The map behind the name table: names to numbers, in one open-addressed table of small slots
// and one block holding the names' units, so that hundreds of thousands of names cost no
// allocation each and a lookup touches few cache lines.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/wide_string.h"

class CNameMap {
 public:
  CNameMap() = default;
  ~CNameMap();
  CNameMap(const CNameMap&) = delete;
  CNameMap& operator=(const CNameMap&) = delete;
  CNameMap(CNameMap&& other) noexcept { Swap(other); }
  CNameMap& operator=(CNameMap&& other) noexcept {
    Swap(other);
    return *this;
  }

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

  // Makes room, in one step, for this many more names holding this many units in all, so that
  // storing them neither moves the slots nor the units. More may be stored than announced:
  // the map then grows as it needs.
  void Reserve(size_t names, size_t units);

  size_t Size() const { return count_; }

  // One multiplication for every four units; the name's length is mixed in first.
  static uint64_t Hash(std::u16string_view name) {
    const char16_t* units = name.data();
    size_t left = name.size();
    uint64_t hash = kSeed ^ name.size();
    for (; left >= 4; left -= 4, units += 4) hash = Mix(hash ^ Word(units, 4), kStep);
    if (left > 0) hash = Mix(hash ^ Word(units, left), kStep);
    return Mix(hash, kFinal);
  }

  // Cuts the name at its first NUL unit (names compare up to there) and hashes what is left,
  // in one pass over a name without NUL.
  static uint64_t CutAndHash(std::u16string_view& name) {
    const char16_t* units = name.data();
    size_t left = name.size();
    uint64_t hash = kSeed ^ name.size();
    for (; left >= 4; left -= 4, units += 4) {
      uint64_t word = Word(units, 4);
      if (HasNulUnit(word)) break;
      hash = Mix(hash ^ word, kStep);
    }
    if (left < 4) {
      uint64_t word = Word(units, left);
      // The padding of a short last word must not count as NUL units.
      uint64_t padding = left == 0 ? ~uint64_t{0} : ~uint64_t{0} << (16 * left);
      if (!HasNulUnit(word | padding)) {
        if (left > 0) hash = Mix(hash ^ word, kStep);
        return Mix(hash, kFinal);
      }
    }
    size_t nul = name.find(u'\0');
    name = name.substr(0, nul);
    return Hash(name);
  }

 private:
  static constexpr uint64_t kSeed = 0x9E3779B97F4A7C15ull;
  static constexpr uint64_t kStep = 0xA0761D6478BD642Full;
  static constexpr uint64_t kFinal = 0xE7037ED1A0B428DBull;

  // The folded 128-bit product: every bit of the result depends on every bit of both halves.
  static uint64_t Mix(uint64_t a, uint64_t b) {
    __extension__ typedef unsigned __int128 Product;  // g++'s 128-bit integer
    Product product = static_cast<Product>(a) * b;
    return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
  }
  // Up to four units as one word, the first in the lowest bits.
  static uint64_t Word(const char16_t* units, size_t count) {
    uint64_t word = 0;
    std::memcpy(&word, units, count * sizeof(char16_t));
    return word;
  }

  // 16 bytes: the low half of the name's hash (which also picks the slot), its number, and
  // where its units start in units_. Offset 0 marks a free slot (the units block starts with a
  // unit no name uses), so a table fresh from the system is all free without being written.
  // Each name in units_ is preceded by its length: one unit below 0xFFFF, else 0xFFFF and
  // four units holding the length.
  struct Slot {
    uint32_t hash;
    int32_t value;
    uint64_t offset;
  };
  static constexpr uint64_t kFree = 0;

  std::u16string_view KeyOf(const Slot& slot) const;
  // Stores the name's length and units behind those stored; answers where they start.
  uint64_t Append(std::u16string_view name);
  void ReserveUnits(size_t units);
  void Rehash(size_t slotCount);
  void Swap(CNameMap& other) noexcept;

  Slot* slots_ = nullptr;
  size_t slotBytes_ = 0;
  size_t slotCount_ = 0;
  size_t mask_ = 0;
  size_t count_ = 0;
  char16_t* units_ = nullptr;
  size_t unitBytes_ = 0;
  size_t unitCount_ = 0;
  size_t unitCapacity_ = 0;
};
