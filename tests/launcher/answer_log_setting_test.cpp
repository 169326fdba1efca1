// The answer log's switch: the command line's --answer-log, the settings
// file's answer_log and the block's field that carries it to the review
// program; in BBS mode only the operator's command line turns it off.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "launcher/command_line.h"
#include "launcher/launch_plan.h"
#include "launcher/launcher_settings.h"

namespace kv {
namespace {

TEST(AnswerLogSetting, TheCommandLineTakesOnOrOff) {
  struct Case {
    std::vector<std::string> words;
    std::optional<bool> log;
    std::string error;
  };
  const Case cases[] = {
      {{"review"}, std::nullopt, ""},
      {{"--answer-log", "off", "review"}, false, ""},
      {{"--answer-log=on"}, true, ""},
      {{"--answer-log", "no"}, std::nullopt, "--answer-log takes on or off, not \"no\""},
      {{"--answer-log"}, std::nullopt, "--answer-log needs a value"},
  };
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = ParseCommandLine(c.words);
    EXPECT_EQ(parsed.error, c.error) << c.words.front();
    if (c.error.empty()) {
      EXPECT_EQ(parsed.line.answer_log, c.log) << c.words.front();
    }
  }
}

TEST(AnswerLogSetting, TheSettingsFileHoldsItOnlyWhenOff) {
  LauncherSettings settings;
  // A file of the defaults is as it was before the log.
  EXPECT_EQ(SettingsText(settings).find("answer_log"), std::string::npos);
  settings.answer_log = false;
  const std::string text = SettingsText(settings);
  EXPECT_NE(text.find("answer_log=off\n"), std::string::npos);
  LauncherSettings read;
  ASSERT_TRUE(ParseSettingsText(text, read));
  EXPECT_EQ(read, settings);
  EXPECT_FALSE(ParseSettingsText("answer_log=maybe\n", read));
}

TEST(AnswerLogSetting, TheBlockCarriesItAndBbsHearsTheOperatorAlone) {
  struct Case {
    const char* what;
    std::string mode;
    bool saved_on;
    std::vector<std::string> words;
    bool logged;
  };
  const Case cases[] = {
      {"on by default", "LOCAL", true, {"review"}, true},
      {"off as saved", "LOCAL", false, {"review"}, false},
      {"off for this run", "LOCAL", true, {"--answer-log", "off", "review"}, false},
      {"on for this run over the saved off", "LOCAL", false, {"--answer-log", "on", "review"}, true},
      {"BBS: the saved off does not count", "BBS", false, {"review"}, true},
      {"BBS: the operator turns it off", "BBS", true, {"--answer-log", "off", "review"}, false},
      {"BBSGAME: the operator turns it off", "BBSGAME", false, {"--answer-log=off", "review"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LauncherSettings settings;
    settings.mode = c.mode;
    settings.answer_log = c.saved_on;
    const ParsedCommandLine parsed = ParseCommandLine(c.words);
    ASSERT_EQ(parsed.error, "");
    ApplyCommandLine(parsed.line, settings);
    const HandOverBlock block = BlockToStart(settings, "shell", {}, GivenSettings(parsed.line));
    EXPECT_EQ(AnswerLogOn(block), c.logged);
    // Handed back to the menu and started again, the choice holds.
    const HandOverBlock back =
        BlockToStart(SettingsForMenu(LauncherSettings{}, block), "menu", block, GivenSettingsInBlock(block));
    EXPECT_EQ(AnswerLogOn(back), c.logged);
  }
}

}  // namespace
}  // namespace kv
