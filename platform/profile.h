#pragma once
// The private-profile (ini file) writer in the shape of the Windows function.
//
// Sets key=value in the [section] of the file, as Windows does: the section and key are
// matched without regard to ASCII letter case and to blanks around them; an existing key's
// line is replaced, a new key goes after the last non-blank line of its section, a new
// section goes at the end of the file. A null key deletes the whole section, a null value
// deletes the key; deleting what is not there changes nothing. Lines that are not touched
// keep their bytes.
//
// A file that begins with the bytes FF FE is read and written as UTF-16LE; any other file,
// and a file the call creates, as text in the ANSI code page (codepage.h; UTF-8 by default).
// New lines end as the file's first line does, or with "\r\n" when it has none.
// The file is named as the programs name files (file_open.h), relative to the working
// directory. It is rewritten through a new file put in its place, so a failed write leaves it
// as it was. Answers false when the section or file name is null or the file cannot be read
// or written.

namespace platform {

bool WritePrivateProfileStringW(const char16_t* section, const char16_t* key, const char16_t* value,
                                const char16_t* fileName);

}  // namespace platform
