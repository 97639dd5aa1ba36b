#pragma once
// The sizes of the blocks the scripts and the name tables are read in (and a streamed script's
// token texts kept in). They are constants; the
// fuzzing build (QUORVEL_FUZZ) makes them a variable that a fuzz target sets before each input,
// down to a few units, so that inputs of a few hundred bytes cross the block boundaries a real
// file meets once every few hundred KiB (see frame/fuzz_input.h). Whatever the sizes,
// the readers behave the same: only where the boundaries fall changes.
#include <cstddef>

struct ReadBlockSizes {
  // Whole copies of a script of known size: the bytes read before the parse (an even number),
  // and the units of each block the copy loader reads after them.
  size_t firstCopyBytes = size_t{1} << 20;
  size_t copyBlockUnits = size_t{1} << 19;
  // Scripts read ahead: the bytes of each block (an even number), and the units of the head
  // room before each block, into which the lexer moves the token read so far
  // (CScript::kBlockHeadUnits).
  size_t readAheadBytes = size_t{1} << 18;
  size_t headUnits = size_t{1} << 13;
  // Scripts pulled (pipes and devices): the units of the lexer's scan buffer to begin with.
  size_t pulledUnits = size_t{1} << 15;
  // Streamed scripts: the units of each block the lexer keeps token texts in (CTextStore).
  size_t textUnits = size_t{1} << 16;
  // Name tables: the units of the loader's buffer to begin with.
  size_t tableUnits = size_t{1} << 17;
};

#ifdef QUORVEL_FUZZ
// Set only between inputs, while nothing is being read.
inline ReadBlockSizes g_readBlockSizes;
inline const ReadBlockSizes& ReadBlocks() { return g_readBlockSizes; }
#else
constexpr ReadBlockSizes ReadBlocks() { return {}; }
#endif
