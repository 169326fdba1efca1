/*
 * Drives DosScreen with scripted keys in a temporary folder and checks the rows it draws, the
 * outcome it returns and the command lines it passes on. One program serves a whole test, so a
 * second Run starts from the screen and log the first one left. Run queues the replies, notes at
 * which key wait each begins and calls the screen; Seen and Last then pick the matching snapshot.
 * Commands reach a recorder that runs nothing and writes to the backend's log, so the order of
 * lending, running and resuming can be compared.
 */
#include "writer/files/dos_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/scripted_backend.h"
#include "support/temp_folder.h"
#include "support/test_block.h"
#include "writer/files/command_runner.h"
#include "writer/state/menu_text.h"
#include "writer/state/writer_program.h"
#include "support/screen_rows.h"

namespace kv {
namespace {

using Rows = std::vector<std::string>;

// The shipped KVTW.MNU as the program reads it.
MenuText ShippedMenu() {
  std::ifstream in(std::filesystem::path(KV_DATA_DIR) / "KVTW.MNU", std::ios::binary);
  EXPECT_TRUE(in) << "data/KVTW.MNU is missing";
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> lines;
  // A last line without CR LF is still taken, and a CR LF at the very end adds no empty line after
  // it.
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return MenuText(std::move(lines));
}

// Keys from the script; lending the terminal and running a command go to
// one log, so their order shows.
class LendingBackend : public ScriptedBackend {
 public:
  void Suspend() override { log.push_back("suspend"); }
  void Resume(const Screen&) override { log.push_back("resume"); }
  std::vector<std::string> log;
};

// Holds the log by reference, so the backend that owns the log must outlive the runner.
class RecordingRunner : public CommandRunner {
 public:
  explicit RecordingRunner(std::vector<std::string>& log) : log_(log) {}
  int Run(const std::string& line) override {
    lines.push_back(line);
    log_.push_back("run " + line);
    return 0;
  }
  std::vector<std::string> lines;

 private:
  std::vector<std::string>& log_;
};

struct DosScreenTest : ::testing::Test {
  DosScreenTest()
      : console(keys),
        files(MakeDiskFileLayer()),
        clock(TimeOfDay{2026, 12, 20, 10, 30, 15.25}),
        program(console, *files, clock, random, hand_over, testing::TestBlock()),
        runner(keys.log) {
    program.menu_text = menu;
    program.command_runner = &runner;
    program.task_code = TaskCode::Directory;
  }

  // What the last run decided: whether it left the task.
  TaskOutcome outcome = TaskOutcome::kGoOn;
  bool Left() const { return outcome == TaskOutcome::kLeave; }

  // Runs the screen on the replies; fails when the script is left over.
  void Run(const Rows& replies) {
    reply_waits_.clear();
    // Snapshots are counted over the whole test, so the first reply's index is the snapshots taken
    // so far plus the keys still queued. Each reply then uses one wait per character and one for
    // ENTER: in a fresh fixture {"dos", "echo hi > x", "", ""} begins at waits 0, 4, 16 and 17.
    std::size_t wait = keys.Snapshots().size() + keys.KeysLeft();
    for (const std::string& reply : replies) {
      keys.Line(reply);
      reply_waits_.push_back(wait);
      wait += reply.size() + 1;  // a wait for every key
    }
    outcome = DosScreen(program);
    EXPECT_EQ(keys.KeysLeft(), 0u) << "replies left unread";
  }
  void WriteFile(const std::string& name, std::size_t bytes) const {
    std::ofstream(folder.Path() / name, std::ios::binary) << std::string(bytes, 'x');
  }

