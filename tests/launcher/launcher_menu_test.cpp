#include "launcher/launcher_menu.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "console/scripted_backend.h"
#include "support/screen_rows.h"
#include "support/temp_folder.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using testing::ExpectRows;
using testing::TrimmedRow;

const std::string kRule = testing::GlyphRun(79, '\xC4');

class LauncherMenuTest : public ::testing::Test {
 protected:
  // The name and the site are filled because the menu starts no program without them; the other
  // settings keep their defaults.
  static LauncherSettings Ready() {
    LauncherSettings settings;
    settings.name = "Ann Lee";
    settings.site = "Hill School";
    return settings;
  }

  // Runs the menu; the hand-over it ends with, if any.
  std::optional<HandedOver> Run(const LauncherSettings& settings, const HandOverBlock& carried = {}) {
    // A new program object for each run means that changes made in an earlier run come back only
    // through the settings passed in or the file.
    LauncherProgram program(console_, hand_over_, settings_path_);
    try {
      program.RunMenu(settings, carried);
    } catch (const HandedOver& handed) {
      return handed;
    }
    return std::nullopt;
  }

  // Makes `settings` the saved ones, as the menu usually starts with them.
  void SaveFirst(const LauncherSettings& settings) {
    std::string error;
    ASSERT_TRUE(SaveSettings(settings_path_, settings, error)) << error;
  }

  // The screen as the user saw it at the last prompt.
  const Screen& LastPrompt() const { return keys_.Snapshots().back(); }
  static bool Shows(const Screen& screen, const std::string& text) {
    // Screen rows count from 1, so the loop includes kScreenRows itself.
    for (int row = 1; row <= kScreenRows; ++row) {
      if (screen.RowText(row).find(text) != std::string::npos) return true;
    }
    return false;
  }

  // Members are built in the order they are declared, so the folder has to come before the path
  // taken from it, and the keys before the console that uses them.
  testing::TempFolder folder_;
  const std::string settings_path_ = folder_.File("kv/settings");
  ScriptedBackend keys_;
  Console console_{keys_};
  RecordingHandOver hand_over_;
};

TEST_F(LauncherMenuTest, ShowsTheSettingsAndTheChoices) {
  LauncherSettings settings = Ready();
  settings.mode = "FULLGAME";
  settings.foreground = 14;
  settings.background = 1;
  settings.printer = "|lpr";
  SaveFirst(settings);
  keys_.Line("Q");
  EXPECT_FALSE(Run(settings).has_value());

  const Screen& screen = keys_.Snapshots().front();
  EXPECT_EQ(TrimmedRow(screen, 4), kRule);
  ExpectRows(screen, 6,
             {"   1  Name      Ann Lee",
              "   2  Site      Hill School",
              "   3  Mode      FULLGAME",
              "   4  Sound     Y",
              "   5  Colours   14,1",
              "   6  Printer   |lpr"});
  ExpectRows(screen, 13,
             {"   R  Start the review program",
              "   W  Start the write and edit program",
              "   S  Save these settings",
              "   Q  Quit"});
  EXPECT_EQ(TrimmedRow(screen, 18), kRule);
  EXPECT_EQ(TrimmedRow(screen, 22), "   Your choice?");
  EXPECT_EQ(TrimmedRow(screen, 25), "");
  EXPECT_TRUE(hand_over_.calls.empty());
}

TEST_F(LauncherMenuTest, ReviewHandsOverTheBlockAsSetAndComesBackToTheMenu) {
  HandOverBlock carried;
  carried.file_hand_over = "HIST.FIL";
  carried.skip_flag = "Skip";
  carried.return_to = "menu";
  // Choice 4 flips the sound from Y to N without asking for a value, while 1 and 5 each read one
  // more line. The final " r " shows that blanks around a choice and its case do not matter.
  keys_.Line("1").Line("Bob").Line("4").Line("5").Line("15,4").Line(" r ");
  const std::optional<HandedOver> handed = Run(Ready(), carried);
  ASSERT_TRUE(handed.has_value());
  EXPECT_EQ(handed->target, "kvvr");

  // The carried skip flag is left out on purpose: it must not reach the started program, while the
  // file hand-over must.
  HandOverBlock expected;
  expected.launcher_line1 = "Bob";
  expected.launcher_line2 = "Hill School";
  expected.mode_word = "LOCAL";
  expected.sound_flag = "N";
  expected.normal_foreground = 15;
  expected.normal_background = 4;
  expected.printer = "LPT1.PRN";
  expected.return_to = "menu";
  expected.file_hand_over = "HIST.FIL";
  EXPECT_EQ(handed->block, expected);
}

