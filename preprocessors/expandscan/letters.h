#pragma once
// Which 16-bit units are letters: the letters of every script, not only the ASCII ones, and the
// same whatever locale the user has set.

// True when the unit is a letter of some script (Unicode general category L); digits, "_",
// blanks, punctuation and lone surrogates are not.
bool IsLetterUnit(char16_t unit);
