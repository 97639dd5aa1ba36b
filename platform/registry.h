#pragma once
// A registry store in the shape of the Windows registry functions, keeping the two hives
// HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER as folders:
//   HKEY_LOCAL_MACHINE: $QUORVEL_REGISTRY_MACHINE, or /etc/quorvel/registry
//   HKEY_CURRENT_USER:  $QUORVEL_REGISTRY_USER, or $XDG_CONFIG_HOME/quorvel/registry, or
//                       $HOME/.config/quorvel/registry
// The variables are read on every call that starts from a hive.
//
// A key is a folder; its subkeys are folders inside it and its values are lines of the file
// ".values" in it. Key and value names keep ASCII letters, digits, "-", "_" and "." (not in
// front) as they are and write every other unit as "%" and four hexadecimal digits. Key names
// are matched without regard to ASCII letter case, so a key's folder holds its name in lower
// case; a value line is "<name>\t<type>\t<data as hexadecimal>", so any data round-trips. A
// subkey path separates its keys with "\\"; an empty key name or a key named "." or ".." is
// refused with ERROR_INVALID_PARAMETER, so no path leaves its hive, and so is a key name
// longer than a folder name can be.
//
// A key that cannot be created or written (a hive in a read-only place) answers
// ERROR_ACCESS_DENIED.
#include <cstdint>

namespace platform {

struct RegistryKey;
using HKEY = RegistryKey*;

extern const HKEY HKEY_LOCAL_MACHINE;
extern const HKEY HKEY_CURRENT_USER;

// Value types.
constexpr uint32_t REG_NONE = 0;
constexpr uint32_t REG_SZ = 1;
constexpr uint32_t REG_EXPAND_SZ = 2;
constexpr uint32_t REG_BINARY = 3;
constexpr uint32_t REG_DWORD = 4;
constexpr uint32_t REG_MULTI_SZ = 7;
constexpr uint32_t REG_QWORD = 11;

// Access rights.
constexpr uint32_t KEY_QUERY_VALUE = 0x0001;
constexpr uint32_t KEY_SET_VALUE = 0x0002;
constexpr uint32_t KEY_CREATE_SUB_KEY = 0x0004;
constexpr uint32_t KEY_READ = 0x20019;
constexpr uint32_t KEY_WRITE = 0x20006;
constexpr uint32_t KEY_ALL_ACCESS = 0xF003F;

// Options of RegCreateKeyExW.
constexpr uint32_t REG_OPTION_NON_VOLATILE = 0;

// What RegCreateKeyExW did.
constexpr uint32_t REG_CREATED_NEW_KEY = 1;
constexpr uint32_t REG_OPENED_EXISTING_KEY = 2;

// Error codes.
constexpr long ERROR_SUCCESS = 0;
constexpr long ERROR_FILE_NOT_FOUND = 2;
constexpr long ERROR_ACCESS_DENIED = 5;
constexpr long ERROR_INVALID_HANDLE = 6;
constexpr long ERROR_WRITE_FAULT = 29;
constexpr long ERROR_INVALID_PARAMETER = 87;
constexpr long ERROR_MORE_DATA = 234;

// Opens an existing key; a null or empty subKey opens the key itself.
long RegOpenKeyExW(HKEY key, const char16_t* subKey, uint32_t options, uint32_t access,
                   HKEY* result);

// A value's type and data. With data null only the type and size are answered; when data
// is too small for the value, ERROR_MORE_DATA, and *dataSize holds the size needed.
long RegQueryValueExW(HKEY key, const char16_t* valueName, uint32_t* reserved, uint32_t* type,
                      uint8_t* data, uint32_t* dataSize);

// Opens a key, creating it and the keys above it when they do not exist.
long RegCreateKeyExW(HKEY key, const char16_t* subKey, uint32_t reserved, char16_t* keyClass,
                     uint32_t options, uint32_t access, const void* securityAttributes,
                     HKEY* result, uint32_t* disposition);

// Creates or replaces a value; the key must have been opened with KEY_SET_VALUE.
long RegSetValueExW(HKEY key, const char16_t* valueName, uint32_t reserved, uint32_t type,
                    const uint8_t* data, uint32_t dataSize);

long RegCloseKey(HKEY key);

}  // namespace platform
