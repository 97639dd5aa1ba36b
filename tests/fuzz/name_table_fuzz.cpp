// The name-table loader's fuzz target: the bytes after the one that says how they are read
// (CFuzzInput) as a table file, read with both number readers, and every name the table could
// hold looked up.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "frame/fuzz_input.h"
#include "foundation/name_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CFuzzInput input(data, size);
  std::string_view bytes = input.Bytes();
  // The names looked up, as units (the bytes after the first lie at an odd address).
  std::u16string units(bytes.size() / 2, u'\0');
  if (!units.empty()) std::memcpy(units.data(), bytes.data(), units.size() * sizeof(char16_t));
  for (TableNumbers numbers : {TableNumbers::kFull, TableNumbers::kDecimalOnly}) {
    CPrecompiledHeader table;
    FILE* file = input.Open(bytes);
    if (file == nullptr) return 0;
    table.LoadTableFile(file, numbers);
    std::fclose(file);
    table.Find(units);
    table.Find(std::u16string_view(units).substr(0, units.size() / 2));
    table.AddName(units);
  }
  return 0;
}
