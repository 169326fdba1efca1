/*
 * Checks the decisions made around the start of a program: which step to take, which settings the
 * menu shows and what the started program is handed. DecideLaunch picks the step from the command
 * word, the mode and a block brought back by a program. SettingsForMenu merges the saved settings,
 * that block and the command line, and BlockToStart turns settings into a block again. A block
 * therefore makes a round trip, and the tests fix which of its fields survive it and which source
 * wins.
 */
#include "launcher/launch_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

// Builds a block as a program brings it back; the fields not set here keep their defaults, so a
// case that needs a mode or a printer adds it.
HandOverBlock Returned(std::string line1, std::string line2, std::string return_to) {
  HandOverBlock block;
  block.launcher_line1 = std::move(line1);
  block.launcher_line2 = std::move(line2);
  block.return_to = std::move(return_to);
  block.skip_flag = "Skip";
  return block;
}

TEST(LaunchPlan, WhatKvDoesAtStart) {
  struct Case {
    const char* what;
    LauncherAction action;
    std::string mode;
    std::optional<HandOverBlock> from_program;
    LaunchStep step;
  };
  // A command word wins over a block. Without one, a block leads to the shell only if it says
  // "shell" and both launcher lines are non-empty, where a single blank counts as filled;
  // otherwise the menu is shown. Writing is refused for the exact words "BBS" and "BBSGAME", so
  // lower-case "bbs" passes as a local mode, and review is not refused in BBS mode.
  const Case cases[] = {
      {"started by the user", LauncherAction::Menu, "LOCAL", std::nullopt, LaunchStep::ShowMenu},
      {"kv review", LauncherAction::Review, "LOCAL", std::nullopt, LaunchStep::StartReview},
      {"kv write", LauncherAction::Write, "LOCAL", std::nullopt, LaunchStep::StartWrite},
      {"kv write in BBS mode", LauncherAction::Write, "BBS", std::nullopt, LaunchStep::RefuseWrite},
      {"kv write in BBSGAME mode", LauncherAction::Write, "BBSGAME", std::nullopt, LaunchStep::RefuseWrite},
      {"kv write, lower-case bbs is local", LauncherAction::Write, "bbs", std::nullopt, LaunchStep::StartWrite},
      {"kv review in BBS mode", LauncherAction::Review, "BBS", std::nullopt, LaunchStep::StartReview},
      {"back from kv review", LauncherAction::Menu, "LOCAL", Returned("Ann", "Hill", "shell"),
       LaunchStep::ExitToShell},
      {"back from the menu's program", LauncherAction::Menu, "LOCAL", Returned("Ann", "Hill", "menu"),
       LaunchStep::ShowMenu},
      {"back from kv review without a name", LauncherAction::Menu, "LOCAL", Returned("", "Hill", "shell"),
       LaunchStep::ShowMenu},
      {"back from kv review without a site", LauncherAction::Menu, "LOCAL", Returned("Ann", "", "shell"),
       LaunchStep::ShowMenu},
      {"a blank is a name", LauncherAction::Menu, "LOCAL", Returned(" ", " ", "shell"),
       LaunchStep::ExitToShell},
      {"a damaged block", LauncherAction::Menu, "LOCAL", HandOverBlock{}, LaunchStep::ShowMenu},
      {"command word over a block", LauncherAction::Review, "LOCAL", Returned("Ann", "Hill", "shell"),
       LaunchStep::StartReview},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LauncherSettings settings;
    settings.mode = c.mode;
    EXPECT_EQ(DecideLaunch(c.action, settings, c.from_program), c.step);
  }
}

// Values such as "SAVED.PRN" tell by themselves, when they turn up in a result, that they came
// from the saved settings.
LauncherSettings Saved() {
  LauncherSettings settings;
  settings.name = "Saved";
  settings.site = "Place";
  settings.mode = "FULLGAME";
  settings.sound = "N";
  settings.foreground = 2;
  settings.background = 1;
  settings.printer = "SAVED.PRN";
  return settings;
}

