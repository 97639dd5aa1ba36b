#pragma once
// Pieces every program's main is built from.
#include <cstdio>
#include <initializer_list>

#include "checkers/frame/checker_main.h"
#include "foundation/table_writer.h"
#include "foundation/name_table.h"

// Exit status of a run: 0 when the script was checked to its end, 1 when the script could not
// be read, set-up or an output table failed, or the parse stopped at a syntax error.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;

// Prints a start-up failure whose format begins "[%s][%d] ": the main source file (relative to
// the source tree) and the line of the reporting statement.
#define REPORT_STARTUP_FAILURE(format) PrintStartupFailure(__FILE__, __LINE__, format)
void PrintStartupFailure(const char* sourceFile, int line, const char16_t* format);

// Loads the six name tables from the working directory, reporting missing ones on standard
// output.
void LoadNameTables(TableNumbers numbers = TableNumbers::kFull);

// Opens the script main reads (or only tests for) by its file name, bytes untranslated.
FILE* OpenScript(const char* fileName);


// Closes the tables in the order given; a table whose lines could not all be written is
// reported. False when any of them failed.
bool CloseTables(std::initializer_list<CUtf16LineWriter*> tables);
