// The AddressSanitizer settings every fuzz target starts with (ASAN_OPTIONS still overrides
// them). Freed memory is held back 16 MiB deep rather than 256 MiB: an input allocates far less,
// so a use after free within an input is caught the same, while the memory an input takes is
// then memory an earlier input used, not fresh pages to fault in (four times the inputs a
// second).
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }
