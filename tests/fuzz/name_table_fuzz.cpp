// The name-table loader's fuzz target: the bytes as a table file, read with both number readers,
// and every name the table could hold looked up.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "foundation/name_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (TableNumbers numbers : {TableNumbers::kFull, TableNumbers::kDecimalOnly}) {
    CPrecompiledHeader table;
    FILE* file = size > 0 ? fmemopen(const_cast<uint8_t*>(data), size, "rb") : std::fopen("/dev/null", "rb");
    if (file == nullptr) return 0;
    table.LoadTableFile(file, numbers);
    std::fclose(file);
    std::u16string_view units(reinterpret_cast<const char16_t*>(data), size / 2);
    table.Find(units);
    table.Find(units.substr(0, units.size() / 2));
    table.AddName(units);
  }
  return 0;
}
