// The test file: the dialog with its defaults, the question lines, the
// answer key and the appending of whole tests.
#include "writer/select/test_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <grp.h>
#include <unistd.h>

#include <chrono>

#include "support/bounded_child.h"
#include "writer/writer_fixture.h"
#include "support/screen_rows.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The row of a screen on which `text` begins at column 1, or 0.
int RowStarting(const Screen& screen, const std::string& text) {
  for (int row = 1; row <= 24; ++row) {
    if (screen.Text(row, 1, static_cast<int>(text.size())) == text) return row;
  }
  return 0;
}

class TestFileDialogTest : public ::testing::Test, public testing::WriterFixture {};

TEST_F(TestFileDialogTest, ShowsTheDefaultsWhereTheTypingStartsAndKeepsTheReplies) {
  program.test_layout_style = TestLayoutStyle::Tabular;
  program.option_count = 3;
  Replies({"", "5", "", "abc", "5"});
  outcome = TestFileDialog(program);

  const Screen& style = AtReply(0);
  const int style_row = RowStarting(style, "    Print answers in (S)tring or (T)abular array? ");
  ASSERT_GT(style_row, 2);
  EXPECT_EQ(style.Text(style_row - 2, 1, 79), testing::GlyphRun(79, '\xC4'));
  EXPECT_EQ(style.Text(style_row, 51, 1), "T");
  EXPECT_EQ(style.CursorColumn(), 51);
  EXPECT_EQ(style.GetCursorShape(), CursorShape::Underline);

  const Screen& first = AtReply(1);
  EXPECT_EQ(RowStarting(first, "    Enter # for first test question or press <ENTER>? "), style_row + 2);
  EXPECT_GT(RowStarting(AtReply(2), "    Name for test text file or press <ENTER> if KVTEST.FIL? "), 0);

  const Screen& count = AtReply(3);
  const int count_row = RowStarting(count, "    Number of answer options (2, 3, 4, 5)?");
  ASSERT_GT(count_row, 0);
  EXPECT_EQ(count.Text(count_row, 43, 1), "3");
  EXPECT_EQ(count.CursorColumn(), 43);
  EXPECT_EQ(count.GetCursorShape(), CursorShape::Underline);

  // Not a number: two empty lines, the notice at column 15, the question again.
  const Screen& again = AtReply(4);
  const int notice_row = RowStarting(again, std::string(14, ' ') + "Please enter a number.");
  ASSERT_GT(notice_row, 0);
  EXPECT_EQ(testing::WriterFixture::RowOf(again, notice_row - 1), "");
  EXPECT_EQ(testing::WriterFixture::RowOf(again, notice_row - 2), "");
  EXPECT_EQ(again.Text(notice_row + 2, 1, 42), "    Number of answer options (2, 3, 4, 5)?");

  EXPECT_FALSE(Left());
  EXPECT_EQ(program.test_layout_style, TestLayoutStyle::Tabular);
  EXPECT_EQ(program.first_test_number, 5);
  EXPECT_EQ(program.test_file_name, "KVTEST.FIL");
  EXPECT_EQ(program.option_count, 5);
  // The file is made when the test is written, not when it is named.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "KVTEST.FIL"));
  // The dialog leaves a cleared view with the cursor on row 5.
  EXPECT_EQ(Row(1), "");
  EXPECT_EQ(GetScreen().CursorRow(), 5);
}

TEST_F(TestFileDialogTest, AsksTheStyleAgainUntilItIsKnownAndStopsOnByeOrStop) {
  for (const char* stop : {"bye", "Stop"}) {
    outcome = TaskOutcome::kGoOn;
    Replies({"X", stop});
    outcome = TestFileDialog(program);
    EXPECT_TRUE(Left()) << stop;
    EXPECT_EQ(program.test_layout_style, TestLayoutStyle::String);
  }
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "KVTEST.FIL"));
}

