// The AddressSanitizer settings every fuzz target starts with (ASAN_OPTIONS still overrides
// them). Freed memory is held back 2 MiB deep rather than 256 MiB: an input, at most a few tens
// of kilobytes, frees far less than that, so a use after free within an input is caught the
// same, while the memory an input takes is memory an earlier input used moments ago, still in
// the cache, not memory last touched megabytes ago or fresh pages to fault in (from 256 MiB to
// 16 MiB made the targets four times faster; from 16 MiB to 2 MiB, a fifth to a third faster).
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=2"; }
