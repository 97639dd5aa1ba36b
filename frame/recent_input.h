#pragma once
// The last 100 units a lexer read, printed oldest first when a parse fails.
#include <cstdint>

class CRecentInputRing {
 public:
  static constexpr int kSlots = 100;

  void Record(char16_t unit) {
    recentCharRing[recentCharCount % kSlots] = unit;
    ++recentCharCount;
  }

  // Prints the slots oldest first, each as wide "%c"; with skipZeroSlots, a slot holding the
  // unit 0 (never written, or a 0 read from the script) is left out.
  void Print(bool skipZeroSlots) const;

  char16_t recentCharRing[kSlots] = {};
  uint64_t recentCharCount = 0;  // units delivered so far
};
