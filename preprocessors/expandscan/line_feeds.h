#pragma once
// Counting the lines of long texts (bodies, runs of plain text), which is most of what both
// lexers do with the units they read: it goes many units at a time, where the lexer frame's
// count goes one by one.
#include <cstddef>

// The "\n" units of the text.
size_t CountLineFeeds(const char16_t* units, size_t count);
