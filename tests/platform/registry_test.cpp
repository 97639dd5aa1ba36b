/*
 * Tests the Windows-style registry calls: keys are created or opened under two predefined hives,
 * given typed byte values, read back and closed. Each hive lives in a folder named by an
 * environment variable, which the fixture points at scratch subfolders so real settings are never
 * touched. The tests check exact byte round trips, names that ignore letter case but otherwise
 * stay distinct, the Windows error codes for each failure, key paths that cannot leave their hive,
 * and where the user hive goes when no variable names it.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/wide_string.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace platform;
using test_support::ScopedEnv;
using test_support::ScratchDir;

// Both hives in a scratch folder, never the user's real settings.
class RegistryTest : public testing::Test {
 protected:
  // dir_ is declared first, so Join has a folder to name when the two variables are set.
  RegistryTest()
      : machine_("QUORVEL_REGISTRY_MACHINE", dir_.Join("machine")),
        user_("QUORVEL_REGISTRY_USER", dir_.Join("user")) {}

  // Asks for a non-volatile key with no class and no security attributes; if creation fails the
  // expectation records it and nullptr comes back.
  HKEY Create(HKEY hive, const char16_t* path, uint32_t access = KEY_ALL_ACCESS) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(hive, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    return key;
  }

  // Size is passed in bytes; the value name may be null or empty.
  void Set(HKEY key, const char16_t* name, uint32_t type, const std::vector<uint8_t>& data) {
    EXPECT_EQ(RegSetValueExW(key, name, 0, type, data.data(), static_cast<uint32_t>(data.size())),
              ERROR_SUCCESS);
  }

  // Reads in two steps: a call with no buffer answers only the size, then a buffer one byte larger
  // is passed. The second call must bring the capacity back down to the bytes written, e.g. a
  // 3-byte value goes in with capacity 4 and must come out as 3.
  std::vector<uint8_t> Query(HKEY key, const char16_t* name, uint32_t* type = nullptr) {
    uint32_t size = 0;
    EXPECT_EQ(RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    std::vector<uint8_t> data(size + 1, 0xEE);
    uint32_t capacity = size + 1;
    EXPECT_EQ(RegQueryValueExW(key, name, nullptr, type, data.data(), &capacity), ERROR_SUCCESS);
    EXPECT_EQ(capacity, size);
    data.resize(size);
    return data;
  }

  ScratchDir dir_;
  ScopedEnv machine_, user_;
};

TEST_F(RegistryTest, BinaryDataRoundTripsExactly) {
  // All 256 byte values, so no byte (zero, high bit, line ends) may be altered or dropped.
  std::vector<uint8_t> every(256);
  for (size_t i = 0; i < every.size(); ++i) every[i] = static_cast<uint8_t>(i);
  HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Quorvel");
  Set(key, u"Every byte", REG_BINARY, every);
  Set(key, u"Empty", REG_BINARY, {});
  Set(key, u"Number", REG_DWORD, {1, 2, 3, 4});
  // Closed and reopened read-only, so the values are read through a new handle.
  ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);

  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Quorvel", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  uint32_t type = REG_NONE;
  EXPECT_EQ(Query(key, u"Every byte", &type), every);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(Query(key, u"Empty", &type), std::vector<uint8_t>{});
  // A DWORD's four bytes come back in the order they were given.
  EXPECT_EQ(Query(key, u"Number", &type), (std::vector<uint8_t>{1, 2, 3, 4}));
  EXPECT_EQ(type, REG_DWORD);
  RegCloseKey(key);
}

// Each of the seven names gets its own byte i; two names that were stored as one would show up as
// a wrong byte. The key path holds a non-ASCII unit, a leading dot and a percent sequence for the
// same reason.
TEST_F(RegistryTest, NamesOfAnyUnitsStayApart) {
  HKEY key = Create(HKEY_CURRENT_USER, u"Odd\\\uAC00 key\\.hidden\\%41");
  const char16_t* names[] = {u"", u"a\tb\nc", u"%0041", u"A", u"\uAC00", u".values", u"x y=z"};
  // i serves as both the index and the single data byte.
  for (uint8_t i = 0; i < std::size(names); ++i) Set(key, names[i], REG_BINARY, {i});
  for (uint8_t i = 0; i < std::size(names); ++i)
    EXPECT_EQ(Query(key, names[i]), std::vector<uint8_t>{i}) << i;
  // A null name is the default value, as the empty name is.
  EXPECT_EQ(Query(key, nullptr), std::vector<uint8_t>{0});
  RegCloseKey(key);
}

TEST_F(RegistryTest, KeyAndValueNamesIgnoreLetterCase) {
  HKEY key = Create(HKEY_LOCAL_MACHINE, u"Software\\Quorvel");
  Set(key, u"Password", REG_BINARY, {1});
  // Names that differ only in case are one value, so this replaces {1}.
  Set(key, u"PASSWORD", REG_BINARY, {2});  // the same value
  RegCloseKey(key);
  // The path is opened under other letter case than it was created with.
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\quorvel", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  EXPECT_EQ(Query(key, u"password"), std::vector<uint8_t>{2});
  RegCloseKey(key);
}

TEST_F(RegistryTest, SettingAValueKeepsTheOthers) {
  HKEY key = Create(HKEY_CURRENT_USER, u"K");
  Set(key, u"a", REG_BINARY, {1});
  Set(key, u"b", REG_BINARY, {2});
  // The same name takes a new type and size; the other value b stays as it was.
  Set(key, u"a", REG_SZ, {3, 3});
  uint32_t type;
  EXPECT_EQ(Query(key, u"a", &type), (std::vector<uint8_t>{3, 3}));
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(Query(key, u"b"), std::vector<uint8_t>{2});
  RegCloseKey(key);
}

// Follows the Windows query rules: a buffer too small answers ERROR_MORE_DATA and sets size to the
// bytes needed, 3 here.
TEST_F(RegistryTest, QueryAnswersSizeAndMoreData) {
  HKEY key = Create(HKEY_CURRENT_USER, u"K");
  Set(key, u"v", REG_BINARY, {1, 2, 3});
  uint8_t small[2] = {0, 0};
  uint32_t size = sizeof small;
  EXPECT_EQ(RegQueryValueExW(key, u"v", nullptr, nullptr, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(RegQueryValueExW(key, u"missing", nullptr, nullptr, small, &size),
            ERROR_FILE_NOT_FOUND);
  // A data buffer without a size pointer is refused.
  EXPECT_EQ(RegQueryValueExW(key, u"v", nullptr, nullptr, small, nullptr), ERROR_INVALID_PARAMETER);
  uint32_t type = REG_NONE;
  // Only the type is asked for; no data or size is needed.
  EXPECT_EQ(RegQueryValueExW(key, u"v", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_BINARY);
  RegCloseKey(key);
}

// disposition tells a new key from an existing one, and the second create finds A\B under
// lower-case names.
TEST_F(RegistryTest, OpenAndCreateAnswerTheWindowsCodes) {
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Missing", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  uint32_t disposition = 0;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"A\\B", 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                            &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  RegCloseKey(key);
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"a\\b", 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                            &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  RegCloseKey(key);
  // The keys above a created key exist too; a null subkey opens the key itself.
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"A", 0, KEY_READ, &key), ERROR_SUCCESS);
  HKEY same = nullptr;
  EXPECT_EQ(RegOpenKeyExW(key, nullptr, 0, KEY_READ, &same), ERROR_SUCCESS);
  RegCloseKey(same);
  RegCloseKey(key);
  // A null handle is refused, while closing a predefined hive answers success.
  EXPECT_EQ(RegCloseKey(nullptr), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
}

TEST_F(RegistryTest, AKeyOpenedForReadingTakesNoValue) {
  RegCloseKey(Create(HKEY_CURRENT_USER, u"K"));
  HKEY key;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"K", 0, KEY_READ, &key), ERROR_SUCCESS);
  uint8_t byte = 1;
  // A key opened with KEY_READ refuses writes with ERROR_ACCESS_DENIED.
  EXPECT_EQ(RegSetValueExW(key, u"v", 0, REG_BINARY, &byte, 1), ERROR_ACCESS_DENIED);
  RegCloseKey(key);
}

TEST_F(RegistryTest, PathsNeverLeaveTheHive) {
  // Dot components, empty components and leading or trailing separators are refused by both create
  // and open.
  const char16_t* refused[] = {u"..", u"a\\..\\..\\x", u".", u"a\\\\b", u"\\a", u"a\\"};
  for (const char16_t* path : refused) {
    HKEY key = nullptr;
    EXPECT_EQ(
        RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
        ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key), ERROR_INVALID_PARAMETER);
  }
  // A "/" is part of a key's name, not a way out.
  HKEY key = Create(HKEY_CURRENT_USER, u"a/../../escape");
  Set(key, u"v", REG_BINARY, {7});
  RegCloseKey(key);
  // Neither the scratch folder nor the user hive folder gained an escape entry, so the slashes
  // stayed inside one key name.
  EXPECT_FALSE(dir_.Exists("escape"));
  EXPECT_FALSE(dir_.Exists("user/escape"));
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"A/../../Escape", 0, KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(Query(key, u"v"), std::vector<uint8_t>{7});
  RegCloseKey(key);
  // A name longer than a folder name can be is refused.
  WideString longName(300, u'k');
  // 300 units exceed a folder name's length limit, so creation is refused rather than failing
  // partway.
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, longName.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                            &key, nullptr),
            ERROR_INVALID_PARAMETER);
}

// Making a folder below a plain file fails whatever the privileges, so create answers access
// denied and, with nothing there, open answers not found.
TEST_F(RegistryTest, AHiveThatCannotBeWrittenRefusesCreation) {
  // A hive below a plain file cannot be made, not even by root.
  dir_.Write("plain", "x");
  // The local variable points the machine hive elsewhere for this test alone.
  ScopedEnv machine("QUORVEL_REGISTRY_MACHINE", dir_.Join("plain/registry"));
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software", 0, nullptr, 0, KEY_WRITE, nullptr,
                            &key, nullptr),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(key, nullptr);
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software", 0, KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, HivesLiveInTheirOwnFolders) {
  RegCloseKey(Create(HKEY_LOCAL_MACHINE, u"Only\\Machine"));
  HKEY key;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Only\\Machine", 0, KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
  // The key exists on disk in lower case, and only under the machine hive.
  EXPECT_TRUE(dir_.Exists("machine/only/machine"));
}

// With the user variable and XDG_CONFIG_HOME unset, the user hive goes into a registry folder
// under HOME's .config.
TEST(RegistryDefaults, UserHiveFollowsTheHomeFolder) {
  ScratchDir dir;
  ScopedEnv user("QUORVEL_REGISTRY_USER", std::nullopt);
  ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
  ScopedEnv home("HOME", dir.Path());
  HKEY key = nullptr;
  ASSERT_EQ(
      RegCreateKeyExW(HKEY_CURRENT_USER, u"K", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
      ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_TRUE(dir.Exists(".config/quorvel/registry/k"));
  // Once XDG_CONFIG_HOME is set, a later create goes under it, so the hive's place is worked out
  // again at each call.
  ScopedEnv xdg("XDG_CONFIG_HOME", dir.Join("xdg"));
  ASSERT_EQ(
      RegCreateKeyExW(HKEY_CURRENT_USER, u"K", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
      ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_TRUE(dir.Exists("xdg/quorvel/registry/k"));
}

}  // namespace
