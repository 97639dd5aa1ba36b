#pragma once
// Where a streamed lexer keeps the texts of its tokens: the scan buffer moves on, so a text that
// the parser may still hold is copied here. Copies are made into large blocks, never one
// allocation a token.
//
// A parser holds a token's text only until the record that holds it is reduced, so the store
// lets go of texts record by record: the grammar calls EndRecord when it has reduced a top-level
// record, and the texts copied before the previous EndRecord are then released. Texts of the
// record just reduced, and of a look-ahead token already read past it, stay valid until the next
// EndRecord. A grammar that never calls EndRecord keeps every text for the whole parse.
//
// Released blocks are kept for reuse. In sanitizer builds they are poisoned while they wait,
// and wait long enough (kQuarantineBlocks) that a view of a released text is caught rather than
// reading the text that took its place (see stale_memory.h).
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "frame/stale_memory.h"
#include "frame/token_value.h"
#include "foundation/read_blocks.h"

class CTextStore {
 public:
  TextView Keep(std::u16string_view text) {
    // Most texts fit in the block being filled: copied here, without a call.
    Generation& generation = generations_[current_];
    if (generation.used < BlockUnits() && text.size() <= BlockUnits() - generation.used) {
      char16_t* data = generation.blocks.back().get() + generation.used;
      std::memcpy(data, text.data(), text.size() * sizeof(char16_t));
      generation.used += text.size();
      return {data, text.size()};
    }
    return KeepElsewhere(text);
  }
  void EndRecord();

  CTextStore() = default;
  ~CTextStore();
  CTextStore(const CTextStore&) = delete;
  CTextStore& operator=(const CTextStore&) = delete;

 private:
  // A text that needs a block of its own or a new block.
  TextView KeepElsewhere(std::u16string_view text);

  static size_t BlockUnits() { return ReadBlocks().textUnits; }

  struct Generation {
    std::vector<std::unique_ptr<char16_t[]>> blocks;
    std::vector<std::unique_ptr<char16_t[]>> large;  // texts longer than a block, one each
    size_t used = BlockUnits();  // units used in the last block; a full block forces a new one
    void Clear();
  };

  // A few blocks are kept for reuse, not all: a huge record does not pin its memory for the
  // rest of the run. In sanitizer builds a released block is reused only after this many
  // blocks were released after it.
  static constexpr size_t kSpareBlocks = 4;
  static constexpr size_t kQuarantineBlocks = stale_memory::kPoisoned ? 32 : 0;

  Generation generations_[2];
  int current_ = 0;
  // Blocks of released generations, the latest last; poisoned in sanitizer builds.
  std::vector<std::unique_ptr<char16_t[]>> spare_;
};
