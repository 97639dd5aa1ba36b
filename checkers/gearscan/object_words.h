#pragma once
// The words item fields take, and the field names the item checker prints.
#include "frame/word_table.h"

// The words of the fields that take words (ASCII letters compared without regard to case).
const CWordTable& ItemWords();

// The name of the field code as the item checker's messages print it.
const char16_t* ObjectFieldName(int fieldCode);
