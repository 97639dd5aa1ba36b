#pragma once
// Reading a whole file into memory, untranslated.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/wide_string.h"

// The whole file in a heap block of its size plus 80 spare bytes (allocated, not used), or
// null when the file cannot be opened, its size taken or all of it read.
std::unique_ptr<uint8_t[]> LoadWholeFile(const WideString& path, size_t& size);