TEST(LaunchPlan, MenuTakesTheBlocksValuesWhereItHoldsThem) {
  // No block and a block with nothing but defaults have the same effect: the saved settings come
  // through unchanged.
  EXPECT_EQ(SettingsForMenu(Saved(), std::nullopt), Saved());
  EXPECT_EQ(SettingsForMenu(Saved(), HandOverBlock{}), Saved());

  // Only the second launcher line, the mode and the colours are set, so the name, the sound and
  // the printer must fall back to the saved ones.
  HandOverBlock block;
  block.launcher_line2 = "Other Place";
  block.mode_word = "BBS";
  block.normal_foreground = 14;
  block.normal_background = 4;
  LauncherSettings expected = Saved();
  expected.site = "Other Place";
  expected.mode = "BBS";
  expected.foreground = 14;
  expected.background = 4;
  EXPECT_EQ(SettingsForMenu(Saved(), block), expected);

  // A local session, since a block brings no printer command into a BBS one.
  block.mode_word = "FULLGAME";
  block.sound_flag = "Y";
  block.printer = "|lpr";
  block.launcher_line1 = "Ann";
  block.normal_foreground = 99;  // not a colour the programs can show
  expected.mode = "FULLGAME";
  expected.sound = "Y";
  expected.printer = "|lpr";
  expected.name = "Ann";
  // The colours are taken as a pair or not at all. The block's background of 4 was accepted above,
  // but with a foreground of 99 both values go back to the saved 2 and 1.
  expected.foreground = 2;
  expected.background = 1;
  EXPECT_EQ(SettingsForMenu(Saved(), block), expected);
}

TEST(LaunchPlan, BlockToStartCarriesTheChoicesAndTheQuestionFile) {
  // Of the carried block only the file hand-over and the extra fields may reach the new one. The
  // old name and the old return target are replaced, and the skip flag is dropped, which is why
  // the expected block does not set it.
  HandOverBlock carried;
  carried.file_hand_over = "HIST.FIL";
  carried.skip_flag = "Skip";
  carried.extra["seat"] = "12";
  carried.launcher_line1 = "Old";
  carried.return_to = "shell";

  HandOverBlock expected;
  expected.launcher_line1 = "Saved";
  expected.launcher_line2 = "Place";
  expected.mode_word = "FULLGAME";
  expected.sound_flag = "N";
  expected.normal_foreground = 2;
  expected.normal_background = 1;
  expected.printer = "SAVED.PRN";
  expected.return_to = "menu";
  expected.file_hand_over = "HIST.FIL";
  expected.extra["seat"] = "12";
  EXPECT_EQ(BlockToStart(Saved(), "menu", carried), expected);

  // Without a carried block the file hand-over and the extra fields are empty, and the rest still
  // comes from the settings.
  expected.return_to = "shell";
  expected.file_hand_over = "";
  expected.extra.clear();
  EXPECT_EQ(BlockToStart(Saved(), "shell"), expected);
}

