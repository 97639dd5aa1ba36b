#include "foundation/settings.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "foundation/text_utils.h"
#include "platform/profile.h"
#include "platform/registry.h"

using namespace platform;

namespace {

constexpr uint32_t kValueBytes = 256;

// Queries the value under one hive into the buffer; true when it is binary data that fits.
bool QueryBinary(HKEY hive, const WideString& subKey, const WideString& valueName,
                 uint8_t (&buffer)[kValueBytes], uint32_t& size) {
  HKEY key;
  if (RegOpenKeyExW(hive, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  uint32_t type = REG_NONE;
  size = kValueBytes;
  long status = RegQueryValueExW(key, valueName.c_str(), nullptr, &type, buffer, &size);
  RegCloseKey(key);
  return status == ERROR_SUCCESS && type == REG_BINARY;
}

}  // namespace

bool ReadRegistryString(WideString& destination, const WideString& valueName,
                        const WideString& subKey) {
  uint8_t buffer[kValueBytes] = {};
  uint32_t size = 0;
  if (!QueryBinary(HKEY_CURRENT_USER, subKey, valueName, buffer, size) &&
      !QueryBinary(HKEY_LOCAL_MACHINE, subKey, valueName, buffer, size))
    return false;
  // Units are taken from the bytes the value holds; a lone last byte meets the buffer's
  // cleared rest and becomes the low byte of a unit.
  destination.clear();
  for (uint32_t i = 0; i < size; i += 2) {
    char16_t unit = static_cast<char16_t>(buffer[i] | buffer[i + 1] << 8);
    if (unit == u'\0') break;
    destination.push_back(unit);
  }
  return true;
}

long WriteRegistryString(const WideString& text, const WideString& valueName,
                         const WideString& subKey) {
  // The text and NUL filler; only the first 256 bytes (128 units) are stored.
  char16_t buffer[kValueBytes] = {};
  std::memcpy(buffer, text.data(), std::min<size_t>(text.size(), kValueBytes) * sizeof(char16_t));
  HKEY key;
  long status = RegCreateKeyExW(HKEY_LOCAL_MACHINE, subKey.c_str(), 0, nullptr,
                                REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS)
    status = RegCreateKeyExW(HKEY_CURRENT_USER, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_WRITE, nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS) return status;
  // A failed write is reported, not lost behind the result of closing.
  status = RegSetValueExW(key, valueName.c_str(), 0, REG_BINARY,
                          reinterpret_cast<const uint8_t*>(buffer), kValueBytes);
  long closed = RegCloseKey(key);
  return status != ERROR_SUCCESS ? status : closed;
}

bool WriteConfigString(const char16_t* section, const char16_t* key, const char16_t* value,
                       const char16_t* fileName) {
  return WritePrivateProfileStringW(section, key, value, fileName);
}

bool WriteConfigInt(const char16_t* section, const char16_t* key, int value,
                    const char16_t* fileName) {
  return WritePrivateProfileStringW(section, key, IntToWideString(value).c_str(), fileName);
}