// A test file that is there but may not be written: the reason, and back
// to the main menu. Permissions do not stop root, so the dialog runs as an
// unprivileged user.
TEST_F(TestFileDialogTest, ATestFileThatCannotBeOpenedSaysSoAndEndsTheTask) {
  folder.WriteLines("T.TXT", {"  1. Is it?", "", " 1  A"});
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
  Replies({"s", "", "T.TXT", ""});
  const int code = testing::ExitCodeWithin(std::chrono::milliseconds(10000), [this] {
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
      return 90;
    }
    outcome = TestFileDialog(program);
    if (!Left()) return 91;
    return FirstScreenWith(8, 10, "The test file cannot be opened: T.TXT") != nullptr ? 0 : 92;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(folder.Read("T.TXT"), "  1. Is it?\r\n\r\n 1  A\r\n");
}

// A test that cannot be written (its folder is missing, the disk is full)
// is kept: another name is asked for and takes the whole test, or BYE
// gives it up. Nothing is left half written anywhere.
TEST_F(TestFileDialogTest, ATestThatCannotBeWrittenIsKeptForAnotherName) {
  struct Case {
    const char* first_name;
    std::vector<std::string> replies;
    bool written;
  };
  const std::vector<Case> cases = {
      {"nofolder/T.TXT", {"", "T2.TXT"}, true},
      {"/dev/full", {"", "T2.TXT"}, true},
      {"nofolder/T.TXT", {"", "nofolder/U.TXT", "", "T2.TXT"}, true},
      {"nofolder/T.TXT", {"", "bye"}, false},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(folder.Path() / "T2.TXT");
    program.test_file_name = c.first_name;
    program.first_test_number = 1;
    WriteTestQuestion(program, {"  1. Is it?", "A) yes", "B) no"}, "A");
    for (const std::string& reply : c.replies) Reply(reply);
    EXPECT_EQ(WriteAnswerKey(program), c.written) << c.first_name;
    EXPECT_EQ(FileText(folder.Path() / "T2.TXT"),
              c.written ? "  1. Is it?\r\n     A) yes\r\n     B) no\r\n\r\n 1  A\r\n" : "")
        << c.first_name;
    EXPECT_TRUE(program.answer_key.empty()) << c.first_name;
    EXPECT_TRUE(program.test_text.empty()) << c.first_name;
    EXPECT_NE(FirstScreenWith(8, 10, std::string("The test could not be written to ") + c.first_name),
              nullptr);
  }
}

TEST_F(TestFileDialogTest, RefusesTheDataFileAndTheSystemsFilesAndAsksTheNameAgain) {
  folder.WriteLines("DATA.FIL", {"Title", "", "", "Is it?", "", "TRUE", "", "FALSE", "", "", ""});
  const std::string data_before = folder.Read("DATA.FIL");
  program.data_file_name = "DATA.FIL";
  Replies({"", "", "data.FIL", "KVTW.MNU", "T.TXT", ""});
  outcome = TestFileDialog(program);
  EXPECT_FALSE(Left());
  EXPECT_EQ(program.test_file_name, "T.TXT");
  EXPECT_EQ(folder.Read("DATA.FIL"), data_before);
  EXPECT_FALSE(folder.Exists("KVTW.MNU"));
  EXPECT_EQ(keys.KeysLeft(), 0u);

  const std::string prompt = "    Name for test text file or press <ENTER> if KVTEST.FIL? ";
  for (const auto& [reply, notice] :
       {std::pair<std::size_t, std::string>{3, "    DATA.FIL is the data file in use,"},
        std::pair<std::size_t, std::string>{4, "    KVTW.MNU is one of the system's own files,"}}) {
    const Screen& again = AtReply(reply);
    const int row = RowStarting(again, notice);
    ASSERT_GT(row, 1) << reply;
    EXPECT_EQ(testing::WriterFixture::RowOf(again, row - 1), "");
    EXPECT_EQ(testing::WriterFixture::RowOf(again, row + 1), "    please give another name.");
    EXPECT_EQ(testing::WriterFixture::RowOf(again, row + 2), "");
    EXPECT_EQ(again.Text(row + 3, 1, static_cast<int>(prompt.size())), prompt);
  }
}

TEST_F(TestFileDialogTest, TheDefaultTestFileIsRefusedWhenItIsTheDataFile) {
  folder.WriteLines("KVTEST.FIL", {"Title", "", ""});
  const std::string data_before = folder.Read("KVTEST.FIL");
  program.data_file_name = "kvtest.fil";
  Replies({"", "", "", "T.TXT", ""});
  outcome = TestFileDialog(program);
  EXPECT_EQ(program.test_file_name, "T.TXT");
  EXPECT_EQ(folder.Read("KVTEST.FIL"), data_before);
}

TEST(TestQuestionText, PutsFurtherLinesFiveBlanksInAndEndsWithAnEmptyLine) {
  EXPECT_EQ(TestQuestionText({"  6. Is it?", "A) yes", "B) no"}),
            "  6. Is it?\r\n     A) yes\r\n     B) no\r\n\r\n");
}

TEST(AnswerKeyText, PutsEntriesAtColumnFiveAndLongNumbersOnTheirOwnLine) {
  EXPECT_EQ(AnswerKeyText(6, {"B", "six  ::  6"}), " 6  B\r\n 7  six  ::  6\r\n");
  EXPECT_EQ(AnswerKeyText(98, {"A", "B", "C"}), " 98 A\r\n 99 B\r\n 100 \r\n    C\r\n");
  // A first number of 150: every question keyed by its place, none lost.
  std::vector<std::string> entries;
  std::string expected;
  for (int i = 0; i < 60; ++i) {
    entries.push_back(std::string(1, static_cast<char>('A' + i % 5)));
    expected += " " + std::to_string(150 + i) + " \r\n    " + entries.back() + "\r\n";
  }
  EXPECT_EQ(AnswerKeyText(150, entries), expected);
}

TEST_F(TestFileDialogTest, AppendsEachWholeTestWithItsKeyAfterWhatTheFileHeld) {
  program.test_file_name = "T.TXT";
  const std::string earlier = "earlier test\r\n";
  {
    std::ofstream out(folder.Path() / "T.TXT", std::ios::binary);
    out << earlier;
  }
  program.first_test_number = 150;
  WriteTestQuestion(program, {"150 Is it?", "A) yes", "B) no"}, "A");
  WriteTestQuestion(program, {"151 Name it."}, "it");
  // Nothing reaches the file until the key is written.
  EXPECT_EQ(FileText(folder.Path() / "T.TXT"), earlier);
  ASSERT_TRUE(WriteAnswerKey(program));
  const std::string first_test =
      "150 Is it?\r\n     A) yes\r\n     B) no\r\n\r\n151 Name it.\r\n\r\n"
      " 150 \r\n    A\r\n 151 \r\n    it\r\n";
  EXPECT_EQ(FileText(folder.Path() / "T.TXT"), earlier + first_test);
  EXPECT_TRUE(program.answer_key.empty());

  program.first_test_number = 1;
  WriteTestQuestion(program, {"  1. Again?"}, "C");
  ASSERT_TRUE(WriteAnswerKey(program));
  EXPECT_EQ(FileText(folder.Path() / "T.TXT"), earlier + first_test + "  1. Again?\r\n\r\n 1  C\r\n");
}

// A test joins its file in the file's own encoding, whatever the bank's
// is, so the file never mixes two: a code page 437 test goes into a UTF-8
// file as UTF-8, and one that a code page 437 file cannot hold is asked
// about ("Y" makes the whole file UTF-8, each old character kept; "N"
// writes nothing and keeps the test for another name). A new file is code
// page 437 when the test has a form there, else UTF-8.
TEST(TestFileEncoding, ATestJoinsTheFileInTheFilesOwnEncoding) {
  const std::string old_437 = "  1. Gr\x81n?\r\n\r\n 1  A\r\n";
  const std::string old_utf8 = "  1. Grün?\r\n\r\n 1  A\r\n";
  const Lines latin = {"  2. Über?", "A) ja", "B) nein"};
  const std::string latin_437 = "  2. \x9A" "ber?\r\n     A) ja\r\n     B) nein\r\n\r\n 2  A\r\n";
  const std::string latin_utf8 = "  2. Über?\r\n     A) ja\r\n     B) nein\r\n\r\n 2  A\r\n";
  const Lines greek = {"  2. Ωμέγα?"};
  const std::string omega = "Ωμέγα";
  const std::string greek_utf8 = "  2. " + omega + "?\r\n\r\n 2  " + omega + "\r\n";
  struct Case {
    const char* name;
    TextEncoding bank;                // the encoding of the bank the test came from
    std::optional<std::string> held;  // T.TXT before; none: there is none
    bool is_greek;
    Lines replies;
    bool taken;
    std::string after;      // T.TXT after
    std::string elsewhere;  // U.TXT after
  };
  const std::vector<Case> cases = {
      {"code page 437 into code page 437, byte for byte", TextEncoding::Cp437, old_437, false, {}, true,
       old_437 + latin_437, ""},
      {"from a UTF-8 bank into code page 437", TextEncoding::Utf8, old_437, false, {}, true,
       old_437 + latin_437, ""},
      {"code page 437 into UTF-8", TextEncoding::Cp437, old_utf8, false, {}, true, old_utf8 + latin_utf8, ""},
      {"into UTF-8 with its mark", TextEncoding::Cp437, std::string("\xEF\xBB\xBF") + old_utf8, false, {}, true,
       std::string("\xEF\xBB\xBF") + old_utf8 + latin_utf8, ""},
      {"UTF-8 into code page 437, Y", TextEncoding::Utf8, old_437, true, {"x", "y"}, true,
       old_utf8 + greek_utf8, ""},
      {"Y, a last line without its end", TextEncoding::Utf8, "  1. Gr\x81n?", true, {"Y"}, true,
       "  1. Grün?\r\n" + greek_utf8, ""},
      {"UTF-8 into code page 437, N and BYE", TextEncoding::Utf8, old_437, true, {"n", "bye"}, false,
       old_437, ""},
      {"N and another name", TextEncoding::Utf8, old_437, true, {"N", "U.TXT"}, true, old_437, greek_utf8},
      {"UTF-8 into a file of ASCII only, no question", TextEncoding::Utf8, "  1. Gruen?\r\n", true, {}, true,
       "  1. Gruen?\r\n" + greek_utf8, ""},
      {"a new file of code page 437 text", TextEncoding::Utf8, std::nullopt, false, {}, true, latin_437, ""},
      {"a new file of Greek", TextEncoding::Cp437, std::nullopt, true, {}, true, greek_utf8, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::WriterFixture run;
    WriterProgram& program = run.program;
    const auto& folder = run.folder;
    if (c.held) folder.WriteBytes("T.TXT", *c.held);
    program.loaded_file.encoding = c.bank;
    program.test_file_name = "T.TXT";
    program.first_test_number = 2;
    WriteTestQuestion(program, c.is_greek ? greek : latin, c.is_greek ? omega : "A");
    for (const std::string& reply : c.replies) run.Reply(reply);

    EXPECT_EQ(WriteAnswerKey(program), c.taken);
    EXPECT_EQ(run.keys.KeysLeft(), 0u);
    EXPECT_EQ(folder.Exists("T.TXT") ? folder.Read("T.TXT") : "", c.after);
    EXPECT_EQ(folder.Exists("U.TXT") ? folder.Read("U.TXT") : "", c.elsewhere);
    EXPECT_TRUE(program.test_text.empty());
    if (c.replies.empty()) continue;
    const Screen& asked = run.AtReply(0);
    const int row = RowStarting(asked, "  These items hold letters the file's code page cannot.");
    ASSERT_GT(row, 0);
    EXPECT_EQ(run.RowOf(asked, row + 1), "  Write the whole file as UTF-8 (Y/N)?");
    if (c.taken && c.elsewhere.empty()) continue;
    // "N": the notice, and the name asked for again below it.
    const Screen& renamed = run.AtReply(1);
    const int notice = RowStarting(renamed, "  The test file is kept as it was; the test is still held.");
    ASSERT_GT(notice, 0);
    EXPECT_EQ(renamed.Text(notice + 2, 1, 58), "    Name for test text file or press <ENTER> if KVTEST.FIL");
  }
}

}  // namespace
}  // namespace kv
