/*
 * Checks that launcher settings survive the trip to disk and back, and what a reader gets when the
 * file is missing, damaged or partly unusable. Save tests pass the settings built by Chosen
 * through SaveSettings, then compare what LoadSettings returns or the raw bytes on disk. Load
 * tests put hand-written text at the path instead, so that LoadSettings meets content a save would
 * not produce. The last test uses no file: it changes the process environment and puts it back at
 * the end.
 */
#include "launcher/launcher_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_folder.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

class LauncherSettingsTest : public ::testing::Test {
 protected:
  // Bypasses SaveSettings, so the text reaches the file unescaped. The parent folder is created
  // first because a test may call this before any save.
  void WriteRaw(const std::string& text) {
    fs::create_directories(fs::path(path_).parent_path());
    folder_.WriteBytes(path_, text);
  }
  std::string ReadRaw() { return folder_.Read(path_); }

  // Must stay the first member: members are initialised in order of declaration, and the two paths
  // below are computed from it.
  testing::TempFolder folder_;
  const fs::path root_ = folder_.Path();
  const std::string path_ = folder_.File("config/kv/settings");
};

// No field here keeps its default, so one that was dropped in saving or loading shows up in a
// comparison.
LauncherSettings Chosen() {
  LauncherSettings settings;
  settings.name = "  Ann = Lee; 100%";
  // The length is given because the text holds a zero byte, at which a plain literal would end: 4
  // + 2 + 6 characters, the zero byte and two high bytes make 15.
  settings.site = std::string("Hill\r\nSchool\0\x81\xFF", 15);
  settings.mode = "BBSGAME";
  settings.sound = "N";
  settings.foreground = 30;
  settings.background = 7;
  settings.printer = "|lpr -P office";
  return settings;
}

TEST_F(LauncherSettingsTest, SavedSettingsReadBackExactly) {
  std::string error;
  ASSERT_TRUE(SaveSettings(path_, Chosen(), error)) << error;
  EXPECT_EQ(LoadSettings(path_), Chosen());

  // Saving again replaces the file and leaves no temporary file behind.
  LauncherSettings changed = Chosen();
  changed.name = "Bob";
  ASSERT_TRUE(SaveSettings(path_, changed, error)) << error;
  EXPECT_EQ(LoadSettings(path_), changed);
  int entries = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(path_).parent_path())) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST_F(LauncherSettingsTest, TheFileIsOneKeyValueLineEach) {
  std::string error;
  ASSERT_TRUE(SaveSettings(path_, Chosen(), error)) << error;
  // Escaping keeps one setting to one line: the line break inside the site becomes %0D%0A, and the
  // equals sign in the name becomes %3D, so neither can be taken for the file's own syntax.
  // Letters and digits stay readable.
  EXPECT_EQ(ReadRaw(),
            "name=%20%20Ann%20%3D%20Lee%3B%20100%25\n"
            "site=Hill%0D%0ASchool%00%81%FF\n"
            "mode=BBSGAME\n"
            "sound=N\n"
            "foreground=30\n"
            "background=7\n"
            "printer=%7Clpr%20-P%20office\n");
}

TEST_F(LauncherSettingsTest, MissingOrDamagedFileGivesTheDefaults) {
  EXPECT_EQ(LoadSettings(path_), LauncherSettings{});
  EXPECT_EQ(LoadSettings(""), LauncherSettings{});

  const LauncherSettings defaults;
  EXPECT_EQ(defaults.mode, "LOCAL");
  EXPECT_EQ(defaults.sound, "Y");
  EXPECT_EQ(defaults.foreground, 7);
  EXPECT_EQ(defaults.background, 0);
  EXPECT_EQ(defaults.printer, "LPT1.PRN");

  // Between them these hold a line without an equals sign, an unescaped space, broken escapes, a
  // repeated key, values outside their range (foreground 40, background 8) and a raw zero byte.
  const std::string damaged[] = {
      "name=Ann\nsite\n",
      "name=Ann Lee\n",
      "name=Ann%4\n",
      "name=Ann%ZZ\n",
      "name=Ann\nname=Bob\n",
      "sound=maybe\n",
      "foreground=x\n",
      "foreground=40\n",
      "background=8\n",
      "background=\n",
      std::string("name=A\0B\n", 9),
  };
  for (const std::string& text : damaged) {
    SCOPED_TRACE(::testing::PrintToString(text));
    // The sound first line is what gives the check its force: were damage skipped line by line,
    // the mode would read FULLGAME instead of the default LOCAL.
    WriteRaw("mode=FULLGAME\n" + text);
    EXPECT_EQ(LoadSettings(path_), LauncherSettings{});
  }
}

