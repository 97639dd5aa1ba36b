#!/usr/bin/env python3
"""Writes letters.cpp: the ranges of 16-bit units that are letters of some script (Unicode
general categories Lu, Ll, Lt, Lm and Lo), from the Unicode database of the Python that runs it.

    python3 make_letters.py > letters.cpp
"""
import unicodedata


def letter_ranges():
    ranges = []
    start = None
    for unit in range(0x10000):
        # A surrogate unit is half of a character, never a letter by itself.
        letter = not 0xD800 <= unit <= 0xDFFF and unicodedata.category(chr(unit)).startswith("L")
        if letter and start is None:
            start = unit
        elif not letter and start is not None:
            ranges.append((start, unit - 1))
            start = None
    if start is not None:
        ranges.append((start, 0xFFFF))
    return ranges


def main():
    ranges = letter_ranges()
    print("// Written by make_letters.py from the Unicode %s database; do not edit by hand."
          % unicodedata.unidata_version)
    print('#include "letters.h"')
    print()
    print("#include <algorithm>")
    print("#include <iterator>")
    print()
    print("namespace {")
    print()
    print("struct LetterRange {")
    print("  char16_t first;")
    print("  char16_t last;")
    print("};")
    print()
    print("// Letters of every script in the Basic Multilingual Plane, in ascending order.")
    print("constexpr LetterRange kLetterRanges[] = {")
    line = " "
    for first, last in ranges:
        item = " {0x%04X, 0x%04X}," % (first, last)
        if len(line) + len(item) > 100:
            print(line)
            line = " "
        line += item
    print(line)
    print("};")
    print()
    print("}  // namespace")
    print()
    print("bool IsLetterUnit(char16_t unit) {")
    print("  // The first range that ends at or after the unit holds it, if any does.")
    print("  const LetterRange* range = std::lower_bound(")
    print("      std::begin(kLetterRanges), std::end(kLetterRanges), unit,")
    print("      [](const LetterRange& r, char16_t u) { return r.last < u; });")
    print("  return range != std::end(kLetterRanges) && range->first <= unit;")
    print("}")


if __name__ == "__main__":
    main()
