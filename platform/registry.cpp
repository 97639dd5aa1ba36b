/*
 * Keeps a registry of keys and values on disk, with each key a folder and its values lines of one
 * file in that folder. The two hive keys are static objects whose folder is looked up from the
 * environment on each use, while keys returned by open and create are heap objects that keep the
 * folder found when they were made. Every value lookup rereads the whole values file, and setting
 * a value rewrites it through a new file renamed over the old one. Keys from open and create are
 * freed by RegCloseKey, which leaves the hives alone.
 */
#include "platform/registry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace platform {

// The object behind an HKEY; predefined marks the two static hives, whose folder field stays empty
// because KeyFolder asks HiveFolder for them.
struct RegistryKey {
  enum Hive { kMachine, kUser };
  bool predefined;
  Hive hive;
  std::string folder;  // an opened key's folder; a hive's folder is looked up on each use
  // The rights asked for at open or create; only KEY_SET_VALUE is checked later, by
  // RegSetValueExW, and hives skip that check.
  uint32_t access;
};

namespace {

RegistryKey g_machineHive{true, RegistryKey::kMachine, "", KEY_ALL_ACCESS};
RegistryKey g_userHive{true, RegistryKey::kUser, "", KEY_ALL_ACCESS};

// No encoded key name starts with a dot, so this file can never clash with a subkey folder.
constexpr char kValuesFile[] = ".values";
// Limit on one encoded key name: a name of 64 units that all need escaping encodes to 320
// characters and is refused.
constexpr size_t kMaxFolderName = 255;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// The folder of a hive; empty when no place can be named for it.
std::string HiveFolder(RegistryKey::Hive hive) {
  // The machine hive falls back to a fixed folder, so only the user hive can come out empty, when
  // none of its three variables is set and non-empty.
  if (hive == RegistryKey::kMachine) {
    std::string folder = Environment("QUORVEL_REGISTRY_MACHINE");
    return folder.empty() ? "/etc/quorvel/registry" : folder;
  }
  std::string folder = Environment("QUORVEL_REGISTRY_USER");
  if (!folder.empty()) return folder;
  std::string config = Environment("XDG_CONFIG_HOME");
  if (!config.empty()) return config + "/quorvel/registry";
  std::string home = Environment("HOME");
  if (!home.empty()) return home + "/.config/quorvel/registry";
  return "";
}

std::string KeyFolder(const RegistryKey& key) {
  return key.predefined ? HiveFolder(key.hive) : key.folder;
}

bool IsFolder(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Folds only ASCII upper-case letters, by the distance from 'A' to 'a'; every other byte, '%'
// included, passes unchanged.
char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// A dot is plain only after the first unit, which keeps ".", ".." and the values file name out of
// reach of any encoded name.
bool IsPlain(char16_t unit, bool first) {
  return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') ||
         (unit >= u'0' && unit <= u'9') || unit == u'-' || unit == u'_' || (unit == u'.' && !first);
}

void AppendEncodedUnit(std::string& out, char16_t unit, bool first) {
  static const char kHex[] = "0123456789ABCDEF";
  if (IsPlain(unit, first)) {
    out.push_back(static_cast<char>(unit));
    return;
  }
  out.push_back('%');
  // Four hex digits, top nibble first: a space becomes "%0020" and U+00E9 becomes "%00E9".
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(unit >> shift) & 0xF]);
}

// A null name encodes to an empty string, the same as an empty name, so both address the key's
// unnamed value.
std::string EncodeValueName(const char16_t* name) {
  std::string encoded;
  for (size_t i = 0; name != nullptr && name[i] != u'\0'; ++i)
    AppendEncodedUnit(encoded, name[i], i == 0);
  return encoded;
}

// Value names match without regard to ASCII letter case. Escapes are always written with
// upper-case digits, so folding the encoded forms compares the names themselves.
bool SameValueName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  return true;
}