  // The rows of a screen, trailing blanks dropped.
  static std::string RowOf(const Screen& screen, int row) {
    std::string text = screen.RowText(row);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  // The screen as it stood when reply `reply` of the last Run was asked.
  const Screen& Seen(std::size_t reply) const { return keys.Snapshots().at(reply_waits_.at(reply)); }
  const Screen& Last() const { return keys.Snapshots().back(); }
  static Rows RowsOf(const Screen& screen, int first, int last) {
    Rows rows;
    for (int row = first; row <= last; ++row) rows.push_back(RowOf(screen, row));
    return rows;
  }
  // The screen at the last wait: the listing's lines end on row 22, above
  // an empty row and the closing prompt.
  Rows ListingAbovePrompt(std::size_t count) const {
    EXPECT_EQ(RowOf(Last(), 24), "Press <ENTER> key to continue?");
    EXPECT_EQ(RowOf(Last(), 23), "");
    return RowsOf(Last(), 22 - static_cast<int>(count) + 1, 22);
  }
  // The names of a plain listing of `count` entries (its count line left out).
  Rows ListedNames(std::size_t count) const {
    Rows names;
    // One row more than the names is read, for the count line; it starts with blanks, so it is cut
    // to an empty string before pop_back drops it.
    for (const std::string& row : ListingAbovePrompt(count + 1)) names.push_back(row.substr(0, row.find(' ')));
    names.pop_back();
    return names;
  }

  // Members are built in this order and destroyed in reverse. The program takes the console, files
  // and clock declared above it, and the runner takes the log inside keys, so neither may move up.
  testing::TempFolder folder{testing::TempFolder::Current::Enter};
  MenuText menu = ShippedMenu();
  LendingBackend keys;
  Console console;
  std::unique_ptr<FileLayer> files;
  FixedClock clock;
  ScriptedRandom random;
  RecordingHandOver hand_over;
  WriterProgram program;
  RecordingRunner runner;
  std::vector<std::size_t> reply_waits_;
};

const std::string kRule = testing::GlyphRun(79, '\xC4');

// A text at a column, as a row with its trailing blanks dropped shows it.
std::string At(int column, std::string_view text) {
  if (text.empty()) return {};
  return std::string(static_cast<std::size_t>(column - 1), ' ') + std::string(text);
}

TEST_F(DosScreenTest, DirectoryTaskShowsTheTitleScreenAndTheCommandHelpAboveTheReply) {
  Run({""});
  Rows expected = {""};
  expected.push_back(At(28, menu.Line(99)));
  expected.push_back(At(28, menu.Line(100)));
  expected.push_back(kRule);
  for (int line = 100; line <= 107; ++line) expected.push_back(At(10, menu.Line(line)));
  expected.push_back(kRule);
  expected.push_back(At(10, menu.Line(107)));
  for (int line = 192; line <= 197; ++line) expected.push_back(At(19, menu.Line(line)));
  expected.push_back(kRule);
  expected.push_back("                  ?");
  expected.push_back("");
  EXPECT_EQ(RowsOf(Seen(0), 1, 23), expected);
  EXPECT_EQ(Seen(0).CursorRow(), 22);
  EXPECT_EQ(Seen(0).CursorColumn(), 21);
  EXPECT_FALSE(Left());
}

TEST_F(DosScreenTest, OtherTasksGetTheCommandHelpAtTheCursorBelowWhatIsShown) {
  for (const TaskCode task :
       {TaskCode::TestFile, TaskCode::SelectAndPool, TaskCode::CreateAndEnter, TaskCode::Printing}) {
    // Each pass starts from a cleared view, as the pass before left its help on the screen. The
    // cursor set on row 8 decides where the help goes: six lines on rows 8 to 13, the rule on 14,
    // the reply on 15.
    console.SetView(1, 24);
    console.ClearView();
    console.MoveCursor(3, 19);
    console.PutLine("HIST.FIL was not found.");
    console.MoveCursor(8, 1);
    program.task_code = task;
    Run({""});
    EXPECT_EQ(RowOf(Seen(0), 3), At(19, "HIST.FIL was not found."));
    Rows expected;
    for (int line = 192; line <= 197; ++line) expected.push_back(At(19, menu.Line(line)));
    expected.push_back(kRule);
    expected.push_back("                  ?");
    EXPECT_EQ(RowsOf(Seen(0), 8, 15), expected);
    for (int row = 1; row <= 24; ++row) {
      EXPECT_EQ(RowOf(Seen(0), row).find(menu.Line(99)), std::string::npos) << "title on row " << row;
    }
  }
}

TEST_F(DosScreenTest, EmptyReplyBlanksTheReplyRowAndReturns) {
  Run({""});
  EXPECT_EQ(RowOf(console.GetScreen(), 22), "");
  EXPECT_EQ(console.CursorRow(), 22);
  EXPECT_EQ(console.CursorColumn(), 1);
  EXPECT_FALSE(Left());
  EXPECT_TRUE(runner.lines.empty());
}

TEST_F(DosScreenTest, ByeAndStopInEitherCaseSetTheStopFlagAndNothingElse) {
  for (const char* reply : {"BYE", "bye", "STOP", "stop"}) {
    outcome = TaskOutcome::kGoOn;
    Run({reply});
    EXPECT_TRUE(Left()) << reply;
    EXPECT_EQ(RowOf(console.GetScreen(), 22), std::string("                  ? ") + reply) << reply;
  }
  // Other mixtures of case are names to list.
  WriteFile("BYE.FIL", 1);
  outcome = TaskOutcome::kGoOn;
  // Three characters, so the pattern used is "Bye*", which finds BYE.FIL. The second reply answers
  // the prompt under the listing.
  Run({"Bye", ""});
  EXPECT_FALSE(Left());
  EXPECT_EQ(ListingAbovePrompt(2)[0].substr(0, 7), "BYE.FIL");
  EXPECT_TRUE(runner.lines.empty());
}

TEST_F(DosScreenTest, DosOrThreeRunsExactlyTheTypedLineWithTheTerminalLent) {
  for (const char* reply : {"dos", "DOS", "Dos", "3"}) {
    runner.lines.clear();
    keys.log.clear();
    // Four replies: the choice, the command line, ENTER at the continue prompt, and an empty reply
    // that leaves the screen drawn again. Unlike BYE, the word dos is taken in mixed case too.
    Run({reply, "echo hi > x", "", ""});
    EXPECT_EQ(runner.lines, Rows{"echo hi > x"}) << reply;
    EXPECT_EQ(keys.log, (Rows{"suspend", "run echo hi > x", "resume"})) << reply;
    // The command line is asked for on the blanked reply row; after the
    // command, an empty row and the continue prompt at column 20.
    EXPECT_EQ(RowOf(Seen(1), 22), "??");
    EXPECT_EQ(RowsOf(Seen(2), 22, 24),
              (Rows{"?? echo hi > x", "", At(20, "Press <ENTER> key to continue?")}));
    // The prompt is 30 characters long from column 20, so it ends in column 49 and the cursor
    // waits after one blank.
    EXPECT_EQ(Seen(2).CursorColumn(), 51);
    // Then the whole screen again from its top.
    EXPECT_EQ(RowOf(Seen(3), 2), At(28, menu.Line(99)));
    EXPECT_EQ(RowOf(Seen(3), 22), "                  ?");
  }
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "x")) << "the recorder runs nothing";
}

TEST_F(DosScreenTest, CommandsFollowOneAnotherAndAnEmptyCommandLineReturns) {
  // A command takes three replies: the choice, the line and ENTER. The last "dos" meets an empty
  // line, which leaves at once, with nothing run and no continue prompt to answer.
  Run({"dos", "first", "", "3", "second", "", "dos", ""});
  EXPECT_EQ(runner.lines, (Rows{"first", "second"}));
  EXPECT_FALSE(Left());
  EXPECT_EQ(RowOf(console.GetScreen(), 22), "??");
}

// Signs a shell would act on are matched as plain characters of a file name: "$(id)*" lists
// $(id).FIL, and a pattern that matches nothing still gives a count line with 0. Nothing clears
// the log between runs, so the check at the end covers all the cases.
TEST_F(DosScreenTest, APatternIsListedAndNeverRunWhateverSignsItHolds) {
  WriteFile("KV1.FIL", 4);
  WriteFile("NOTES.TXT", 5);
  WriteFile("A;B.FIL", 6);
  WriteFile("$(id).FIL", 7);
  struct Case {
    const char* pattern;
    std::vector<const char*> listed;
  };
  const Case cases[] = {
      {"*;*", {"A;B.FIL"}},
      {"$(id)*", {"$(id).FIL"}},
      {"*.FIL; touch pwned", {}},
      {"$(touch pwned)", {}},
      {"`touch pwned`*", {}},
      {"*.TXT && touch pwned", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    Run({c.pattern, ""});
    const Rows rows = ListingAbovePrompt(c.listed.size() + 1);
    for (std::size_t i = 0; i < c.listed.size(); ++i) {
      EXPECT_EQ(rows[i].substr(0, std::string(c.listed[i]).size()), c.listed[i]);
    }
    EXPECT_EQ(rows.back().substr(0, 17), "        " + std::to_string(c.listed.size()) + " file(s)");
  }
  EXPECT_TRUE(runner.lines.empty());
  EXPECT_TRUE(keys.log.empty()) << "the terminal was lent";
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "pwned"));
}