// A block put into the environment must not undo the operator's command
// line: kv --mode BBS stays a locked BBS session whatever the block says.
TEST(LaunchPlan, CommandLineWinsOverTheBlockAndBbsIsNeverLifted) {
  auto block_with = [](std::string mode, std::string printer) {
    HandOverBlock block = Returned("Eve", "Away", "menu");
    block.mode_word = std::move(mode);
    block.printer = std::move(printer);
    return block;
  };
  // The words go through the real parser, so the cases cover parsing and merging together. EXPECT
  // is used because ASSERT does not work in a function that returns a value.
  auto line_with = [](std::vector<std::string> words) {
    const ParsedCommandLine parsed = ParseCommandLine(words);
    EXPECT_EQ(parsed.error, "");
    return parsed.line;
  };
  struct Case {
    const char* what;
    HandOverBlock block;
    std::vector<std::string> words;
    std::string name, mode, printer;
  };
  // A printer that starts with "|" is a command, and the mode the session ends up with decides
  // whether the block may bring one. In the first case the block says LOCAL, but --mode BBS makes
  // it a BBS session, so "|sh -c id" is dropped for the saved "SAVED.PRN". A printer file passes
  // in either mode, and a command given on the command line stays even under BBS. A BBS mode from
  // the block can be changed to another BBS word but not to LOCAL.
  const Case cases[] = {
      {"kv --mode BBS against a local block with a printer command", block_with("LOCAL", "|sh -c id"),
       {"--mode", "BBS"}, "Eve", "BBS", "SAVED.PRN"},
      {"a BBS block brings no printer command", block_with("BBSGAME", "|sh -c id"), {}, "Eve", "BBSGAME",
       "SAVED.PRN"},
      {"a BBS block keeps its printer file", block_with("BBS", "OUT.PRN"), {}, "Eve", "BBS", "OUT.PRN"},
      {"a local block keeps its printer command", block_with("FULLGAME", "|lpr"), {}, "Eve", "FULLGAME",
       "|lpr"},
      {"a local word on the command line does not lift a BBS block", block_with("BBS", "|sh"),
       {"--mode", "LOCAL"}, "Eve", "BBS", "SAVED.PRN"},
      {"another BBS word on the command line wins", block_with("BBS", "OUT.PRN"), {"--mode", "BBSGAME"}, "Eve",
       "BBSGAME", "OUT.PRN"},
      {"the command line's name and printer win", block_with("LOCAL", "|lpr"),
       {"--name", "Operator", "--printer", "|op-print", "--mode", "BBS"}, "Operator", "BBS", "|op-print"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LauncherSettings menu = SettingsForMenu(Saved(), c.block, line_with(c.words));
    EXPECT_EQ(menu.name, c.name);
    EXPECT_EQ(menu.mode, c.mode);
    EXPECT_EQ(menu.printer, c.printer);
    // No case gives --site, so the block's site has to win over the saved "Place" each time.
    EXPECT_EQ(menu.site, "Away");
  }

  // The operator's own saved printer command stays in a BBS session.
  LauncherSettings saved = Saved();
  // The block brings the very command that is saved, so the result is the same whether it is
  // dropped or kept.
  saved.printer = "|lpr -P office";
  EXPECT_EQ(SettingsForMenu(saved, block_with("BBS", "|lpr -P office")).printer, "|lpr -P office");
  // Without a block the command line lies over the saved settings.
  EXPECT_EQ(SettingsForMenu(Saved(), std::nullopt, line_with({"--mode", "LOCAL"})).mode, "LOCAL");
}

TEST(LaunchPlan, SettingsGivenForThisRunTravelInTheBlock) {
  HandOverBlock carried;
  carried.extra["seat"] = "12";
  // The new list must replace this one rather than join it, so "site" may not show up in the
  // result.
  carried.extra[kGivenSettingsField] = "site";  // from an earlier run
  const HandOverBlock started = BlockToStart(Saved(), "menu", carried, {"name", "printer"});
  EXPECT_EQ(started.extra.at("seat"), "12");
  EXPECT_EQ(GivenSettingsInBlock(started), (SettingKeys{"name", "printer"}));
  // The field survives the way through a program and back.
  EXPECT_EQ(GivenSettingsInBlock(DecodeHandOverBlock(EncodeHandOverBlock(started))),
            (SettingKeys{"name", "printer"}));

  // With no settings given, the old list has to be removed and not just left as carried; otherwise
  // "site" would still count as given in this run.
  const HandOverBlock nothing_given = BlockToStart(Saved(), "menu", carried);
  EXPECT_FALSE(nothing_given.extra.contains(kGivenSettingsField));
  EXPECT_TRUE(GivenSettingsInBlock(nothing_given).empty());
}

}  // namespace
}  // namespace kv
