#include "checkers/frame/text_store.h"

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
    if (!spare_.empty()) {
      generation.blocks.push_back(std::move(spare_.back()));
      spare_.pop_back();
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
    // A few blocks are kept for reuse, not all: a huge record does not pin its memory for the
    // rest of the run.
    if (spare_.size() < 4) spare_.push_back(std::move(block));
  }
  released.Clear();
}

void CTextStore::Generation::Clear() {
  blocks.clear();
  large.clear();
  used = BlockUnits();
}
