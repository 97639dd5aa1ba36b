#include "line_feeds.h"

#include <algorithm>
#include <cstdint>

// Sixteen units at a time in sixteen counters, which the compiler keeps in two vector registers;
// the counters are added up before any can overflow.
size_t CountLineFeeds(const char16_t* unit, size_t count) {
  constexpr size_t kLanes = 16;
  constexpr size_t kRowsBeforeOverflow = 0xFFFF;
  size_t found = 0;
  while (count >= kLanes) {
    uint16_t lanes[kLanes] = {};
    size_t rows = std::min(count / kLanes, kRowsBeforeOverflow);
    for (size_t row = 0; row < rows; ++row, unit += kLanes)
      for (size_t lane = 0; lane < kLanes; ++lane) lanes[lane] += unit[lane] == u'\n';
    count -= rows * kLanes;
    for (uint16_t lane : lanes) found += lane;
  }
  for (; count > 0; --count, ++unit) found += *unit == u'\n';
  return found;
}