TEST_F(LauncherMenuTest, WriteStartsTheWriteAndEditProgram) {
  keys_.Line("W");
  const std::optional<HandedOver> handed = Run(Ready());
  ASSERT_TRUE(handed.has_value());
  EXPECT_EQ(handed->target, "kvtw");
  EXPECT_EQ(handed->block.return_to, "menu");
}

TEST_F(LauncherMenuTest, EmptyNameOrSiteIsRefused) {
  LauncherSettings no_site = Ready();
  no_site.site = "";
  struct Case {
    LauncherSettings settings;
    std::string choice;
  };
  for (const Case& c : {Case{LauncherSettings{}, "R"}, Case{no_site, "W"}}) {
    SCOPED_TRACE(c.choice);
    ScriptedBackend keys;
    Console console(keys);
    RecordingHandOver hand_over;
    LauncherProgram program(console, hand_over, settings_path_);
    SaveFirst(c.settings);
    keys.Line(c.choice).Line("Q");
    EXPECT_NO_THROW(program.RunMenu(c.settings));
    EXPECT_TRUE(hand_over.calls.empty());
    EXPECT_EQ(TrimmedRow(keys.Snapshots().back(), 20), "   Please enter a name (1) and a site (2) first.");
  }

  // Once both are set the same choice starts the program.
  keys_.Line("R").Line("1").Line(" ").Line("2").Line("Hill").Line("R");
  const std::optional<HandedOver> handed = Run(LauncherSettings{});
  ASSERT_TRUE(handed.has_value());
  EXPECT_EQ(handed->block.launcher_line1, " ");
  EXPECT_EQ(handed->block.launcher_line2, "Hill");
}

// The name and the site go to the report records, which keep code page
// 437 in fixed columns: a reply with letters it lacks is refused where it
// is typed and asked again, never stored; accented Latin letters are kept.
TEST_F(LauncherMenuTest, ANameOrSiteTheRecordsCannotHoldIsAskedAgain) {
  const std::string refusal = "   The records cannot hold these letters: please type it again.";
  keys_.Line("1").Line("\u03a9\u03bc\u03ad\u03b3\u03b1").Line("Jos\u00e9")
      .Line("2").Line("\u65e5\u672c").Line("").Line("R");
  const std::optional<HandedOver> handed = Run(Ready());
  ASSERT_TRUE(handed.has_value());
  EXPECT_EQ(handed->block.launcher_line1, "Jos\u00e9");
  // An empty reply after a refusal keeps the value shown, which stood.
  EXPECT_EQ(handed->block.launcher_line2, "Hill School");

  // The screens as the user saw them, key by key: asked again at once,
  // the refusal above the prompt and the old value still in the menu.
  const std::vector<Screen>& seen = keys_.Snapshots();
  const auto first = [&seen](auto from, int row, const std::string& text) {
    return std::find_if(from, seen.end(), [&](const Screen& s) { return TrimmedRow(s, row) == text; });
  };
  const auto name_refused = first(seen.begin(), 20, refusal);
  ASSERT_NE(name_refused, seen.end());
  EXPECT_EQ(TrimmedRow(*name_refused, 22), "   Name: Ann Lee");
  EXPECT_EQ(TrimmedRow(*name_refused, 6), "   1  Name      Ann Lee");
  const auto name_taken = first(name_refused, 6, "   1  Name      Jos\u00e9");
  ASSERT_NE(name_taken, seen.end());
  EXPECT_EQ(TrimmedRow(*name_taken, 20), "");
  const auto site_refused = first(name_taken, 20, refusal);
  ASSERT_NE(site_refused, seen.end());
  EXPECT_EQ(TrimmedRow(*site_refused, 22), "   Site: Hill School");
}