// The folder of a subkey path below base, or an error code.
long SubKeyFolder(const std::string& base, const char16_t* subKey, std::string& folder) {
  // folder is set to base even when an error follows, so callers check the status before using it.
  folder = base;
  if (subKey == nullptr || *subKey == u'\0') return ERROR_SUCCESS;
  const char16_t* p = subKey;
  while (true) {
    const char16_t* start = p;
    while (*p != u'\0' && *p != u'\\') ++p;
    std::u16string_view name(start, static_cast<size_t>(p - start));
    if (name.empty() || name == u"." || name == u"..") return ERROR_INVALID_PARAMETER;
    std::string encoded;
    for (size_t i = 0; i < name.size(); ++i) {
      char16_t unit = name[i];
      // Names are lowered before encoding, so "Software\\Foo" and "SOFTWARE\\foo" both map to base
      // + "/software/foo".
      if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit + 32);
      AppendEncodedUnit(encoded, unit, i == 0);
    }
    // Checked on the encoded form, since escaping makes a name up to five times longer.
    if (encoded.size() > kMaxFolderName) return ERROR_INVALID_PARAMETER;
    folder += '/';
    folder += encoded;
    if (*p == u'\0') return ERROR_SUCCESS;
    ++p;
  }
}

// KEY_WRITE and KEY_ALL_ACCESS include these bits and KEY_READ does not, so only the first two
// count as asking to write.
bool WantsWrite(uint32_t access) { return (access & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY)) != 0; }

// Permission errors, a read-only file system and a path part that is a file map to
// ERROR_ACCESS_DENIED; any other errno, a full disk for one, maps to ERROR_WRITE_FAULT.
long ErrorOf(int error) {
  return (error == EACCES || error == EPERM || error == EROFS || error == ENOTDIR ||
          error == EEXIST)
             ? ERROR_ACCESS_DENIED
             : ERROR_WRITE_FAULT;
}

// Creates the folder and every missing folder above it.
long MakeFolders(const std::string& folder, mode_t mode, bool& created) {
  created = false;
  // An existing folder returns with created false, which RegCreateKeyExW reports as an existing
  // key.
  if (IsFolder(folder)) return ERROR_SUCCESS;
  size_t slash = folder.find_last_of('/');
  // Parents are made first; the recursion stops at a path with no slash or only a leading one,
  // such as "/etc".
  if (slash != std::string::npos && slash > 0) {
    bool parentCreated;
    long status = MakeFolders(folder.substr(0, slash), mode, parentCreated);
    if (status != ERROR_SUCCESS) return status;
  }
  if (::mkdir(folder.c_str(), mode) != 0) {
    // Another process may make the folder between the check and mkdir; that counts as success,
    // with created left false.
    if (errno == EEXIST && IsFolder(folder)) return ERROR_SUCCESS;
    return ErrorOf(errno);
  }
  created = true;
  return ERROR_SUCCESS;
}

// The caller owns the new key and frees it with RegCloseKey; the hive is inherited so later
// folders and files get that hive's modes.
RegistryKey* NewKey(const RegistryKey& parent, std::string folder, uint32_t access) {
  return new RegistryKey{false, parent.hive, std::move(folder), access};
}