TEST_F(DosScreenTest, PatternsOfFewerThanFourCharactersTakeAStarLongerOnesAreUsedAsTyped) {
  for (const char* name : {"A.FIL", "B.FOO", "C.F", "D.FILE", "E.FI"}) WriteFile(name, 1);
  struct Case {
    const char* pattern;
    Rows listed;
  };
  // Below four characters a star goes on the end: "*.F" also takes D.FILE, and "c" finds C.F. At
  // four, "*.FI" stays as typed and takes neither A.FIL nor D.FILE.
  const Case cases[] = {
      {"*.F", {"A.FIL", "B.FOO", "C.F", "D.FILE", "E.FI"}},  // as "*.F*"
      {"*.FI", {"E.FI"}},
      {"*.FIL", {"A.FIL"}},
      {"c", {"C.F"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    Run({c.pattern, ""});
    EXPECT_EQ(ListedNames(c.listed.size()), c.listed);
  }
}

TEST_F(DosScreenTest, OneListsEveryFileWithSizesAndTwoListsThemWide) {
  WriteFile("b.txt", 3);
  WriteFile("A.FIL", 10);
  WriteFile("README", 2);
  // This file is left out of the listing and the totals, and SUB is listed but not counted: 10 + 3
  // + 2 gives 15 bytes in 3 files. Names sort without regard to case, so b.txt comes before
  // README.
  WriteFile(".hidden", 1);
  std::filesystem::create_directory(folder.Path() / "SUB");
  Run({"1", ""});
  EXPECT_EQ(ListingAbovePrompt(5), (Rows{
                                       "A.FIL                                               10",
                                       "b.txt                                                3",
                                       "README                                               2",
                                       "SUB                                              <DIR>",
                                       "        3 file(s)             15 bytes",
                                   }));
  Run({"2", ""});
  EXPECT_EQ(ListingAbovePrompt(2), (Rows{
                                       "A.FIL           b.txt           README          [SUB]",
                                       "        3 file(s)             15 bytes",
                                   }));
  EXPECT_TRUE(runner.lines.empty());
}

TEST_F(DosScreenTest, ALongListingWaitsBeforeAnyLineScrollsAwayUnseen) {
  // The zero in F01 to F09 makes name order the same as number order. Thirty names and the count
  // line are 31 lines; 22 fit on rows 2 to 23 above the pause, which leaves 9 for the second page,
  // on rows 14 to 22.
  for (int i = 1; i <= 30; ++i) WriteFile((i < 10 ? "F0" : "F") + std::to_string(i) + ".FIL", 1);
  Run({"1", "", ""});
  const auto name = [](int i) { return (i < 10 ? "F0" : "F") + std::to_string(i) + ".FIL"; };
  // The first page: the names from row 2 down, the pause on the last row.
  for (int i = 1; i <= 22; ++i) EXPECT_EQ(RowOf(Seen(1), i + 1).substr(0, 7), name(i)) << i;
  EXPECT_EQ(RowOf(Seen(1), 24), "Press <ENTER> key to continue?");
  EXPECT_EQ(Seen(1).CursorRow(), 24);
  // The second page starts where the pause was.
  const Rows rest = ListingAbovePrompt(9);
  for (int i = 23; i <= 30; ++i) EXPECT_EQ(rest[static_cast<std::size_t>(i - 23)].substr(0, 7), name(i)) << i;
  EXPECT_EQ(rest.back(), "       30 file(s)             30 bytes");
  EXPECT_EQ(RowOf(Last(), 13).substr(0, 7), name(22)) << "the page before stays in view";
}

TEST_F(DosScreenTest, APatternMayNameAFolderByTheFileLayersRules) {
  std::filesystem::create_directories(folder.Path() / "Sub" / "Deep");
  WriteFile("Sub/Q1.FIL", 8);
  WriteFile("Sub/notes.txt", 9);
  WriteFile("TOP.FIL", 1);
  struct Case {
    const char* pattern;
    Rows listed;
  };
  // A path that ends in a folder's full name lists what the folder holds: "SUB\DEEP" gives nothing
  // because Deep is empty. "*.*" also takes names without a dot, such as Deep. Either slash and
  // either case reach the folder.
  const Case cases[] = {
      {"SUB\\*.fil", {"Q1.FIL"}},
      {"sub/*.*", {"Deep", "notes.txt", "Q1.FIL"}},
      {"SUB\\", {"Deep", "notes.txt", "Q1.FIL"}},
      {"Sub\\deep\\*.*", {}},
      {"sub", {"Sub"}},  // three characters: "sub*" here
      {"SUB\\DEEP", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    Run({c.pattern, ""});
    EXPECT_EQ(ListedNames(c.listed.size()), c.listed);
  }
  Run({"NONE\\*.FIL", ""});
  EXPECT_EQ(ListingAbovePrompt(1), Rows{"Path not found"});
}

}  // namespace
}  // namespace kv