// A notice the launcher starts with (a saved name it could not take) shows
// under the first drawing of the menu only.
TEST_F(LauncherMenuTest, AStartingNoticeShowsOnTheFirstDrawingOnly) {
  LauncherSettings settings = Ready();
  settings.name.clear();
  SaveFirst(settings);
  keys_.Line("X").Line("Q");
  LauncherProgram program(console_, hand_over_, settings_path_);
  program.RunMenu(settings, {}, {}, "The records cannot hold the saved name: please type it again.");
  EXPECT_EQ(TrimmedRow(keys_.Snapshots().front(), 20),
            "   The records cannot hold the saved name: please type it again.");
  EXPECT_EQ(TrimmedRow(LastPrompt(), 20), "   Please choose one of the numbers or letters shown.");
}

TEST_F(LauncherMenuTest, BbsModeOffersNoWriteAndKeepsTheModeAndPrinter) {
  LauncherSettings settings = Ready();
  settings.mode = "BBSGAME";
  // None of the five lines before R may end the menu, change the mode or set a printer; the block
  // handed over at the end shows all of this at once.
  keys_.Line("W").Line("3").Line("LOCAL").Line("6").Line("|sh").Line("R");
  const std::optional<HandedOver> handed = Run(settings);
  ASSERT_TRUE(handed.has_value());
  EXPECT_EQ(handed->target, "kvvr");
  EXPECT_EQ(handed->block.mode_word, "BBSGAME");
  EXPECT_EQ(handed->block.printer, "LPT1.PRN");

  const Screen& first = keys_.Snapshots().front();
  EXPECT_FALSE(Shows(first, "Start the write and edit program"));
  // The mode and the printer are still shown, but without the number that would offer them for
  // change.
  EXPECT_EQ(TrimmedRow(first, 8), "      Mode      BBSGAME");
  EXPECT_EQ(TrimmedRow(first, 11), "      Printer   LPT1.PRN");
  ExpectRows(first, 13, {"   R  Start the review program", "   S  Save these settings", "   Q  Quit"});
}

TEST_F(LauncherMenuTest, ChangesAreSavedOnlyWhenAsked) {
  keys_.Line("2").Line("New Site").Line("3").Line("FULLGAME").Line("6").Line("OUT.PRN").Line("Q").Line("N");
  EXPECT_FALSE(Run(Ready()).has_value());
  EXPECT_FALSE(fs::exists(settings_path_));

  keys_.Line("2").Line("New Site").Line("5").Line("3,9").Line("S").Line("Q");
  EXPECT_FALSE(Run(Ready()).has_value());
  LauncherSettings expected = Ready();
  expected.site = "New Site";
  EXPECT_EQ(LoadSettings(settings_path_), expected);

  const std::vector<Screen>& seen = keys_.Snapshots();
  auto notice_after = [&](std::size_t prompts_from_end) {
    return TrimmedRow(seen[seen.size() - prompts_from_end], 20);
  };
  EXPECT_EQ(notice_after(3), "   Colours are FG,BG with FG 0 to 31 and BG 0 to 7.");
  EXPECT_EQ(notice_after(1), "   Settings saved.");
}

TEST_F(LauncherMenuTest, EmptyReplyKeepsAValueAndUnknownChoicesAreNamed) {
  SaveFirst(Ready());
  keys_.Line("1").Line().Line("X").Line("Q");
  EXPECT_FALSE(Run(Ready()).has_value());
  // Keys "1", Enter, then Enter at the name prompt, which shows the default.
  EXPECT_EQ(TrimmedRow(keys_.Snapshots()[2], 22), "   Name: Ann Lee");
  EXPECT_EQ(TrimmedRow(LastPrompt(), 6), "   1  Name      Ann Lee");
  EXPECT_EQ(TrimmedRow(LastPrompt(), 20), "   Please choose one of the numbers or letters shown.");
}

TEST_F(LauncherMenuTest, ControlCodesInAValueDoNotMoveTheCursor) {
  LauncherSettings settings = Ready();
  settings.name = "Ann\x1c\x1d\x1e\x1f\x07Lee";
  SaveFirst(settings);
  keys_.Line("Q");
  EXPECT_FALSE(Run(settings).has_value());
  EXPECT_EQ(TrimmedRow(LastPrompt(), 6), "   1  Name      Ann     Lee");
  EXPECT_EQ(keys_.Beeps(), 0);
}

