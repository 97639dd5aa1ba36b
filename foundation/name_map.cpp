#include "foundation/name_map.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <new>
#include <utility>

#include "platform/address_sanitizer.h"

namespace {

constexpr size_t kHugePage = size_t{2} << 20;
constexpr char16_t kLongName = 0xFFFF;

// From this size on a block is made whole huge pages: small pages would cost it a page fault
// for every 4 KiB it fills, more than clearing one huge page costs.
[[maybe_unused]] constexpr size_t kLargeBlock = kHugePage / 4;  // (unused under AddressSanitizer)

// Blocks for the large arrays, taken straight from the system: its pages come zeroed, so the
// slots need no clearing, and a page that is never used is never touched. A large block goes
// on huge pages where the system offers them: the slots are touched all over, and small pages
// would cost a page fault and a translation miss for most touches.
//
// Under AddressSanitizer they come from calloc instead: the sanitizer then sees their bounds, and
// a fuzz target, which makes a map for every input, does not map and unmap pages for each (an
// unmapping costs every core that ran the process a translation flush).
void* AllocateBlock(size_t& bytes) {
#ifdef QUORVEL_ADDRESS_SANITIZER
  void* zeroed = std::calloc(bytes, 1);
  if (zeroed == nullptr) throw std::bad_alloc();
  return zeroed;
#else
  size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  bool large = bytes >= kLargeBlock;
  size_t unit = large ? kHugePage : page;
  bytes = (bytes + unit - 1) / unit * unit;
  // A large block is mapped one huge page longer, so that it can start on a huge-page boundary.
  size_t mapped = large ? bytes + kHugePage : bytes;
  void* block = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
  if (!large) return block;
  uintptr_t start = reinterpret_cast<uintptr_t>(block);
  uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
  uintptr_t end = start + mapped;
  if (aligned > start) ::munmap(block, aligned - start);
  if (end > aligned + bytes) ::munmap(reinterpret_cast<void*>(aligned + bytes), end - (aligned + bytes));
#ifdef MADV_HUGEPAGE
  ::madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
#endif
  return reinterpret_cast<void*>(aligned);
#endif
}

void FreeBlock(void* block, size_t bytes) {
#ifdef QUORVEL_ADDRESS_SANITIZER
  (void)bytes;
  std::free(block);
#else
  if (block != nullptr) ::munmap(block, bytes);
#endif
}

// Whether a stored name is the name looked for: the units compared as bytes (a string view's
// == compares them one unit at a time).
bool SameName(std::u16string_view stored, std::u16string_view name) {
  return stored.size() == name.size() &&
         std::memcmp(stored.data(), name.data(), name.size() * sizeof(char16_t)) == 0;
}

// The smallest power of two that holds this many names at most three quarters full, and no
// fewer than a page of slots (256 of 16 bytes): a block is whole pages anyway. (A fuzz input,
// which makes its maps afresh and names a few things, then clears 4 KiB rather than 16.)
size_t SlotsFor(size_t names) {
  size_t slots = 256;
  while (slots / 4 * 3 < names) slots *= 2;
  return slots;
}

}  // namespace

CNameMap::~CNameMap() {
  FreeBlock(slots_, slotBytes_);
  FreeBlock(units_, unitBytes_);
}

void CNameMap::Swap(CNameMap& other) noexcept {
  std::swap(slots_, other.slots_);
  std::swap(slotBytes_, other.slotBytes_);
  std::swap(slotCount_, other.slotCount_);
  std::swap(mask_, other.mask_);
  std::swap(count_, other.count_);
  std::swap(units_, other.units_);
  std::swap(unitBytes_, other.unitBytes_);
  std::swap(unitCount_, other.unitCount_);
  std::swap(unitCapacity_, other.unitCapacity_);
}

const int* CNameMap::Find(std::u16string_view name, uint64_t hash) const {
  if (count_ == 0) return nullptr;
  uint32_t low = static_cast<uint32_t>(hash);
  for (size_t i = low & mask_;; i = (i + 1) & mask_) {
    const Slot& slot = slots_[i];
    if (slot.offset == kFree) return nullptr;
    if (slot.hash == low && SameName(KeyOf(slot), name)) return &slot.value;
  }
}

void CNameMap::Set(std::u16string_view name, uint64_t hash, int value) {
  if ((count_ + 1) * 4 > slotCount_ * 3) Rehash(SlotsFor(count_ + 1));
  uint32_t low = static_cast<uint32_t>(hash);
  for (size_t i = low & mask_;; i = (i + 1) & mask_) {
    Slot& slot = slots_[i];
    if (slot.offset == kFree) {
      slot = Slot{low, value, Append(name)};
      ++count_;
      return;
    }
    if (slot.hash == low && SameName(KeyOf(slot), name)) {
      slot.value = value;
      return;
    }
  }
}

std::u16string_view CNameMap::KeyOf(const Slot& slot) const {
  const char16_t* units = units_ + slot.offset;
  if (units[0] != kLongName) return std::u16string_view(units + 1, units[0]);
  uint64_t length = 0;
  for (int k = 4; k >= 1; --k) length = length << 16 | units[k];
  return std::u16string_view(units + 5, length);
}

void CNameMap::Reserve(size_t names, size_t units) {
  size_t slots = SlotsFor(count_ + names);
  if (slots > slotCount_) Rehash(slots);
  ReserveUnits(units + names);  // each name's units and its length
}

void CNameMap::ReserveUnits(size_t units) {
  if (unitCapacity_ - unitCount_ >= units) return;
  // Unit 0 is never a name's start, so that offset 0 can mark a free slot.
  size_t used = std::max<size_t>(unitCount_, 1);
  size_t capacity = std::max(used + units, unitCapacity_ * 2);
  size_t bytes = capacity * sizeof(char16_t);
  auto* grown = static_cast<char16_t*>(AllocateBlock(bytes));
  if (unitCount_ > 0) std::memcpy(grown, units_, unitCount_ * sizeof(char16_t));
  FreeBlock(units_, unitBytes_);
  units_ = grown;
  unitBytes_ = bytes;
  unitCapacity_ = bytes / sizeof(char16_t);
  unitCount_ = used;
}

uint64_t CNameMap::Append(std::u16string_view name) {
  bool isLong = name.size() >= kLongName;
  ReserveUnits((isLong ? 5 : 1) + name.size());
  uint64_t offset = unitCount_;
  char16_t* out = units_ + unitCount_;
  if (!isLong) {
    *out++ = static_cast<char16_t>(name.size());
  } else {
    *out++ = kLongName;
    for (int k = 0; k < 4; ++k) *out++ = static_cast<char16_t>(uint64_t{name.size()} >> (16 * k));
  }
  std::memcpy(out, name.data(), name.size() * sizeof(char16_t));
  unitCount_ = static_cast<size_t>(out - units_) + name.size();
  return offset;
}

void CNameMap::Rehash(size_t count) {
  size_t bytes = count * sizeof(Slot);
  auto* slots = static_cast<Slot*>(AllocateBlock(bytes));  // zeroed: every slot free
  size_t mask = count - 1;
  for (size_t k = 0; k < slotCount_; ++k) {
    const Slot& slot = slots_[k];
    if (slot.offset == kFree) continue;
    size_t i = slot.hash & mask;
    while (slots[i].offset != kFree) i = (i + 1) & mask;
    slots[i] = slot;
  }
  FreeBlock(slots_, slotBytes_);
  slots_ = slots;
  slotBytes_ = bytes;
  slotCount_ = count;
  mask_ = mask;
}
