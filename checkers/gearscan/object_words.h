#pragma once
// The words item fields take, and the field names the item checker prints.
#include <string_view>

#include "platform/wide_string.h"

// The value of the word for the field (ASCII letters compared without regard to case), or -1
// when the field has no such word.
int FindWordValue(int fieldCode, std::u16string_view word);

// The name of the field code as the item checker's messages print it.
const char16_t* ObjectFieldName(int fieldCode);