TEST_F(LauncherMenuTest, BbsModeSavesNothingAndHidesThePrinterCommand) {
  std::string error;
  // A file is written first, so the test can tell that S left it as it was and did not just fail
  // to create one.
  ASSERT_TRUE(SaveSettings(settings_path_, Ready(), error)) << error;
  LauncherSettings settings = Ready();
  settings.name = "Remote Learner";
  settings.mode = "BBS";
  settings.printer = "|lpr -P secret-queue";
  keys_.Line("S").Line("Q");
  EXPECT_FALSE(Run(settings).has_value());

  EXPECT_EQ(LoadSettings(settings_path_), Ready());
  EXPECT_EQ(TrimmedRow(LastPrompt(), 20), "   Settings are not saved in BBS mode.");
  EXPECT_EQ(TrimmedRow(LastPrompt(), 21), "");
  const Screen& first = keys_.Snapshots().front();
  // A fixed phrase stands in for the command, so no part of its text reaches the screen.
  EXPECT_EQ(TrimmedRow(first, 11), "      Printer   a command (not shown in BBS mode)");
  EXPECT_FALSE(Shows(first, "secret"));
}

// The options of a run (`given`) are saved as the file holds them; a
// setting changed in the menu is the user's choice and is saved.
TEST_F(LauncherMenuTest, OptionsOfTheCommandLineAreNeverSaved) {
  // The file and the run differ in name, sound and printer, so the saved result shows where each
  // value came from. The site is listed as given too, but it is changed in the menu, which makes
  // it the user's own: "Menu Site" is saved, while the other three keep the file's values.
  LauncherSettings on_disk = Ready();
  on_disk.printer = "SAVED.PRN";
  std::string error;
  ASSERT_TRUE(SaveSettings(settings_path_, on_disk, error)) << error;

  LauncherSettings run = Ready();
  run.name = "Given Name";
  run.sound = "N";
  run.printer = "|given-print";
  keys_.Line("2").Line("Menu Site").Line("S").Line("Q");
  // The program is built here because Run has no parameter for the given settings.
  LauncherProgram program(console_, hand_over_, settings_path_);
  program.RunMenu(run, {}, {"name", "site", "sound", "printer"});

  LauncherSettings expected = on_disk;
  expected.site = "Menu Site";
  EXPECT_EQ(LoadSettings(settings_path_), expected);
  EXPECT_EQ(TrimmedRow(LastPrompt(), 20), "   Settings saved.");

  // The program started from the menu carries which settings were given,
  // less the one changed in the menu.
  keys_.Line("4").Line("R");
  // Choice 4 changes the sound, so "sound" leaves the given list and "name,printer" remains. FAIL
  // is reached only if the menu returns without starting a program.
  try {
    program.RunMenu(run, {}, {"name", "sound", "printer"});
    FAIL() << "no hand-over";
  } catch (const HandedOver& handed) {
    EXPECT_EQ(handed.block.extra.at("given"), "name,printer");
  }
}

// A notice longer than a row is wrapped from column 4 onto rows 19 to 21,
// above the prompt; of a notice longer still the first row and the last
// two, which hold the reason, are shown.
TEST_F(LauncherMenuTest, LongNoticesAreWrappedSoTheReasonShows) {
  folder_.WriteBytes("blocker", "a file where a folder should be");
  for (const std::size_t length : {std::size_t{100}, std::size_t{250}}) {
    SCOPED_TRACE(length);
    const std::string unusable = folder_.File("blocker/" + std::string(length, 'f') + "/settings");
    ScriptedBackend keys;
    Console console(keys);
    LauncherProgram program(console, hand_over_, unusable);
    // Q asks again whether to save; N quits.
    keys.Line("S").Line("Q").Line("N");
    program.RunMenu(Ready());

    const std::vector<Screen>& seen = keys.Snapshots();
    const Screen& screen = *std::find_if(seen.rbegin(), seen.rend(), [](const Screen& at) {
      return TrimmedRow(at, 22).starts_with("   Your choice?");
    });
    EXPECT_EQ(TrimmedRow(screen, 18), kRule);
    EXPECT_TRUE(TrimmedRow(screen, 22).starts_with("   Your choice?"));
    std::string shown;  // the rows' texts without their blanks
    for (int row = 19; row <= 21; ++row) {
      EXPECT_EQ(screen.Text(row, 1, 3), "   ");
      EXPECT_NE(screen.Text(row, 4, 1), " ");
      EXPECT_EQ(screen.Text(row, 80, 1), " ");
      for (const char c : TrimmedRow(screen, row)) {
        if (c != ' ') shown.push_back(c);
      }
    }
    const std::string folder = folder_.File("blocker/" + std::string(length, 'f'));
    if (length == 100) {
      EXPECT_EQ(shown, "Cannotsavethesettings:" + folder + ":Notadirectory");
    } else {
      EXPECT_TRUE(shown.starts_with("Cannotsavethesettings:")) << shown;
      EXPECT_TRUE(shown.ends_with("ff:Notadirectory")) << shown;
    }
  }
}

