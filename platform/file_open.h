#pragma once
// Opening files by the Windows-style relative names the programs use (".\\item_pch.txt",
// "..\\Script\\npcdata.txt"). "\\" becomes "/", and, as on Windows, a name matches an existing
// file or folder without regard to ASCII letter case when none has the exact name; a new file
// gets the name as written.
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/wide_string.h"

namespace platform {

std::string ResolvePath(std::string_view windowsPath);
std::string ResolvePath(const WideString& windowsPath);

// fopen on the resolved path; the mode is a C mode string ("rb", "wb", ...).
FILE* OpenFile(std::string_view windowsPath, const char* mode);
FILE* OpenFile(const WideString& windowsPath, const char* mode);

// Whether OpenFile would open the file for reading, found out without waiting: a FIFO is
// opened without waiting for a writer, and closed again, so a program that only tests for a
// file it will not read neither hangs nor takes data meant for another reader.
bool CanOpenForReading(const WideString& windowsPath);

// Whether the two paths name one file (the same device and inode), as far as both exist.
bool SameFile(const WideString& windowsPath, const WideString& otherWindowsPath);

}  // namespace platform
