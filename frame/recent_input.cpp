#include "frame/recent_input.h"

#include "platform/console.h"

void CRecentInputRing::Print(bool skipZeroSlots) const {
  // One write for the whole ring, so a surrogate pair split over two slots prints as one
  // character.
  char16_t text[kSlots];
  size_t count = 0;
  for (int k = 0; k < kSlots; ++k) {
    char16_t unit = recentCharRing[(recentCharCount + k) % kSlots];
    if (skipZeroSlots && unit == 0) continue;
    text[count++] = unit;
  }
  platform::WriteWide(platform::Stream::kOut, text, count);
}
