/*
 * Tests WritePrivateProfileStringW, which edits an INI-style file named by a Windows path relative
 * to the working directory. Each case lays down exact starting bytes (or no file), makes one call,
 * and compares the file's exact bytes afterwards, so line ends, spacing, comments and encoding all
 * count. The fixture moves into a scratch folder and sets LANG to C.UTF-8 with LC_ALL and LC_CTYPE
 * unset, which is the setting under which the ANSI-code-page case expects UTF-8 bytes.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/scratch_dir.h"

namespace {

using test_support::ScopedEnv;
using test_support::ScratchDir;
using test_support::Utf16;
using test_support::WorkingDirectory;

constexpr const char* kMissing = "<missing>";

// One call and its expected result; before and after are raw bytes, and a null key or value asks
// for a deletion rather than an empty string.
struct ProfileCase {
  const char* what;
  std::string before;  // kMissing: no file
  const char16_t* section;
  const char16_t* key;
  const char16_t* value;
  std::string after;
};

class ProfileTest : public testing::Test {
 protected:
  // dir_ is declared before here_, so the scratch folder exists before its path is handed to the
  // working-directory change.
  ProfileTest()
      : here_(dir_.Path()),
        lang_("LANG", "C.UTF-8"),
        all_("LC_ALL", std::nullopt),
        ctype_("LC_CTYPE", std::nullopt) {}

  // Every case reuses the one conf.ini, so it is rewritten or removed first; without the remove, a
  // file left by the previous case would leak into a kMissing case.
  void Check(const ProfileCase& c) {
    if (c.before != kMissing)
      dir_.Write("conf.ini", c.before);
    else
      ::remove(dir_.Join("conf.ini").c_str());
    // The call must answer true even when a deletion finds nothing to change.
    EXPECT_TRUE(platform::WritePrivateProfileStringW(c.section, c.key, c.value, u"conf.ini"))
        << c.what;
    EXPECT_EQ(dir_.Read("conf.ini"), c.after) << c.what;
  }

  ScratchDir dir_;
  WorkingDirectory here_;
  ScopedEnv lang_, all_, ctype_;
};

TEST_F(ProfileTest, SetsKeys) {
  const ProfileCase cases[] = {
      {"a new file", kMissing, u"S", u"k", u"v", "[S]\r\nk=v\r\n"},
      {"an empty value", kMissing, u"S", u"k", u"", "[S]\r\nk=\r\n"},
      {"an existing key", "[S]\r\nk=old\r\n", u"S", u"k", u"v", "[S]\r\nk=v\r\n"},
      {"names without regard to case and blanks", "[ s ]\r\n K = old\r\n", u"S", u"k", u"v",
       "[ s ]\r\nk=v\r\n"},
      {"a new key after the last line of its section", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", u"a",
       u"z", u"3", "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
      {"a new key in an empty section", "[A]\r\n[B]\r\n", u"A", u"k", u"v",
       "[A]\r\nk=v\r\n[B]\r\n"},
      {"a key of another section is not touched", "[A]\r\nk=1\r\n[B]\r\nk=2\r\n", u"B", u"k", u"3",
       "[A]\r\nk=1\r\n[B]\r\nk=3\r\n"},
      {"a new section at the end of a file without a last line end", "[A]\r\nx=1", u"B", u"k", u"v",
       "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
      {"the file's own line ends", "[A]\nx=1\n", u"A", u"y", u"2", "[A]\nx=1\ny=2\n"},
      {"comments and other lines keep their bytes", "; note\r\n[A]\r\nx = 1 ; c\r\n\tjunk\r\n",
       u"A", u"y", u"2", "; note\r\n[A]\r\nx = 1 ; c\r\n\tjunk\r\ny=2\r\n"},
      {"a replaced last line keeps having no line end", "[A]\r\nk=1", u"A", u"k", u"2",
       "[A]\r\nk=2"},
      {"text beyond ASCII in the ANSI code page", kMissing, u"\uAC00", u"k", u"\uD7A3",
       "[\xEA\xB0\x80]\r\nk=\xED\x9E\xA3\r\n"},
  };
  // Each case starts afresh from its own before bytes; order between cases does not matter.
  for (const ProfileCase& c : cases) Check(c);
}

TEST_F(ProfileTest, NullKeyOrValueDeletes) {
  const ProfileCase cases[] = {
      {"a null value deletes the key", "[A]\r\nx=1\r\ny=2\r\n", u"A", u"X", nullptr,
       "[A]\r\ny=2\r\n"},
      {"a null key deletes the section", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n", u"A", nullptr, nullptr,
       "[B]\r\ny=2\r\n"},
      {"a null key with a value deletes the section too", "[A]\r\nx=1\r\n[B]\r\n", u"B", nullptr,
       u"v", "[A]\r\nx=1\r\n"},
      {"a missing key changes nothing", "[A]\r\nx=1\r\n", u"A", u"y", nullptr, "[A]\r\nx=1\r\n"},
      {"a missing section changes nothing", "[A]\r\nx=1\r\n", u"B", nullptr, nullptr,
       "[A]\r\nx=1\r\n"},
      {"deleting from a missing file creates none", kMissing, u"A", u"x", nullptr, kMissing},
  };
  for (const ProfileCase& c : cases) Check(c);
}

// Both the input and the expected output are built with Utf16, so whatever byte layout it yields
// must come back unchanged, including the new non-ASCII value.
TEST_F(ProfileTest, Utf16FilesStayUtf16) {
  Check({"a key set in a UTF-16 file", Utf16(u"[A]\r\nx=1\r\n"), u"A", u"x", u"\uAC00",
         Utf16(u"[A]\r\nx=\uAC00\r\n")});
  Check({"a section added to a UTF-16 file", Utf16(u"[A]\r\n"), u"B", u"k", u"v",
         Utf16(u"[A]\r\n[B]\r\nk=v\r\n")});
}

// Backslash separator and other letter case must resolve to the existing sub/conf.ini; only x's
// value may differ afterwards.
TEST_F(ProfileTest, FileNamesAreWindowsNames) {
  dir_.MakeFolder("sub");
  dir_.Write("sub/conf.ini", "[A]\r\nx=1\r\n");
  EXPECT_TRUE(platform::WritePrivateProfileStringW(u"A", u"x", u"2", u"SUB\\Conf.INI"));
  EXPECT_EQ(dir_.Read("sub/conf.ini"), "[A]\r\nx=2\r\n");
}

// None of these writes may succeed: null section, null file name, a path through missing folders,
// or a folder where the file should be.
TEST_F(ProfileTest, FailuresAnswerFalse) {
  EXPECT_FALSE(platform::WritePrivateProfileStringW(nullptr, u"k", u"v", u"conf.ini"));
  EXPECT_FALSE(platform::WritePrivateProfileStringW(u"S", u"k", u"v", nullptr));
  EXPECT_FALSE(platform::WritePrivateProfileStringW(u"S", u"k", u"v", u"no\\such\\folder.ini"));
  dir_.MakeFolder("folder.ini");
  EXPECT_FALSE(platform::WritePrivateProfileStringW(u"S", u"k", u"v", u"folder.ini"));
  // No failed call may leave a conf.ini behind as a side effect.
  EXPECT_FALSE(dir_.Exists("conf.ini"));
}

}  // namespace
