/*
 * Exercises the registry string helpers and the config file writer, with both hives redirected by
 * environment variables into a scratch folder. RegistryStringTest plants raw values with SetRaw,
 * builds the expected stored bytes with TextBytes and reads stored bytes back with Stored, so each
 * test compares exact bytes. The tests cover which hive is written and which is read first, which
 * stored values count, how long texts are cut, and what unwritable hives do. ConfigTest runs
 * inside its own scratch folder with a UTF-8 locale and checks the ini text byte for byte.
 */
#include "foundation/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/registry.h"
#include "tests/support/scratch_dir.h"

namespace {

using namespace platform;
using test_support::ScopedEnv;
using test_support::ScratchDir;
using test_support::WorkingDirectory;

// The key path every test uses; the lowercase path in ReadsTheUserHiveFirst still finds values
// stored under it.
constexpr const char16_t* kKey = u"Software\\Quorvel\\Launcher";

// Both hives in a scratch folder, never the user's real settings.
class RegistryStringTest : public testing::Test {
 protected:
  // dir_ is declared before machine_ and user_, so it is constructed first and exists when their
  // paths are joined.
  RegistryStringTest()
      : machine_("QUORVEL_REGISTRY_MACHINE", dir_.Join("machine")),
        user_("QUORVEL_REGISTRY_USER", dir_.Join("user")) {}

  // Makes a hive unwritable: a hive below a plain file cannot be made, not even by root.
  std::string Unwritable(const char* name) {
    dir_.Write(name, "x");
    return dir_.Join(std::string(name) + "/registry");
  }

  // Plants an Account value of any type and size without going through WriteRegistryString; a
  // failed ASSERT here returns only from this helper, not from the test.
  static void SetRaw(HKEY hive, uint32_t type, const std::vector<uint8_t>& data) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExW(hive, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(
        RegSetValueExW(key, u"Account", 0, type, data.data(), static_cast<uint32_t>(data.size())),
        ERROR_SUCCESS);
    RegCloseKey(key);
  }

  static std::vector<uint8_t> TextBytes(const WideString& text, size_t size) {
    std::vector<uint8_t> bytes(size, 0);
    for (size_t b = 0; b < size && b / 2 < text.size(); ++b)
      bytes[b] = static_cast<uint8_t>(b % 2 == 0 ? text[b / 2] & 0xFF : text[b / 2] >> 8);
    return bytes;
  }

