#pragma once
// Opening files by the Windows-style relative names the programs use (".\\item_pch.txt",
// "..\\Script\\npcdata.txt"). "\\" becomes "/", and, as on Windows, a name matches an existing
// file or folder without regard to ASCII letter case when none has the exact name; a new file
// gets the name as written.
//
// A file that is not there and one that is there but cannot be opened are told apart by one rule,
// IsAbsence: only the first may be taken for an empty table or passed over for another place;
// the second is a failure the program reports (PrintOpenFailure).
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/wide_string.h"

namespace platform {

// The path as it is opened. Where a folder on the way cannot be read to match a name's letter
// case (too many open files, no permission to list it), the rest of the path stays as written.
std::string ResolvePath(std::string_view windowsPath);
std::string ResolvePath(const WideString& windowsPath);

// Whether the error of opening a path for reading, or of stat on it, means that nothing is there:
// ENOENT, and ENOTDIR (a folder on the way is a file, so the path names nothing a user could open,
// as Windows says "path not found"). Every other error is a file that is there, or may be, but
// cannot be opened: no permission, too many open files, a loop of symbolic links, a folder in its
// place (EISDIR), a device that fails, no memory.
bool IsAbsence(int error);

// fopen on the resolved path; the mode is a C mode string ("rb", "wb", ...). Null, with errno
// saying why, when it cannot be opened; a folder does not open (EISDIR). Where the name could
// not be matched because a folder on the way could not be read, and the open then finds nothing,
// errno is that folder's error: the file may be there under another letter case.
FILE* OpenFile(std::string_view windowsPath, const char* mode);
FILE* OpenFile(const WideString& windowsPath, const char* mode);

// Whether something is at the path, found out without opening it (so a FIFO there is not opened):
// false only when the path names nothing (IsAbsence). A file that cannot be opened, or that a
// folder which cannot be read may hold under another letter case, is there.
bool IsThere(const WideString& windowsPath);

// Whether OpenFile would open the file for reading, found out without waiting and without taking
// what is meant for another reader: a FIFO is not opened at all (opening it would release a
// writer waiting for its own reader, and closing it again would lose what that writer wrote), and
// counts as one that opens when it may be read; any other file is opened without waiting, and
// closed again.
bool CanOpenForReading(const WideString& windowsPath);

// Whether the two paths name one file (the same device and inode), as far as both exist.
bool SameFile(const WideString& windowsPath, const WideString& otherWindowsPath);

}  // namespace platform
