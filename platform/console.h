#pragma once
// The one console output layer. Wide text is encoded to UTF-8 (a unit that cannot be
// encoded, such as a lone surrogate, prints as U+FFFD); narrow text is written as it is.
// Each stream has one output buffer; standard output's buffer is written out before anything
// goes to standard error, so the two keep their order on a terminal.
#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/wide_string.h"

namespace platform {

enum class Stream { kOut, kErr };

// Makes sure descriptors 0, 1 and 2 are open, opening /dev/null on those that are closed, so
// that no file the program opens later takes their place (and receives its report). Called
// first thing in main, before anything is opened; false when one could not be opened.
// Output written to a stream that was closed when the program started counts as lost.
bool OpenStandardStreams();

void WriteWide(Stream stream, const char16_t* units, size_t count);
void WriteNarrow(Stream stream, const char* bytes, size_t count);

// Wide printf (wide_format.h conversions) and narrow printf (C conversions) to a stream.
void PrintWideV(Stream stream, const char16_t* format, va_list args);
void PrintWide(Stream stream, const char16_t* format, ...);
void PrintNarrow(Stream stream, const char* format, ...);

// "Reading <name> failed": a file that opened but could not be read to its end (an I/O error,
// which its reader must never take for the end of the file). Every program says it in these
// words, for its scripts and its tables alike.
void PrintReadFailure(Stream stream, const char16_t* name);
void PrintReadFailure(Stream stream, const char* name);

// "Opening <name> failed: <reason>", the reason being the error's system text ("Permission
// denied"): a file that is there but cannot be opened (one that is not there is told apart by
// platform::IsAbsence). The name as the program writes it ("item_pch.txt",
// "..\\Script\\npcdata.txt").
void PrintOpenFailure(Stream stream, const char16_t* name, int error);

// "Writing <name> failed": a table or merged file whose writes, close or move into place failed
// (a full disk, a file-size limit); the earlier file stays.
void PrintWriteFailure(Stream stream, const char* name);

// The message printers' line: prefix, the wide message, suffix. The message is formatted once,
// straight to UTF-8, and ends at its first NUL unit, as printing it with "%s" would end it.
// A message that formats to no unit at all prints nothing (and the answer is false).
bool PrintWideLine(Stream stream, std::string_view prefix, const char16_t* format, va_list args,
                   std::string_view suffix);

void FlushConsole();

// From here on everything written to either stream is formatted as always and then dropped,
// never written. For the fuzz targets, which run thousands of inputs a second: a write to the
// system for each message would cost more than most inputs take to parse.
void DropConsoleOutput();

// Flushes both streams at the end of the run and checks that everything written to them got
// out. When standard output or standard error could not be written (a full disk, /dev/full,
// a stream closed when the program started), answers false, after saying so on standard
// error when that still can be written.
bool CloseConsole();

// Appends the UTF-8 form of the units to out.
void AppendUtf8(std::string& out, const char16_t* units, size_t count);

}  // namespace platform
