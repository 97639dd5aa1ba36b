#pragma once
// The name table: every name the name-table files define, with its number, in one map.
#include <cstdio>
#include <optional>
#include <span>
#include <string_view>

#include "foundation/byte_stream.h"
#include "foundation/name_map.h"
#include "platform/console.h"
#include "platform/wide_string.h"

// How the loader reads the numbers of a table: the full reader also takes "0x" followed by
// lower-case hexadecimal digits; the decimal-only reader (learnscan, groupscan, missionscan)
// takes digits and "-" alone.
enum class TableNumbers { kFull, kDecimalOnly };

class CPrecompiledHeader {
 public:
  // Loads item_pch.txt, npc_pch.txt, skill_pch.txt, quest_pch.txt, manual_pch.txt and
  // category_pch.txt, in this order, from the directory prefix; a table that is not there
  // (platform::IsAbsence) is reported on the report stream (when there is one) as one it "Can't
  // find" and skipped. A table that is there but cannot be opened (no permission, too many open
  // files, a folder in its place...) is named with the reason ("Opening <table> failed: ...",
  // every such table, in order among those not found), no table is read, and the answer is false.
  // A table that opens but cannot be read (an I/O error) is not a table that ends there:
  // "Reading <table> failed" is said for it on the report stream, after the tables that cannot be
  // found, and the answer is false (the records read before the error stay); true otherwise.
  // The tables named in written (bare file names) are ones this run is writing: they read as
  // empty, as the new file is, though the earlier one stays in place until the run ends.
  bool Load(const WideString& directory, std::optional<platform::Stream> report,
            TableNumbers numbers = TableNumbers::kFull, std::span<const std::string_view> written = {});

  // Loads one table from a file open for reading, as Load loads each table; the file stays open.
  // False when reading it failed.
  bool LoadTableFile(FILE* file, TableNumbers numbers = TableNumbers::kFull);

  // The number stored for the name, or -1 when it is absent.
  int Find(std::u16string_view name) const;

  // Asks the processor for where Find will look for the name, so that a lookup made a little
  // later (when the parser reduces the rule that holds the name) need not wait for memory.
  void Prefetch(std::u16string_view name) const { names_.Prefetch(CNameMap::CutAndHash(name)); }

  // Stores 1 for a name the script itself defines.
  void AddName(std::u16string_view name);

  size_t Size() const { return names_.Size(); }

 private:
  class CTableBuffer;

  // Reads the records of one table; accept tells the units a number may hold, convert turns
  // a number's text into its value.
  template <class Accept, class Convert>
  void LoadTable(CTableBuffer& buffer, Accept accept, Convert convert);

  // Names compare unit by unit up to their first NUL unit, so keys are kept cut there.
  // Nothing depends on the order of the names, so a hash map serves.
  CNameMap names_;
};

extern CPrecompiledHeader g_precompiledHeader;

// The stream readers of the name-table files.
char16_t ReadUtf16Char(CByteStream& stream);
WideString ReadBracketedName(CByteStream& stream);
// Appends the units of the next bracketed name to name (a WideString, or any buffer of units
// with append(units, count)); false when the end of the file came before its closing "]" (what
// was read of it stays appended).
template <class Units>
bool AppendBracketedName(CByteStream& stream, Units& name) {
  int unit;
  do {
    unit = stream.ReadUnit();
    if (unit < 0) return false;
  } while (unit != u'[');
  return stream.AppendUnitsUntil(u']', name);
}
bool IsDigitOrMinus(char16_t unit);
int ReadNumber(CByteStream& stream);
int ReadDecimalInt(CByteStream& stream);