// A name or site the report records cannot hold (they keep code page 437)
// is not taken from the file but named, so the launcher can ask for it;
// the rest of the file still counts.
TEST_F(LauncherSettingsTest, ANameOrSiteTheRecordsCannotHoldIsNamedNotTaken) {
  struct Case {
    std::string text;
    std::string name;
    std::string site;
    SettingKeys refused;
  };
  const Case cases[] = {
      {"name=Jos%C3%A9\nsite=M%C3%BCller\nsound=N\n", "Jos\u00e9", "M\u00fcller", {}},
      {"name=%CE%A9%CE%BC%CE%AD%CE%B3%CE%B1\nsite=Hill\nsound=N\n", "", "Hill", {"name"}},
      {"name=Ann\nsite=%E6%97%A5%E6%9C%AC\nsound=N\n", "Ann", "", {"site"}},
      {"name=%D0%90%D0%BD%D0%BD%D0%B0\nsite=%E6%97%A5\nsound=N\n", "", "", {"name", "site"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WriteRaw(c.text);
    // Starts with a leftover entry to prove that the load replaces the set rather than adding to
    // it; the first case expects it empty.
    SettingKeys refused = {"stale"};
    const LauncherSettings read = LoadSettings(path_, &refused);
    EXPECT_EQ(read.name, c.name);
    EXPECT_EQ(read.site, c.site);
    EXPECT_EQ(read.sound, "N");
    EXPECT_EQ(refused, c.refused);
  }
  EXPECT_EQ(RefusedIdentity({}), "");
  EXPECT_EQ(RefusedIdentity({"site"}), "site");
  EXPECT_EQ(RefusedIdentity({"name", "site"}), "name and site");
}

TEST_F(LauncherSettingsTest, MissingKeysKeepTheirDefaultsAndLaterKeysArePassedOver) {
  // Carriage returns, a blank line and an unknown key are no damage, so the settings around them
  // still count.
  WriteRaw("site=Hill\r\n\r\nnew-key=whatever\r\nsound=N\r\n");
  LauncherSettings expected;
  expected.site = "Hill";
  expected.sound = "N";
  EXPECT_EQ(LoadSettings(path_), expected);
}

TEST_F(LauncherSettingsTest, FailedSaveKeepsTheOldFile) {
  std::string error;
  ASSERT_TRUE(SaveSettings(path_, Chosen(), error)) << error;
  const std::string before = ReadRaw();
  // Root is not held back by folder permissions, so the save would succeed and this part is left
  // out.
  if (::geteuid() != 0) {
    fs::permissions(fs::path(path_).parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(SaveSettings(path_, LauncherSettings{}, error));
    EXPECT_NE(error, "");
    EXPECT_EQ(ReadRaw(), before);
  }
  // A folder in the way of the file is refused whoever runs the test.
  error.clear();
  // A regular file stands where the path needs a folder, so config folders cannot be created below
  // it, even by root.
  fs::path blocked = root_ / "blocked";
  std::ofstream(blocked) << "a file, not a folder";
  EXPECT_FALSE(SaveSettings((blocked / "kv" / "settings").string(), Chosen(), error));
  EXPECT_NE(error, "");
  EXPECT_EQ(ReadRaw(), before);
}

TEST(LauncherSettingsPath, ConfigFolderComesFromTheEnvironment) {
  const char* old_config = std::getenv("XDG_CONFIG_HOME");
  const char* old_home = std::getenv("HOME");
  // Copied before the first setenv, which may invalidate the pointers getenv returned. Afterwards
  // the pointers serve only to tell whether a variable was set.
  const std::string saved_config = old_config ? old_config : "";
  const std::string saved_home = old_home ? old_home : "";

  ::setenv("XDG_CONFIG_HOME", "/x/config", 1);
  ::setenv("HOME", "/home/ann", 1);
  EXPECT_EQ(DefaultSettingsPath(), "/x/config/kv/settings");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(DefaultSettingsPath(), "/home/ann/.config/kv/settings");
  ::setenv("XDG_CONFIG_HOME", "", 1);
  EXPECT_EQ(DefaultSettingsPath(), "/home/ann/.config/kv/settings");
  ::unsetenv("HOME");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(DefaultSettingsPath(), "");

  // Both variables are unset at this point, so one that was not set before the test is rightly
  // left alone.
  if (old_config) ::setenv("XDG_CONFIG_HOME", saved_config.c_str(), 1);
  if (old_home) ::setenv("HOME", saved_home.c_str(), 1);
}

}  // namespace
}  // namespace kv
