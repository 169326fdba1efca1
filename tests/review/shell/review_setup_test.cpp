/*
 * Drives the program around a review: the set-up screens, the End Menu, the title screen and the
 * main loop that joins them. Each test queues typed lines, calls one step and looks at snapshots
 * taken at each key wait or pause, at the settings left behind, or at the records written. Leaving
 * the program shows as a HandedOver exception carrying the hand-over block, and running out of
 * queued keys shows as ScriptExhausted, which some tests use to stop once a review has begun.
 * Setting end_menu_reply to "1" and filling the bank makes ReviewSetup repeat a file without
 * loading one.
 */
#include "review/shell/review_setup.h"

#include <gtest/gtest.h>

#include "review/catalogue/heading_line.h"
#include "review/shell/program_start.h"
#include "review/review_fixture.h"
#include "support/screen_rows.h"
#include "review/shell/end_menu.h"
#include "review/reports/report_records.h"
#include "review/engine/scoring.h"

namespace kv {
namespace {

using testing::ReviewFixture;

// One typed reply and the settings it must give. The stored mode_reply drops the delay letter, so
// "1d" is kept as "1". For a refused reply the fields after `accepted` are fillers and are not
// compared.
struct ModeCase {
  std::string reply;
  bool accepted;
  std::string mode_reply;
  ReviewMode mode;
  int option_count, miss_limit, repeat_cap;
};

TEST(AnsweringOptionsReply, GivesTheSettingsOfItsRow) {
  // Differs from the fixed values 3, 4 and 5 in the table, so a limit taken from the file size
  // cannot be mistaken for one of them.
  const int loaded = 37;
  const ModeCase cases[] = {
      {"", true, "", ReviewMode::Cram, 3, 3, 2},
      {"1", true, "1", ReviewMode::Cram, 3, 3, 2},
      {"1d", true, "1", ReviewMode::Cram, 3, loaded, 2},
      {"1D", true, "1", ReviewMode::Cram, 3, loaded, 2},
      {"2", true, "2", ReviewMode::Practice, 4, 3, 2},
      {"2d", true, "2", ReviewMode::Practice, 4, loaded, 2},
      {"3", true, "3", ReviewMode::Test, 5, loaded, 1},
      {"3d", true, "3", ReviewMode::Test, 5, loaded, 1},
      {"1x", false, "", ReviewMode::Cram, 0, 0, 0},
      {"4", false, "", ReviewMode::Cram, 0, 0, 0},
      {"d", false, "", ReviewMode::Cram, 0, 0, 0},
      {" 1", false, "", ReviewMode::Cram, 0, 0, 0},
      {"1dd", false, "", ReviewMode::Cram, 0, 0, 0},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE("reply '" + c.reply + "'");
    auto settings = SettingsForModeReply(c.reply, loaded);
    // Has to be an ASSERT: an accepted case reads through the optional below, and with no value in
    // it that would be undefined. It ends the whole test, so later replies are not tried after a
    // mismatch.
    ASSERT_EQ(settings.has_value(), c.accepted);
    if (!c.accepted) continue;
    EXPECT_EQ(settings->mode_reply, c.mode_reply);
    EXPECT_EQ(settings->review_mode, c.mode);
    EXPECT_EQ(settings->option_count, c.option_count);
    EXPECT_EQ(settings->miss_limit, c.miss_limit);
    EXPECT_EQ(settings->repeat_cap, c.repeat_cap);
    EXPECT_EQ(settings->review_size, loaded);
  }
}

// Replies are ranked as strings, not as numbers. "10" sorts before "2" because its first byte is
// smaller, so it gives 50 like "1"; the empty reply and "0" sort low as well. "4", "5" and the
// letters sort after "3" and give no level.
TEST(SelfJudgmentReply, FollowsByteOrder) {
  const std::pair<std::string, std::optional<int>> cases[] = {
      {"", 50}, {"1", 50}, {"2", 70}, {"3", 90}, {"10", 50}, {"0", 50},
      {"4", std::nullopt}, {"5", std::nullopt}, {"A", std::nullopt}, {"a", std::nullopt},
  };
  for (const auto& [reply, level] : cases) {
    SCOPED_TRACE("reply '" + reply + "'");
    EXPECT_EQ(JudgmentLevelForReply(reply), level);
  }
}

TEST(WriteHeadingLine, BreaksInto50ColumnPiecesAtColumn26) {
  ReviewFixture f;
  f.console.SetView(1, 24);
  f.console.ClearView();
  f.console.MoveCursor(3, 1);
  // 120 characters without a blank have no place to break, so they are cut at exactly 50, 50 and
  // 20. Starting on row 3 they fill rows 3 to 5, and the cursor ends on row 6 because the last
  // piece ends its line too.
  WriteHeadingLine(f.console, std::string(50, 'a') + std::string(50, 'b') + std::string(20, 'c'));
  testing::ExpectRows(f.GetScreen(), 3,
                      {std::string(25, ' ') + std::string(50, 'a'),
                       std::string(25, ' ') + std::string(50, 'b'),
                       std::string(25, ' ') + std::string(20, 'c')});
  EXPECT_EQ(f.console.CursorRow(), 6);

  // With blanks: the break follows the last blank at or before 50; the
  // rest loses its leading blanks; the ends are trimmed.
  f.console.MoveCursor(10, 1);
  // Once trimmed, the 44 x's, a blank and "yyyy" take 49 columns and the blank at 50 is the break.
  // Had the three leading blanks been counted, "yyyy" would run to column 52 and move to the next
  // row. The three blanks after "zzz" lie inside the second piece and stay.
  std::string words = "   " + std::string(44, 'x') + " yyyy zzz   " + std::string(10, 'w') + "  ";
  WriteHeadingLine(f.console, words);
  EXPECT_EQ(f.Row(10), std::string(25, ' ') + std::string(44, 'x') + " yyyy");
  EXPECT_EQ(f.Row(11), std::string(25, ' ') + "zzz   " + std::string(10, 'w'));

  // An empty text only ends the line.
  f.console.MoveCursor(15, 5);
  WriteHeadingLine(f.console, "   ");
  EXPECT_EQ(f.console.CursorRow(), 16);
  EXPECT_EQ(f.Row(15), "");
}

// "x" is no menu reply, so the call returns to the menu with no action. The snapshot is from
// before the "x" is typed, which is why the cursor stands right after the prompt: 55 characters,
// then column 56.
TEST(EndMenu, DrawsItsItemsAndRulesOnTheirRows) {
  ReviewFixture f;
  f.keys.Line("x");
  EXPECT_EQ(EndMenuOnce(f.program), EndMenuNext::EndMenu);
  const Screen& menu = f.keys.Snapshots().at(0);
  EXPECT_EQ(menu.Text(6, 30, 7), "MAROVEL");
  EXPECT_EQ(menu.Text(7, 37, 8), "End Menu");
  // RowText gives all 80 columns: the rule covers 79 of them and the last must stay blank.
  EXPECT_EQ(menu.RowText(8), testing::GlyphRun(79, '\xC4') + " ");
  EXPECT_EQ(menu.RowText(19), testing::GlyphRun(79, '\xC4') + " ");
  const std::pair<int, std::string> items[] = {
      {10, "Repeat Same File      (1)"}, {11, "Select New File       (2)"},
      {13, "New Progress Report   (3)"}, {14, "Old Report Records    (4)"},
      {16, "Write and Edit        (5)"}, {17, "Instructions          (6)"}};
  for (const auto& [row, text] : items) EXPECT_EQ(menu.Text(row, 28, text.size()), text) << row;
  EXPECT_EQ(menu.Text(21, 1, 55), "                       Enter 1, 2, 3, 4, 5, 6, or BYE? ");
  EXPECT_EQ(menu.CursorRow(), 21);
  EXPECT_EQ(menu.CursorColumn(), 56);
  EXPECT_EQ(menu.GetCursorShape(), CursorShape::Block);
}

// The mode word has to be in the block before the fixture is built from it. Item 4 keeps its row
// and its number in game mode; just its wording changes.
TEST(EndMenu, ShowsGameScoresInGameMode) {
  HandOverBlock block = testing::TestBlock();
  block.mode_word = "FULLGAME";
  ReviewFixture f(block);
  f.keys.Line("x");
  EndMenuOnce(f.program);
  EXPECT_EQ(f.keys.Snapshots().at(0).Text(14, 28, 25), "GAME SCORES           (4)");
}

// The reply and mode word go in; the target and the two block fields are what the exception must
// carry out.
struct HandOverCase {
  std::string reply;
  std::string mode_word;
  std::string target;
  std::string file_hand_over;
  std::string skip_flag;
};

// Each of these replies ends in a hand-over. BYE in any of the three forms goes to "kv" with the
// skip flag set and no file. "5" goes to "kvtw" with the file, except in BBS mode, where a notice,
// a beep and a pause come first and the target is "kv" with neither file nor flag.
TEST(EndMenu, HandsOverWithTheBlockAsItLeaves) {
  const HandOverCase cases[] = {
      {"BYE", "LOCAL", "kv", "", "Skip"},
      {"bye", "LOCAL", "kv", "", "Skip"},
      {"Bye", "LOCAL", "kv", "", "Skip"},
      {"5", "LOCAL", "kvtw", "QUESTS\\BIO.QST", ""},
      {"5", "BBS", "kv", "", ""},
  };
  for (const HandOverCase& c : cases) {
    SCOPED_TRACE(c.reply + " in " + c.mode_word);
    HandOverBlock block = testing::TestBlock();
    block.mode_word = c.mode_word;
    ReviewFixture f(block);
    // Small letters here, capitals expected in the block: the path is changed to upper case on its
    // way out.
    f.program.bank.file_path = "quests\\bio.qst";
    f.keys.Line(c.reply);
    try {
      EndMenuOnce(f.program);
      // Reached when the call returns normally, which would otherwise skip the checks in the
      // handler and let the case pass.
      FAIL() << "no hand-over";
    } catch (const HandedOver& handed) {
      EXPECT_EQ(handed.target, c.target);
      EXPECT_EQ(handed.block.file_hand_over, c.file_hand_over);
      EXPECT_EQ(handed.block.skip_flag, c.skip_flag);
      EXPECT_EQ(handed.block.launcher_line1, "Ann Lee");
    }
    // The live screen still holds the message after the exception, so the text shown just before
    // leaving can be read here.
    if (c.target == "kvtw") {
      EXPECT_EQ(f.At(12, 25, 18), "One moment please.");
    }
    if (c.mode_word == "BBS") {
      EXPECT_EQ(f.At(12, 25, 29), "No Write and Edit in BBS Mode");
      EXPECT_EQ(f.keys.Beeps(), 1);
      EXPECT_EQ(f.keys.Pauses(), std::vector<double>{2});
    }
  }
}

// A path is handed over in capitals elsewhere, but one that spells the leaving word must arrive
// empty rather than as "BYE".
TEST(EndMenu, FileNamedByeIsHandedOverEmpty) {
  ReviewFixture f;
  f.program.bank.file_path = "bye";
  f.keys.Line("5");
  try {
    EndMenuOnce(f.program);
  } catch (const HandedOver& handed) {
    EXPECT_EQ(handed.block.file_hand_over, "");
  }
}

// What counts as a loaded file is the number of items: with none, "1" beeps twice, pauses and
// stays in the menu, and after the resize to 3 the same reply leads to the set-up. The two queued
// lines serve one call each.
TEST(EndMenu, RepeatWithoutAFileGivesTheNotice) {
  ReviewFixture f;
  f.keys.Line("1").Line("1");
  EXPECT_EQ(EndMenuOnce(f.program), EndMenuNext::EndMenu);
  EXPECT_EQ(f.At(22, 22, 23), "No question file loaded");
  EXPECT_EQ(f.keys.Beeps(), 2);
  EXPECT_EQ(f.keys.Pauses(), std::vector<double>{2});

  f.program.bank.items.resize(3);
  EXPECT_EQ(EndMenuOnce(f.program), EndMenuNext::ReviewSetup);
}

// end_menu_reply must still hold the reply given at the menu after the action has read lines of
// its own, such as the "BYE" typed under "3". ReviewSetup reads that field later to tell a repeat
// from a new file. "4OLD" is treated like "4".
TEST(EndMenu, RepliesLeadToTheirActions) {
  const std::pair<std::string, EndMenuNext> cases[] = {
      {"2", EndMenuNext::ReviewSetup}, {"3", EndMenuNext::EndMenu},
      {"4", EndMenuNext::EndMenu},     {"4OLD", EndMenuNext::EndMenu},
      {"x", EndMenuNext::EndMenu},     {"", EndMenuNext::EndMenu},
  };
  for (const auto& [reply, next] : cases) {
    SCOPED_TRACE(reply);
    ReviewFixture f;
    f.program.bank.file_path = "bio.qst";
    f.keys.Line(reply);
    if (reply == "3") f.keys.Line("BYE").Line();  // no graph, then the continue prompt
    if (reply.starts_with("4")) f.keys.Line().Line();  // the listing's destination and its notice
    EXPECT_EQ(EndMenuOnce(f.program), next);
    EXPECT_EQ(f.program.end_menu_reply, reply);
    if (reply.starts_with("4")) {
      EXPECT_EQ(f.program.block.file_hand_over, "BIO.QST");
    }
    if (reply == "3") {
      EXPECT_EQ(f.keys.Snapshots().back().Text(24, 16, 31), "Press <ENTER> key to continue? ");
    }
  }
}

// "6" and its Enter use snapshots 0 and 1, so number 2 is the first box. The title is searched for
// within the row because the box borders stand on either side of it.
TEST(EndMenu, InstructionsComeBackToTheEndMenu) {
  for (const std::string last : {"2", "BYE"}) {
    SCOPED_TRACE(last);
    ReviewFixture f;
    f.keys.Line("6").Line("").Line("").Line(last);
    // BYE there only ends the instructions.
    EXPECT_EQ(EndMenuOnce(f.program), EndMenuNext::EndMenu);
    EXPECT_EQ(f.keys.KeysLeft(), 0u);
    EXPECT_NE(f.keys.Snapshots().at(2).Text(4, 13, 54).find("Which are You?"), std::string::npos);  // at the first box
  }
}


// The notice is gone by the time the next key is read, so it has to be caught in a snapshot of the
// pause. Row 1 being blank shows that the screen was cleared before the notice was written.
TEST(ReviewSetup, RepeatNoticeStandsAtRow5Column25DuringThePause) {
  ReviewFixture f;
  f.program.end_menu_reply = "1";
  f.program.bank.items.resize(12);
  f.keys.Line("BYE");
  ReviewSetup(f.program);
  ASSERT_EQ(f.keys.PauseSnapshots().size(), 1u);
  const Screen& notice = f.keys.PauseSnapshots()[0];
  EXPECT_EQ(notice.Text(5, 25, 20), " 12 questions reset.");
  EXPECT_EQ(notice.CursorRow(), 6);
  EXPECT_EQ(notice.RowText(1), std::string(80, ' '));
}

// Leaving here writes no record, unlike BYE at the instructions, which comes after the review has
// been set up. The last snapshot is the wait for the final Enter, so it shows the screen on which
// the closing reply was typed.
TEST(ReviewSetup, ByeAtTheSetUpScreensLeavesWithoutAReview) {
  struct Case {
    std::vector<std::string> replies;
    bool at_self_judgment;  // the screen the last reply was typed on
  };
  // "Bye" is not one of the two forms: the screen comes again.
  const Case cases[] = {
      {{"BYE"}, false},      {{"bye"}, false},      {{"Bye", "BYE"}, false},
      {{"3", "BYE"}, true},  {{"3", "bye"}, true},  {{"3", "Bye", "bye"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.replies));
    ReviewFixture f;
    f.program.end_menu_reply = "1";
    f.program.bank.items.resize(60);
    for (const std::string& reply : c.replies) f.keys.Line(reply);
    ReviewSetup(f.program);  // returns: no review asks for keys
    EXPECT_EQ(f.keys.KeysLeft(), 0u);
    EXPECT_FALSE(f.files->FileExists("OLDREPRT.REC"));
    const Screen& last = f.keys.Snapshots().back();
    if (c.at_self_judgment) {
      EXPECT_EQ(last.Text(2, 34, 13), "SELF-JUDGMENT");
    } else {
      EXPECT_EQ(last.Text(2, 30, 17), "Answering Options");
      // Leaving at the first screen keeps the mode unset. The check is missing from the other
      // branch because there "3" has already been accepted.
      EXPECT_EQ(f.program.settings.mode_reply, "");
    }
  }
}

TEST(ReviewSetup, RepeatingTheFileResetsItsQuestions) {
  ReviewFixture f;
  f.program.end_menu_reply = "1";
  f.program.bank.items.resize(12);
  // Puts something in the tally first, so that the zero StudentSum at the end must come from the
  // reset and not from an untouched tally.
  CreditThinking(f.program.tally, Credit{0, 0, 9});
  f.keys.Line("BYE");  // at the Answering Options screen
  ReviewSetup(f.program);
  EXPECT_EQ(f.keys.Snapshots().at(0).Text(2, 30, 17), "Answering Options");
  EXPECT_EQ(f.keys.Pauses(), std::vector<double>{1});
  EXPECT_EQ(f.program.review.pool.PoolSize(), 12);
  // Slots count from 1, so with 12 items this is the last one, and it holds item 12: the pool is
  // back in file order.
  EXPECT_EQ(f.program.review.pool.Slot(12), (PoolSlot{12, 0}));
  EXPECT_EQ(f.program.tally.ReviewSize(), 12);
  EXPECT_EQ(f.program.tally.StudentSum(), 0);
  EXPECT_EQ(f.program.settings.mode_reply, "");
}

// "1x" and its Enter take snapshots 0 to 2, so number 3 is the screen drawn again after the
// refusal. With one row for each heading, even the empty one, the prompt lands on row 21. "2d"
// then gives PRACTICE with a miss limit of 4, the number of items, in place of 3.
TEST(ReviewSetup, AnsweringOptionsScreenAndItsRepeat) {
  ReviewFixture f;
  f.program.end_menu_reply = "1";
  f.program.bank.items.resize(4);
  f.program.bank.heading = {"Birds of the Hill", "A. Lee 2026", ""};
  f.keys.Line("1x").Line("2d");
  // The review itself then starts and runs out of keys at its first prompt.
  EXPECT_THROW(ReviewSetup(f.program), ScriptExhausted);
  const Screen& screen = f.keys.Snapshots().at(0);  // at the first key of "1x"
  EXPECT_EQ(f.keys.Snapshots().at(3).Text(2, 30, 17), "Answering Options");  // again for "2d"
  EXPECT_EQ(screen.Text(2, 30, 17), "Answering Options");
  EXPECT_EQ(screen.Text(4, 1, 79), testing::GlyphRun(79, '\xC4'));
  EXPECT_EQ(screen.Text(6, 10, 33), "Title:          Birds of the Hill");
  EXPECT_EQ(screen.Text(7, 10, 27), "Author & Date:  A. Lee 2026");
  EXPECT_EQ(screen.Text(8, 10, 16), "Comments:       ");
  EXPECT_EQ(screen.Text(10, 1, 79), testing::GlyphRun(79, '\xC4'));
  EXPECT_EQ(screen.Text(12, 10, 47), "CRAM:   sequential, error-repeating review  (1)");
  EXPECT_EQ(screen.Text(14, 10, 47), "PRACTICE:   random, error-repeating review  (2)");
  EXPECT_EQ(screen.Text(16, 10, 47), "TEST:       random, pass if not sure        (3)");
  EXPECT_EQ(screen.Text(18, 13, 41), "(d = delay error-repeat to end of review)");
  EXPECT_EQ(screen.Text(20, 1, 79), testing::GlyphRun(79, '\xC4'));
  EXPECT_EQ(screen.Text(21, 1, 55), "                            Enter 1, 1d, 2, 2d, or 3? 1");
  // The prompt takes 28 blanks and 26 characters, so the offered "1" stands in column 55 and the
  // cursor waits on it, not behind it.
  EXPECT_EQ(screen.CursorColumn(), 55);
  EXPECT_EQ(screen.GetCursorShape(), CursorShape::Underline);
  EXPECT_EQ(f.program.settings.review_mode, ReviewMode::Practice);
  EXPECT_EQ(f.program.settings.miss_limit, 4);
}

// Choosing "3" for a test brings this second screen. Its first snapshot is number 2, "A" is
// refused and draws it again at number 4, and the last "3" sets the level to 90.
TEST(ReviewSetup, SelfJudgmentScreenForATest) {
  ReviewFixture f;
  f.program.end_menu_reply = "1";
  f.program.bank.items.resize(60);
  f.keys.Line("3").Line("A").Line("3");
  EXPECT_THROW(ReviewSetup(f.program), ScriptExhausted);  // in the test sampling
  const Screen& screen = f.keys.Snapshots().at(2);  // at the first key of "A"
  EXPECT_EQ(f.keys.Snapshots().at(4).Text(2, 34, 13), "SELF-JUDGMENT");  // shown again after "A"
  const std::pair<int, std::string> rows[] = {
      {4, "Self-judgment    the skill of knowing your own abilities"},
      {5, "                 acquired by practice."},
      {7, "Responsibility   the skill level you elect.  50% = answering"},
      {8, "                 correctly half of the questions you select."},
      {10, "Minimum answers  the portion of the test file you must select"},
      {11, "                 for a standard score."},
      {13, "Game factor      game score weight.  The higher the"},
      {14, "                 responsibility, the higher the weight."},
      {16, "Self-Judgment  Responsibility  Minimum Answers  Game Factor"},
      {19, "1 Pupil             50%               50%           X1"},
      {20, "2 Student           70%               70%           X2"},
      {21, "3 Professional      90%               90%           X4"},
  };
  EXPECT_EQ(screen.Text(2, 34, 13), "SELF-JUDGMENT");
  for (int rule : {3, 15, 17, 23}) EXPECT_EQ(screen.Text(rule, 1, 79), testing::GlyphRun(79, '\xC4')) << rule;
  for (const auto& [row, text] : rows) EXPECT_EQ(screen.Text(row, 10, text.size()), text) << row;
  EXPECT_EQ(screen.Text(24, 1, 41), "                 Enter 1, 2, 3, or BYE? 1");
  EXPECT_EQ(screen.CursorColumn(), 41);
  EXPECT_EQ(f.program.settings.judgment_level, 90);
  EXPECT_EQ(f.program.settings.review_mode, ReviewMode::Test);
}

// A later review left with BYE at its instructions: its end screen and its
// record tell of that review alone, not of the one before it.
TEST(ReviewSetup, ByeAtTheInstructionsOfALaterReviewRecordsThatReviewOnly) {
  ReviewFixture f;
  // The answers typed further down are just the opening part, "item01" for "item01 answer", and
  // the first record must still count all three as right.
  for (int n = 1; n <= 3; ++n) {
    const std::string number = "0" + std::to_string(n);
    f.program.bank.items.push_back(
        QuestionItem{"Question " + std::to_string(n), "item" + number + " answer", "", {}});
  }
  f.program.bank.review_name = "BIRDS.QST";
  f.program.end_menu_reply = "1";
  f.program.report_label = "Class 4";
  f.keys.Line("1").Line();  // CRAM and its instructions
  // Each answer needs a second, empty line to move past the result. The lines after this loop
  // follow the path End Menu, mode, instructions, end screen, End Menu, and have to keep that
  // order.
  for (int n = 1; n <= 3; ++n) f.keys.Line("item0" + std::to_string(n)).Line();
  f.keys.Line("1");  // End Menu: repeat the file
  f.keys.Line("1").Line("BYE");  // CRAM again, BYE at its instructions
  f.keys.Line("B");  // the end screen
  f.keys.Line("BYE");  // End Menu: leave
  EXPECT_THROW(RunMainLoop(f.program, EndMenuNext::ReviewSetup), HandedOver);
  EXPECT_EQ(f.keys.KeysLeft(), 0u);

  bool shown = false;
  for (const Screen& screen : f.keys.Snapshots()) {
    // Looks for the end screen by its prompt. Each snapshot that shows it must report 0 items, and
    // the flag catches the case where none does.
    if (screen.Text(12, 20, 44) != "Input (B)ye or press <ENTER> key to continue") continue;
    EXPECT_EQ(screen.Text(10, 20, 29), "End of Recitation at 0 Items.");
    shown = true;
  }
  EXPECT_TRUE(shown);

  const std::string file = f.folder.Read("OLDREPRT.REC");
  const std::size_t heads = file.find("Report ID Label\r\n");
  // Needed before the arithmetic below: npos plus 17 would wrap around to 16 and cut the file at a
  // meaningless place. The 17 is the 15 characters of the label and its CR LF.
  ASSERT_NE(heads, std::string::npos);
  const std::string records = file.substr(heads + 17);
  // Two records, each followed by CR LF, and nothing else. The exact size is what allows the
  // second one to be cut out by its offset.
  ASSERT_EQ(records.size(), 2 * (kReportRecordLength + 2));
  const std::string first = records.substr(0, kReportRecordLength);
  const std::string later = records.substr(kReportRecordLength + 2, kReportRecordLength);
  EXPECT_EQ(first.substr(0, 48), "  3   3 BIRDS.QST    CRM   3 100 100   3   0   0");
  // COM, TOT, Review Name, MOD, TOT, %RT, %SC, Rit, Wrg, Pas: nothing
  // done or answered, the score where a review starts it.
  EXPECT_EQ(later.substr(0, 48), "  0   3 BIRDS.QST    CRM   0   0  50   0   0   0");
  // Nothing credited: the level figure of the record before.
  EXPECT_EQ(later.substr(49, 3), first.substr(49, 3));
}

// Exact matches again: "Bye", "BYE " with a trailing blank and "no" are none of the known replies,
// so they fall to the default and skip the instructions.
TEST(ProgramStart, RepliesAtSkipInstructions) {
  const std::pair<std::string, StartChoice> cases[] = {
      {"BYE", StartChoice::EndMenu},       {"bye", StartChoice::EndMenu},
      {"Bye", StartChoice::ReviewSetup},   {"BYE ", StartChoice::ReviewSetup},
      {"N", StartChoice::Instructions},    {"n", StartChoice::Instructions},
      {"", StartChoice::ReviewSetup},      {"Y", StartChoice::ReviewSetup},
      {"no", StartChoice::ReviewSetup},
  };
  for (const auto& [reply, choice] : cases) EXPECT_EQ(StartChoiceFor(reply), choice) << reply;
}

TEST(ProgramStart, TitleScreen) {
  HandOverBlock block = testing::TestBlock();
  block.mode_word = "BBSGAME";
  // One blank is not an empty line, so the title screen appears. A truly empty line would hand
  // over at once, as the next test shows.
  block.launcher_line1 = " ";
  ReviewFixture f(block);
  f.folder.WriteLines("QUESTFIL.MNU", {"Sample", "=====", "COMMON PATH:  quests\\", "-----", "BIO.QST"});
  f.keys.Line("BYE ");
  EXPECT_EQ(ShowTitleScreen(f.program), StartChoice::ReviewSetup);
  const Screen& screen = f.keys.Snapshots().at(0);
  EXPECT_EQ(screen.Text(6, 27, 7), "MAROVEL");
  EXPECT_EQ(screen.Text(8, 22, 32), "Quantity and Quality of Learning");
  EXPECT_EQ(screen.Text(9, 1, 80), testing::GlyphRun(79, '\xC4') + " ");
  EXPECT_EQ(screen.Text(15, 32, 11), "Hill School");
  EXPECT_EQ(screen.Text(16, 34, 9), "BBS  GAME");
  EXPECT_EQ(screen.Text(20, 1, 80), testing::GlyphRun(79, '\xC4') + " ");
  EXPECT_EQ(screen.Text(21, 1, 53), "                     Skip instructions, [Y] or (N)? Y");
  EXPECT_EQ(screen.CursorRow(), 21);
  EXPECT_EQ(screen.CursorColumn(), 53);
  EXPECT_EQ(screen.GetCursorShape(), CursorShape::Underline);
  // The seed is the time of day in seconds: 10:30:15.25 gives 36000 + 1800 + 15.25 = 37815.25.
  EXPECT_EQ(f.random.LastSeed(), 10 * 3600 + 30 * 60 + 15.25);
}

// Either line being empty is enough, so each is cleared in turn in a fresh block. The hand-over
// must come before any wait for a key, hence no snapshots and a single call to "kv".
TEST(ProgramStart, EmptyIdentityLineHandsOverToTheLauncher) {
  for (int which : {1, 2}) {
    HandOverBlock block = testing::TestBlock();
    (which == 1 ? block.launcher_line1 : block.launcher_line2).clear();
    ReviewFixture f(block);
    EXPECT_THROW(ShowTitleScreen(f.program), HandedOver);
    EXPECT_EQ(f.hand_over.calls, std::vector<std::string>{"kv"});
    EXPECT_EQ(f.keys.Snapshots().size(), 0u);
  }
}

}  // namespace
}  // namespace kv
