#include "foundation/name_map.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr size_t kHugePage = size_t{2} << 20;
constexpr char16_t kLongName = 0xFFFF;

// A block for a large array that is touched all over: on huge pages where the system offers
// them, since small pages would cost a page fault and a translation miss for most touches.
void* AllocateBlock(size_t bytes) {
  bool large = bytes >= kHugePage;
  if (large) bytes = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* block = large ? std::aligned_alloc(kHugePage, bytes) : std::malloc(bytes);
  if (block == nullptr) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
  if (large) ::madvise(block, bytes, MADV_HUGEPAGE);
#endif
  return block;
}

}  // namespace

const int* CNameMap::Find(std::u16string_view name, uint64_t hash) const {
  if (count_ == 0) return nullptr;
  uint32_t low = static_cast<uint32_t>(hash);
  for (size_t i = low & mask_;; i = (i + 1) & mask_) {
    const Slot& slot = slots_[i];
    if (slot.offset == kFree) return nullptr;
    if (slot.hash == low && KeyOf(slot) == name) return &slot.value;
  }
}

void CNameMap::Set(std::u16string_view name, uint64_t hash, int value) {
  if ((count_ + 1) * 4 > slotCount_ * 3) Grow();
  uint32_t low = static_cast<uint32_t>(hash);
  for (size_t i = low & mask_;; i = (i + 1) & mask_) {
    Slot& slot = slots_[i];
    if (slot.offset == kFree) {
      slot = Slot{low, value, unitCount_};
      Append(name);
      ++count_;
      return;
    }
    if (slot.hash == low && KeyOf(slot) == name) {
      slot.value = value;
      return;
    }
  }
}

std::u16string_view CNameMap::KeyOf(const Slot& slot) const {
  const char16_t* units = units_.get() + slot.offset;
  if (units[0] != kLongName) return std::u16string_view(units + 1, units[0]);
  uint64_t length = 0;
  for (int k = 4; k >= 1; --k) length = length << 16 | units[k];
  return std::u16string_view(units + 5, length);
}

void CNameMap::ReserveUnits(size_t units) {
  if (unitCapacity_ - unitCount_ >= units) return;
  size_t capacity = std::max(unitCount_ + units, unitCapacity_ * 2);
  std::unique_ptr<char16_t[], FreeBlock> grown(
      static_cast<char16_t*>(AllocateBlock(capacity * sizeof(char16_t))));
  if (unitCount_ > 0) std::memcpy(grown.get(), units_.get(), unitCount_ * sizeof(char16_t));
  units_ = std::move(grown);
  unitCapacity_ = capacity;
}

void CNameMap::Append(std::u16string_view name) {
  bool isLong = name.size() >= kLongName;
  ReserveUnits((isLong ? 5 : 1) + name.size());
  char16_t* out = units_.get() + unitCount_;
  if (!isLong) {
    *out++ = static_cast<char16_t>(name.size());
  } else {
    *out++ = kLongName;
    for (int k = 0; k < 4; ++k) *out++ = static_cast<char16_t>(uint64_t{name.size()} >> (16 * k));
  }
  std::memcpy(out, name.data(), name.size() * sizeof(char16_t));
  unitCount_ = static_cast<size_t>(out - units_.get()) + name.size();
}

void CNameMap::Grow() {
  size_t count = slotCount_ == 0 ? 1024 : slotCount_ * 2;
  std::unique_ptr<Slot[], FreeBlock> slots(static_cast<Slot*>(AllocateBlock(count * sizeof(Slot))));
  std::fill_n(slots.get(), count, Slot{0, 0, kFree});
  size_t mask = count - 1;
  for (size_t k = 0; k < slotCount_; ++k) {
    const Slot& slot = slots_[k];
    if (slot.offset == kFree) continue;
    size_t i = slot.hash & mask;
    while (slots[i].offset != kFree) i = (i + 1) & mask;
    slots[i] = slot;
  }
  slots_ = std::move(slots);
  slotCount_ = count;
  mask_ = mask;
}