// The lines of a key's values file; empty when it has none.
std::vector<std::string> ReadValueLines(const std::string& folder) {
  std::vector<std::string> lines;
  FILE* file = std::fopen((folder + "/" + kValuesFile).c_str(), "rb");
  // A missing or unreadable file reads as a key with no values.
  if (file == nullptr) return lines;
  std::string content;
  char block[4096];
  size_t count;
  while ((count = std::fread(block, 1, sizeof block, file)) > 0) content.append(block, count);
  std::fclose(file);
  size_t start = 0;
  // A final newline yields no trailing empty line; empty lines in the middle are kept and then
  // fail to parse.
  while (start < content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    lines.push_back(content.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

struct ValueLine {
  std::string name;
  uint32_t type = 0;
  std::string hexData;
};

// Accepts a name, a non-empty decimal type that fits 32 bits and an even count of lower-case hex
// digits: "Path\t1\t6100" gives name "Path", type 1 and two data bytes. Lines that fail are
// skipped by readers and kept as they are by RegSetValueExW.
bool ParseValueLine(const std::string& line, ValueLine& value) {
  size_t tab1 = line.find('\t');
  if (tab1 == std::string::npos) return false;
  size_t tab2 = line.find('\t', tab1 + 1);
  if (tab2 == std::string::npos || tab2 == tab1 + 1) return false;
  value.name = line.substr(0, tab1);
  uint64_t type = 0;
  for (size_t i = tab1 + 1; i < tab2; ++i) {
    if (line[i] < '0' || line[i] > '9') return false;
    type = type * 10 + static_cast<uint64_t>(line[i] - '0');
    // Checked after each digit, so a long run of digits cannot overflow the 64-bit sum.
    if (type > UINT32_MAX) return false;
  }
  value.type = static_cast<uint32_t>(type);
  value.hexData = line.substr(tab2 + 1);
  if (value.hexData.size() % 2 != 0) return false;
  for (char c : value.hexData)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Gets only digits ParseValueLine has already checked to be 0-9 or a-f.
int HexDigit(char c) { return c <= '9' ? c - '0' : c - 'a' + 10; }

// Writes the lines to a new file beside the values file and puts it in its place, so a
// failed write leaves the values as they were.
long WriteValueLines(const std::string& folder, const std::vector<std::string>& lines,
                     mode_t mode) {
  std::string path = folder + "/" + kValuesFile;
  std::string temporary = path + ".XXXXXX";
  // mkstemp fills in the X's in place, so temporary then holds the created name, in the same
  // folder so the rename stays on one file system.
  int descriptor = ::mkstemp(temporary.data());
  if (descriptor < 0) return ErrorOf(errno);
  ::fchmod(descriptor, mode);
  std::string content;
  for (const std::string& line : lines) {
    content += line;
    content += '\n';
  }
  size_t written = 0;
  while (written < content.size()) {
    ssize_t count = ::write(descriptor, content.data() + written, content.size() - written);
    if (count < 0) {
      // An interrupted write is retried; a short write just advances written.
      if (errno == EINTR) continue;
      int error = errno;
      ::close(descriptor);
      ::unlink(temporary.c_str());
      return ErrorOf(error);
    }
    written += static_cast<size_t>(count);
  }
  // close can report a deferred write error, so it is checked before the rename, which swaps the
  // new values file in as one step.
  if (::close(descriptor) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    return ErrorOf(error);
  }
  return ERROR_SUCCESS;
}

// The user's settings are private to the user; the machine's are readable by all.
mode_t FolderMode(RegistryKey::Hive hive) { return hive == RegistryKey::kUser ? 0700 : 0755; }
mode_t FileMode(RegistryKey::Hive hive) { return hive == RegistryKey::kUser ? 0600 : 0644; }

}  // namespace

// The hives are the addresses of the static keys, so these constants compare equal to any handle
// for a hive.
const HKEY HKEY_LOCAL_MACHINE = &g_machineHive;
const HKEY HKEY_CURRENT_USER = &g_userHive;

long RegOpenKeyExW(HKEY key, const char16_t* subKey, uint32_t /*options*/, uint32_t access,
                   HKEY* result) {
  // *result is nulled before the remaining checks, so callers see null on every later failure.
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  if (key == nullptr) return ERROR_INVALID_HANDLE;
  std::string base = KeyFolder(*key);
  // No known place for the hive reads as a missing key.
  if (base.empty()) return ERROR_FILE_NOT_FOUND;
  std::string folder;
  long status = SubKeyFolder(base, subKey, folder);
  if (status != ERROR_SUCCESS) return status;
  // Open never creates; a missing folder, or a file in its place, is ERROR_FILE_NOT_FOUND.
  if (!IsFolder(folder)) return ERROR_FILE_NOT_FOUND;
  // access() tests with the real user and group IDs, so a read-only hive refuses a writing open
  // here rather than at the first write.
  if (WantsWrite(access) && ::access(folder.c_str(), W_OK) != 0) return ERROR_ACCESS_DENIED;
  *result = NewKey(*key, std::move(folder), access);
  return ERROR_SUCCESS;
}

long RegQueryValueExW(HKEY key, const char16_t* valueName, uint32_t* /*reserved*/, uint32_t* type,
                      uint8_t* data, uint32_t* dataSize) {
  if (key == nullptr) return ERROR_INVALID_HANDLE;
  if (data != nullptr && dataSize == nullptr) return ERROR_INVALID_PARAMETER;
  std::string folder = KeyFolder(*key);
  if (folder.empty()) return ERROR_FILE_NOT_FOUND;
  std::string name = EncodeValueName(valueName);
  ValueLine value;
  bool found = false;
  // The first parseable line with a matching name wins; later lines with the same name are never
  // read.
  for (const std::string& line : ReadValueLines(folder)) {
    if (ParseValueLine(line, value) && SameValueName(value.name, name)) {
      found = true;
      break;
    }
  }
  if (!found) return ERROR_FILE_NOT_FOUND;
  // value still holds the matched line because the loop broke on it; the size is half the hex
  // length.
  uint32_t size = static_cast<uint32_t>(value.hexData.size() / 2);
  if (type != nullptr) *type = value.type;
  // When data is too small nothing is copied; with data null the size alone is reported and
  // ERROR_SUCCESS returned.
  if (data != nullptr && *dataSize < size) {
    *dataSize = size;
    return ERROR_MORE_DATA;
  }
  if (data != nullptr) {
    for (uint32_t i = 0; i < size; ++i)
      data[i] = static_cast<uint8_t>(HexDigit(value.hexData[2 * i]) << 4 |
                                     HexDigit(value.hexData[2 * i + 1]));
  }
  if (dataSize != nullptr) *dataSize = size;
  return ERROR_SUCCESS;
}

long RegCreateKeyExW(HKEY key, const char16_t* subKey, uint32_t /*reserved*/,
                     char16_t* /*keyClass*/, uint32_t /*options*/, uint32_t access,
                     const void* /*securityAttributes*/, HKEY* result, uint32_t* disposition) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  if (key == nullptr) return ERROR_INVALID_HANDLE;
  std::string base = KeyFolder(*key);
  // Unlike open, a hive with no folder answers ERROR_ACCESS_DENIED, since nothing could be created
  // there.
  if (base.empty()) return ERROR_ACCESS_DENIED;
  std::string folder;
  long status = SubKeyFolder(base, subKey, folder);
  if (status != ERROR_SUCCESS) return status;
  bool created = false;
  // The mode comes from the hive, so folders made under the user hive are private to the user.
  status = MakeFolders(folder, FolderMode(key->hive), created);
  if (status != ERROR_SUCCESS) return status;
  // Checked after creating, so a refused key still leaves any new folders in place.
  if (WantsWrite(access) && ::access(folder.c_str(), W_OK) != 0) return ERROR_ACCESS_DENIED;
  if (disposition != nullptr)
    *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *result = NewKey(*key, std::move(folder), access);
  return ERROR_SUCCESS;
}

long RegSetValueExW(HKEY key, const char16_t* valueName, uint32_t /*reserved*/, uint32_t type,
                    const uint8_t* data, uint32_t dataSize) {
  if (key == nullptr) return ERROR_INVALID_HANDLE;
  if (data == nullptr && dataSize > 0) return ERROR_INVALID_PARAMETER;
  // Hive keys skip this check; keys from open or create need KEY_SET_VALUE in their access.
  if (!key->predefined && (key->access & KEY_SET_VALUE) == 0) return ERROR_ACCESS_DENIED;
  std::string folder = KeyFolder(*key);
  if (folder.empty()) return ERROR_ACCESS_DENIED;
  // An opened key's folder already exists, but a hive's may not, so it is made before its first
  // value is written.
  if (key->predefined) {
    bool created;
    long status = MakeFolders(folder, FolderMode(key->hive), created);
    if (status != ERROR_SUCCESS) return status;
  }
  static const char kHex[] = "0123456789abcdef";
  std::string name = EncodeValueName(valueName);
  // For name "Path", type 1 and bytes 0x61 0x00 the line is "Path\t1\t6100"; lower-case digits are
  // what ParseValueLine accepts.
  std::string line = name + "\t" + std::to_string(type) + "\t";
  for (uint32_t i = 0; i < dataSize; ++i) {
    line.push_back(kHex[data[i] >> 4]);
    line.push_back(kHex[data[i] & 0xF]);
  }
  std::vector<std::string> lines = ReadValueLines(folder);
  bool replaced = false;
  for (std::string& existing : lines) {
    ValueLine value;
    // The first matching line is replaced where it stands and every other line keeps its place; a
    // new name is added at the end.
    if (ParseValueLine(existing, value) && SameValueName(value.name, name)) {
      existing = line;
      replaced = true;
      break;
    }
  }
  if (!replaced) lines.push_back(line);
  return WriteValueLines(folder, lines, FileMode(key->hive));
}

long RegCloseKey(HKEY key) {
  if (key == nullptr) return ERROR_INVALID_HANDLE;
  // Hive handles are static and stay usable after closing; any other key is deleted, so its handle
  // must not be used again.
  if (!key->predefined) delete key;
  return ERROR_SUCCESS;
}

}  // namespace platform
