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
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "checkers/frame/token_value.h"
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

  Generation generations_[2];
  int current_ = 0;
  std::vector<std::unique_ptr<char16_t[]>> spare_;  // blocks of released generations
};
