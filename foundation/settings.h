#pragma once
// Keeping short settings: a text in the registry, and keys of a private profile (ini file).
#include "platform/wide_string.h"

// Reads the text stored as binary data (REG_BINARY) under the value name of the subkey,
// looking in the user's hive first and then in the machine's. A value of another type, or of
// more than 256 bytes, counts as absent. Answers whether a value was found; the destination
// then holds the text up to its first NUL unit, or, in a value that holds none, all its units
// (a lone last byte is the low byte of a last unit).
bool ReadRegistryString(WideString& destination, const WideString& valueName,
                        const WideString& subKey);

// Stores the text as 256 bytes of binary data: the text, its NUL and NUL filler. Texts of up
// to 127 units read back unchanged; a longer text keeps its first 128 units, without a NUL.
// The key is created in the machine's hive when it can be, else in the user's. Answers the
// registry's error code, 0 on success.
long WriteRegistryString(const WideString& text, const WideString& valueName,
                         const WideString& subKey);

// The private-profile writer (platform/profile.h): a null key deletes the section, a null
// value the key. Answer whether the file was written.
bool WriteConfigString(const char16_t* section, const char16_t* key, const char16_t* value,
                       const char16_t* fileName);
bool WriteConfigInt(const char16_t* section, const char16_t* key, int value,
                    const char16_t* fileName);
