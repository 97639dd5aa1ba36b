#pragma once
// The map behind the name table: names to numbers, in one open-addressed table of slots and
// one block holding the names' units, so that hundreds of thousands of names cost no allocation
// each and a lookup touches few cache lines.
#include <cstdint>
#include <string_view>
#include <vector>

class CNameMap {
 public:
  // The number stored for the name, or nullptr.
  const int* Find(std::u16string_view name) const {
    if (count_ == 0) return nullptr;
    uint64_t hash = Hash(name);
    for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.length == kEmpty) return nullptr;
      if (slot.hash == hash && KeyOf(slot) == name) return &slot.value;
    }
  }

  // Stores the number for the name, replacing any number it had.
  void Set(std::u16string_view name, int value) {
    if ((count_ + 1) * 4 > slots_.size() * 3) Grow();
    uint64_t hash = Hash(name);
    for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      if (slot.length == kEmpty) {
        slot = Slot{hash, units_.size(), name.size(), value};
        units_.insert(units_.end(), name.begin(), name.end());
        ++count_;
        return;
      }
      if (slot.hash == hash && KeyOf(slot) == name) {
        slot.value = value;
        return;
      }
    }
  }

  size_t Size() const { return count_; }

 private:
  static constexpr uint64_t kEmpty = UINT64_MAX;

  struct Slot {
    uint64_t hash;
    uint64_t offset;  // of the name's units in units_
    uint64_t length;  // kEmpty for a free slot
    int value;
  };

  static uint64_t Hash(std::u16string_view name) {
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ name.size();
    for (char16_t unit : name) hash = (hash ^ unit) * 0x100000001B3ull;
    return hash ^ (hash >> 29);
  }

  std::u16string_view KeyOf(const Slot& slot) const {
    return std::u16string_view(units_.data() + slot.offset, slot.length);
  }

  void Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{0, 0, kEmpty, 0});
    mask_ = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.length == kEmpty) continue;
      size_t i = slot.hash & mask_;
      while (slots_[i].length != kEmpty) i = (i + 1) & mask_;
      slots_[i] = slot;
    }
  }

  std::vector<Slot> slots_;
  std::vector<char16_t> units_;
  size_t mask_ = 0;
  size_t count_ = 0;
};
