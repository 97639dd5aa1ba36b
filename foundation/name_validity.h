#pragma once
// Whether a character name is acceptable: letters, digits and Hangul syllables only.

// A name in the Korean multi-byte code page (KS X 1001): 2 to 24 bytes of ASCII letters and
// digits and two-byte Hangul syllables (B0 A1 to C8 FE). A null name is invalid.
bool IsValidNameA(const char* name);

// A wide name of ASCII letters and digits and Hangul syllables (U+AC00 to U+D7A3), of any
// length; the empty name is valid, a null one is not.
bool IsValidNameW(const char16_t* name);
