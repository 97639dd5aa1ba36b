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

}  // namespace platform
