#include "frame/text_store.h"

#include <cstring>

TextView CTextStore::KeepElsewhere(std::u16string_view text) {
  Generation& generation = generations_[current_];
  if (text.size() > BlockUnits()) {
    // A text longer than a block gets a block of its own.
    generation.large.emplace_back(new char16_t[text.size()]);
    char16_t* data = generation.large.back().get();
    std::memcpy(data, text.data(), text.size() * sizeof(char16_t));
    return {data, text.size()};
  }
  if (BlockUnits() - generation.used < text.size() || generation.blocks.empty()) {
    if (spare_.size() > kQuarantineBlocks) {
      // The latest released block, whose memory is most likely still in the cache; in
      // sanitizer builds the one that has waited longest.
      auto reused = kQuarantineBlocks > 0 ? spare_.begin() : spare_.end() - 1;
      stale_memory::Unpoison(reused->get(), BlockUnits() * sizeof(char16_t));
      generation.blocks.push_back(std::move(*reused));
      spare_.erase(reused);
    } else {
      generation.blocks.emplace_back(new char16_t[BlockUnits()]);
    }
    generation.used = 0;
  }
  char16_t* data = generation.blocks.back().get() + generation.used;
  std::memcpy(data, text.data(), text.size() * sizeof(char16_t));
  generation.used += text.size();
  return {data, text.size()};
}

void CTextStore::EndRecord() {
  current_ ^= 1;
  Generation& released = generations_[current_];
  for (auto& block : released.blocks) {
    if (spare_.size() == kSpareBlocks + kQuarantineBlocks) break;
    stale_memory::Poison(block.get(), BlockUnits() * sizeof(char16_t));
    spare_.push_back(std::move(block));
  }
  released.Clear();
}

CTextStore::~CTextStore() {
  for (auto& block : spare_) stale_memory::Unpoison(block.get(), BlockUnits() * sizeof(char16_t));
}

void CTextStore::Generation::Clear() {
  blocks.clear();
  large.clear();
  used = BlockUnits();
}
