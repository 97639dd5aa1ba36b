#pragma once
// What every program does first, and the phase its run is in, which a run that runs out of
// memory names as it ends: "Out of memory while <phase>" on standard output, after everything
// printed before it, its temporaries removed (the earlier tables stay whole) and exit status 1.
//
// Out of memory is std::bad_alloc, thrown by operator new or by code that finds no memory for a
// large block, anywhere: in the Bison parsers' stacks, the name map, the text store, a thread.
// Nothing in the programs keeps it (the Bison parsers' catch-all frees their stack and throws it
// on; expandscan's reading task hands it to main through its future; an allocation that may fail
// answers null instead and keeps its own path), so it reaches std::terminate, whose handler ends
// the run. That is sound wherever it is thrown: an exception that leaves a noexcept function, a
// destructor or a thread's function comes to std::terminate all the same, and one no handler
// catches is not unwound first (the Itanium C++ ABI finds no handler and calls std::terminate
// where it was thrown), so no writer's destructor runs to commit a table cut short (and one that
// is unwound past discards its file). A new-handler would see only operator new's failures, and
// would end the run inside the nothrow allocations that answer null; catching at the top of each
// main would unwind through every object of the run before it could report.
#include <string_view>

enum class RunPhase {
  kStarting,           // "starting"
  kLoadingNameTables,  // "loading the name tables"
  kLoading,            // "loading <file>"
  kChecking,           // "checking <file>"
  kMerging,            // "merging <file>"
};

// First thing in main, before anything is opened: makes sure standard input, output and error
// are open (a table must never take their place), makes a write past a file-size limit fail as a
// write to a full disk does (SIGXFSZ is ignored, so the write fails with EFBIG and the table is
// named and not moved into place), installs the handlers that remove the temporaries at a fatal
// signal and end the run, and the handler that ends a run out of memory.
void StartRun();

// Notes the phase the run is in from now on, and the file it works on (as the messages name it).
void EnterPhase(RunPhase phase, std::u16string_view file = {});
void EnterPhase(RunPhase phase, std::string_view file);