  // Returns the raw bytes of Account, or nothing when the key is missing or the query fails, and
  // expects the value to be binary.
  static std::vector<uint8_t> Stored(HKEY hive) {
    HKEY key;
    if (RegOpenKeyExW(hive, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    std::vector<uint8_t> data(1024);
    uint32_t size = static_cast<uint32_t>(data.size());
    uint32_t type = REG_NONE;
    if (RegQueryValueExW(key, u"Account", nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
      size = 0;
    RegCloseKey(key);
    EXPECT_EQ(type, REG_BINARY);
    data.resize(size);
    return data;
  }

  ScratchDir dir_;
  ScopedEnv machine_, user_;
};

TEST_F(RegistryStringTest, WritesTheMachineHiveAndReadsItBack) {
  EXPECT_EQ(WriteRegistryString(u"player\uAC00", u"Account", kKey), ERROR_SUCCESS);
  // 256 bytes: the text, its NUL and NUL filler.
  EXPECT_EQ(Stored(HKEY_LOCAL_MACHINE), TextBytes(u"player\uAC00", 256));
  // The user hive is left without the key when the machine write succeeds.
  EXPECT_TRUE(Stored(HKEY_CURRENT_USER).empty());
  WideString text = u"stale";
  EXPECT_TRUE(ReadRegistryString(text, u"Account", kKey));
  EXPECT_EQ(text, u"player\uAC00");
}

TEST_F(RegistryStringTest, ReadsTheUserHiveFirst) {
  SetRaw(HKEY_LOCAL_MACHINE, REG_BINARY, TextBytes(u"machine", 256));
  SetRaw(HKEY_CURRENT_USER, REG_BINARY, TextBytes(u"user", 256));
  WideString text;
  // Both names differ in case from what was stored, and the user value wins over the machine one.
  EXPECT_TRUE(ReadRegistryString(text, u"ACCOUNT", u"software\\quorvel\\launcher"));
  EXPECT_EQ(text, u"user");
}

TEST_F(RegistryStringTest, OnlyBinaryValuesThatFitCount) {
  struct Case {
    const char* what;
    uint32_t userType;
    size_t userSize;
    bool machineValue;
    bool found;
    WideString text;
  };
  // A text-typed or 258-byte user value is passed over for the machine one; 10 bytes read as
  // "user" because the zero filler ends the text; 3 bytes give 'u' and then a lone low byte of
  // 's'.
  const Case cases[] = {
      {"a text value of the user is passed over", REG_SZ, 256, true, true, u"machine"},
      {"a value over 256 bytes is passed over", REG_BINARY, 258, true, true, u"machine"},
      {"nothing usable anywhere", REG_DWORD, 4, false, false, u"before"},
      {"a short binary value", REG_BINARY, 10, false, true, u"user"},
      {"an odd byte count", REG_BINARY, 3, false, true, u"u\u0073"},
  };
  for (const Case& c : cases) {
    // Fresh hives for each case keep the values of earlier cases out.
    ScratchDir fresh;
    ScopedEnv machine("QUORVEL_REGISTRY_MACHINE", fresh.Join("machine"));
    ScopedEnv user("QUORVEL_REGISTRY_USER", fresh.Join("user"));
    SetRaw(HKEY_CURRENT_USER, c.userType, TextBytes(u"user", c.userSize));
    if (c.machineValue) SetRaw(HKEY_LOCAL_MACHINE, REG_BINARY, TextBytes(u"machine", 256));
    WideString text = u"before";
    EXPECT_EQ(ReadRegistryString(text, u"Account", kKey), c.found) << c.what;
    EXPECT_EQ(text, c.text) << c.what;
  }
}

TEST_F(RegistryStringTest, LongTexts) {
  // The limit comes from the 256-byte value, which holds 128 two-byte units.
  struct Case {
    size_t length;
    size_t readBack;
  };
  // Up to 127 units round-trip; beyond, the first 128 units are kept, without a NUL.
  const Case cases[] = {{0, 0}, {127, 127}, {128, 128}, {300, 128}};
  for (const Case& c : cases) {
    WideString text(c.length, u'\uAC01');
    for (size_t i = 0; i < c.length; ++i) text[i] = static_cast<char16_t>(u'a' + i % 26);
    ASSERT_EQ(WriteRegistryString(text, u"Account", kKey), ERROR_SUCCESS);
    WideString back = u"x";
    EXPECT_TRUE(ReadRegistryString(back, u"Account", kKey)) << c.length;
    EXPECT_EQ(back, text.substr(0, c.readBack)) << c.length;
  }
}

TEST_F(RegistryStringTest, FallsBackToTheUserHive) {
  // The machine hive sits under a plain file, so its write fails and the writer falls back to the
  // user hive.
  ScopedEnv machine("QUORVEL_REGISTRY_MACHINE", Unwritable("machine-file"));
  EXPECT_EQ(WriteRegistryString(u"mine", u"Account", kKey), ERROR_SUCCESS);
  EXPECT_EQ(Stored(HKEY_CURRENT_USER), TextBytes(u"mine", 256));
  WideString text;
  EXPECT_TRUE(ReadRegistryString(text, u"Account", kKey));
  EXPECT_EQ(text, u"mine");
}

TEST_F(RegistryStringTest, FailsWhenNoHiveCanBeWritten) {
  ScopedEnv machine("QUORVEL_REGISTRY_MACHINE", Unwritable("machine-file"));
  ScopedEnv user("QUORVEL_REGISTRY_USER", Unwritable("user-file"));
  // With neither hive writable the error is ERROR_ACCESS_DENIED, and the later read finds nothing
  // and keeps the text.
  EXPECT_EQ(WriteRegistryString(u"lost", u"Account", kKey), ERROR_ACCESS_DENIED);
  WideString text = u"before";
  EXPECT_FALSE(ReadRegistryString(text, u"Account", kKey));
  EXPECT_EQ(text, u"before");
}

TEST_F(RegistryStringTest, AFailedWriteIsReported) {
  // The key can be made, but its values file cannot be replaced: a folder stands in its way.
  HKEY key;
  ASSERT_EQ(
      RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
      ERROR_SUCCESS);
  RegCloseKey(key);
  // Creating the key above made the key's folder, machine/software/quorvel/launcher; a folder
  // named .values now takes the place of the key's values file.
  dir_.MakeFolder("machine/software/quorvel/launcher/.values");
  dir_.Write("machine/software/quorvel/launcher/.values/keep", "x");
  EXPECT_NE(WriteRegistryString(u"text", u"Account", kKey), ERROR_SUCCESS);
}

class ConfigTest : public testing::Test {
 protected:
  // Working in the scratch folder puts the relative setup.ini there; LC_ALL and LC_CTYPE are given
  // no value because they take precedence over LANG.
  ConfigTest()
      : here_(dir_.Path()),
        lang_("LANG", "C.UTF-8"),
        all_("LC_ALL", std::nullopt),
        ctype_("LC_CTYPE", std::nullopt) {}
  ScratchDir dir_;
  WorkingDirectory here_;
  ScopedEnv lang_, all_, ctype_;
};

TEST_F(ConfigTest, WritesStringsAndInts) {
  EXPECT_TRUE(WriteConfigString(u"Window", u"Title", u"Quorvel", u"setup.ini"));
  EXPECT_TRUE(WriteConfigInt(u"Window", u"Left", -12, u"setup.ini"));
  EXPECT_TRUE(WriteConfigInt(u"Window", u"Top", 2147483647, u"setup.ini"));
  // Entries appear in write order under one section header, and each line ends in CRLF.
  EXPECT_EQ(dir_.Read("setup.ini"), "[Window]\r\nTitle=Quorvel\r\nLeft=-12\r\nTop=2147483647\r\n");
  // A null value deletes just that key.
  EXPECT_TRUE(WriteConfigString(u"Window", u"Title", nullptr, u"setup.ini"));
  EXPECT_EQ(dir_.Read("setup.ini"), "[Window]\r\nLeft=-12\r\nTop=2147483647\r\n");
  // A null key deletes the whole section, which here leaves the file empty.
  EXPECT_TRUE(WriteConfigString(u"Window", nullptr, nullptr, u"setup.ini"));
  EXPECT_EQ(dir_.Read("setup.ini"), "");
  // A path through a folder that does not exist makes the write fail.
  EXPECT_FALSE(WriteConfigInt(u"Window", u"Left", 1, u"missing\\setup.ini"));
}

}  // namespace