// Q after changes that were not saved asks whether to save them: Y saves
// and quits, N quits without saving, another reply asks again. Nothing is
// asked when nothing would be saved: no change, changes saved already, only
// options of the command line, or BBS mode.
TEST_F(LauncherMenuTest, QuitAsksBeforeDiscardingChanges) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;  // after the site is changed to "New Site"
    std::string saved_site;          // "" when nothing is saved
    int questions;
  };
  const Case cases[] = {
      {"Y saves", {"Q", "Y"}, "New Site", 1},
      {"N discards", {"Q", "N"}, "", 1},
      {"in any letter case, another reply asking again", {"Q", "x", "", "y"}, "New Site", 3},
      {"nothing asked after S", {"S", "Q"}, "New Site", 0},
      {"nothing asked once the change is undone", {"2", "Hill School", "Q"}, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const testing::TempFolder folder;
    const std::string path = folder.File("kv/settings");
    ScriptedBackend keys;
    Console console(keys);
    LauncherProgram program(console, hand_over_, path);
    std::string error;
    LauncherSettings on_disk = Ready();
    on_disk.site = "Hill School";
    ASSERT_TRUE(SaveSettings(path, on_disk, error)) << error;
    keys.Line("2").Line("New Site");
    for (const std::string& line : c.lines) keys.Line(line);
    EXPECT_NO_THROW(program.RunMenu(on_disk));
    EXPECT_EQ(LoadSettings(path).site, c.saved_site.empty() ? "Hill School" : c.saved_site);
    int questions = 0;
    for (const Screen& screen : keys.Snapshots()) {
      if (TrimmedRow(screen, 22) == "   Save the settings (Y/N)?") ++questions;
    }
    EXPECT_EQ(questions, c.questions);
  }

  // A remote user's changes and the options of a run are never saved, so
  // Q asks nothing: the script ends at Q.
  LauncherSettings bbs = Ready();
  bbs.mode = "BBS";
  keys_.Line("1").Line("Remote Learner").Line("Q");
  EXPECT_NO_THROW(Run(bbs));
  LauncherSettings given = Ready();
  given.name = "Given Name";
  SaveFirst(Ready());
  keys_.Line("Q");
  LauncherProgram program(console_, hand_over_, settings_path_);
  EXPECT_NO_THROW(program.RunMenu(given, {}, {"name"}));
  EXPECT_EQ(LoadSettings(settings_path_), Ready());
}

// A save that fails at Q says why and keeps the menu, so that nothing is
// lost unseen; N then quits.
TEST_F(LauncherMenuTest, ASaveThatFailsAtQuitKeepsTheMenu) {
  folder_.WriteBytes("blocker", "a file where a folder should be");
  LauncherProgram program(console_, hand_over_, folder_.File("blocker/settings"));
  keys_.Line("Q").Line("Y").Line("Q").Line("N");
  EXPECT_NO_THROW(program.RunMenu(Ready()));
  const std::vector<Screen>& seen = keys_.Snapshots();
  // A snapshot at every key: Q, Enter, Y, Enter, then Q again.
  ASSERT_EQ(seen.size(), 8u);
  EXPECT_EQ(TrimmedRow(seen[2], 22), "   Save the settings (Y/N)?");
  EXPECT_EQ(TrimmedRow(seen[4], 22), "   Your choice?");
  EXPECT_TRUE(TrimmedRow(seen[4], 20).starts_with("   Cannot save the settings: ")) << TrimmedRow(seen[4], 20);
}

}  // namespace
}  // namespace kv
