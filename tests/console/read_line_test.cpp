/*
 * Checks how the console reads one typed line: what it shows during typing, what it returns and
 * where it leaves the cursor. Keys are queued on a scripted backend before the read starts, since
 * a read that runs out of them throws. The read takes them one by one, and the backend keeps a
 * snapshot of the screen from before each key is handled, so a test can look at the middle of an
 * edit as well as its end. Table tests build a new backend and console for each case, so keys and
 * snapshots do not carry over.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "basics/cp437.h"
#include "console/console.h"
#include "console/scripted_backend.h"
#include "support/screen_rows.h"

namespace kv {
namespace {

// Brings text to the full 80 columns that RowText returns. It counts bytes and cuts longer text,
// so it suits text with one byte per cell; code page text has to be padded first and converted
// afterwards.
std::string Padded(std::string text) {
  text.resize(kScreenColumns, ' ');
  return text;
}

class ReadLineTest : public ::testing::Test {
 protected:
  // The order of these members matters: the console is built on the backend, and screen is a
  // reference into the console, so it shows the state after each call without being fetched again.
  ScriptedBackend backend;
  Console console{backend};
  Screen& screen = console.GetScreen();
};

TEST_F(ReadLineTest, EchoesTheReplyAndEndsOnTheNextRow) {
  console.MoveCursor(4, 1);
  backend.Line("PRACTICE");
  EXPECT_EQ(console.ReadLine("Mode ", ReadForm::Item), "PRACTICE");
  EXPECT_EQ(screen.RowText(4), Padded("Mode PRACTICE"));
  EXPECT_EQ(console.CursorRow(), 5);
  EXPECT_EQ(console.CursorColumn(), 1);
  // While typing, the cursor was a block at the typing column.
  const Screen& first = backend.Snapshots().front();
  EXPECT_EQ(first.CursorColumn(), 6);
  EXPECT_EQ(first.GetCursorShape(), CursorShape::Block);
  EXPECT_TRUE(first.CursorVisible());
}

TEST_F(ReadLineTest, FormDecidesWhatFollowsThePrompt) {
  struct Case {
    ReadForm form;
    std::string row;
    int typing_column;
  };
  // "Your name" has 9 characters. The question form adds "? ", which makes 11, so typing starts at
  // column 12; the other two forms add nothing and start at column 10.
  const Case cases[] = {
      {ReadForm::ItemWithQuestion, "Your name? ", 12},
      {ReadForm::Item, "Your name", 10},
      {ReadForm::Verbatim, "Your name", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    ScriptedBackend keys;
    Console reader(keys);
    // The outer blanks, the comma and the quotes must come back unchanged in each form: the form
    // decides the prompt, not how the reply is split or trimmed.
    keys.Line(" Ann, \"B\" ");
    EXPECT_EQ(reader.ReadLine("Your name", c.form), " Ann, \"B\" ");
    EXPECT_EQ(keys.Snapshots().front().CursorColumn(), c.typing_column);
    EXPECT_EQ(reader.GetScreen().RowText(1), Padded(c.row + " Ann, \"B\" "));
  }
}

TEST_F(ReadLineTest, ReplyKeepsBlanksAndLetterCase) {
  // Both replies are queued at once; each read stops at its own ENTER and leaves the rest for the
  // next.
  backend.Line("BYE ").Line("bYe");
  EXPECT_EQ(console.ReadLine("", ReadForm::Item), "BYE ");
  EXPECT_EQ(console.ReadLine("", ReadForm::Item), "bYe");
}

TEST_F(ReadLineTest, EmptyReplyLeavesTheDefaultShownUnderAnUnderline) {
  console.MoveCursor(10, 1);
  backend.Line();
  // The reply stays empty, so the caller can tell ENTER from a typed default.
  EXPECT_EQ(console.ReadLine("Percent", ReadForm::ItemWithQuestion, "70"), "");
  // Taken before ENTER is handled: the default stands in the row, but the cursor waits on its
  // first character.
  const Screen& shown = backend.Snapshots().front();
  EXPECT_EQ(shown.RowText(10), Padded("Percent? 70"));
  EXPECT_EQ(shown.CursorRow(), 10);
  EXPECT_EQ(shown.CursorColumn(), 10);  // prompt length plus 3
  EXPECT_EQ(shown.GetCursorShape(), CursorShape::Underline);
  EXPECT_EQ(console.CursorRow(), 11);
  EXPECT_EQ(console.CursorColumn(), 1);
}

TEST_F(ReadLineTest, FirstEditingKeyBlanksTheDefault) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    std::string reply;
    std::string row;
  };
  // The default is for display: cursor keys leave it on the row with the reply still empty, and
  // the first key that edits wipes it whole. End followed by "Z" therefore gives "File? Z", not
  // the default with a Z behind it.
  const Case cases[] = {
      {"typed text replaces it", {"A", "B"}, "AB", "File? AB"},
      {"backspace clears it", {keys::kBackspace}, "", "File?"},
      {"delete clears it", {keys::kDelete}, "", "File?"},
      {"cursor keys leave it", {keys::kRight, keys::kEnd, keys::kLeft}, "", "File? POOLED.FIL"},
      {"moves then typing", {keys::kEnd, "Z"}, "Z", "File? Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedBackend keys;
    Console reader(keys);
    for (const std::string& key : c.keys) keys.Key(key);
    keys.Line();
    EXPECT_EQ(reader.ReadLine("File", ReadForm::ItemWithQuestion, "POOLED.FIL"), c.reply);
    // The last snapshot is from the wait for ENTER, so it shows the row after all the editing keys
    // of the case.
    EXPECT_EQ(keys.Snapshots().back().RowText(1), Padded(c.row));
  }
}

TEST_F(ReadLineTest, LineEditingKeys) {
  const std::string ctrl_a = "\x01";
  const std::string tab = "\t";
  // The length is given because the key starts with a zero byte, which would otherwise end the
  // string. The ";" after it belongs to the key and must not turn up in the reply.
  const std::string f1 = std::string("\0;", 2);
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    std::string reply;
  };
  const Case cases[] = {
      {"insert before cursor", {"a", "b", "c", keys::kLeft, keys::kLeft, "X"}, "aXbc"},
      {"backspace at end", {"a", "b", "c", keys::kBackspace}, "ab"},
      {"backspace in the middle", {"a", "b", "c", keys::kLeft, keys::kBackspace}, "ac"},
      {"backspace at start", {"a", "b", keys::kHome, keys::kBackspace}, "ab"},
      {"delete at cursor", {"a", "b", "c", keys::kHome, keys::kDelete}, "bc"},
      {"delete at end", {"a", "b", keys::kDelete}, "ab"},
      {"home then right", {"a", "b", "c", keys::kHome, keys::kRight, "-"}, "a-bc"},
      {"left stops at start", {"a", keys::kLeft, keys::kLeft, "z"}, "za"},
      {"right stops at end", {"a", keys::kRight, keys::kRight, "z"}, "az"},
      {"end after home", {"a", "b", keys::kHome, keys::kEnd, "c"}, "abc"},
      {"escape clears", {"a", "b", keys::kEscape, "x"}, "x"},
      {"control characters ignored", {"a", ctrl_a, tab, "\n", "b"}, "ab"},
      {"unknown keys ignored", {"a", keys::kUp, keys::kDown, keys::kInsert, f1, "b"}, "ab"},
      {"code page characters kept", {"\x82", "\xC4"}, "\x82\xC4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedBackend keys;
    Console reader(keys);
    reader.MoveCursor(3, 1);
    for (const std::string& key : c.keys) keys.Key(key);
    keys.Line();
    EXPECT_EQ(reader.ReadLine("> ", ReadForm::Verbatim), c.reply);
    // The row shows the reply and nothing of the cells it gave up.
    EXPECT_EQ(reader.GetScreen().RowText(3), Cp437TextToUtf8(Padded("> " + c.reply)));
  }
}

TEST_F(ReadLineTest, EditingRedrawsFromTheEditPosition) {
  backend.Type("abcd").Key(keys::kHome).Key(keys::kDelete).Type("XY");
  backend.Line();
  console.ReadLine("", ReadForm::Verbatim);
  // Snapshot n shows the screen after n keys. The four letters, Home and Delete make six, so
  // shots[6] follows Delete; X and Y make eight, so shots[8] follows Y.
  const auto& shots = backend.Snapshots();
  // After Home, Delete: "bcd" with the cursor at column 1; after "XY": cursor at 3.
  EXPECT_EQ(shots[6].RowText(1), Padded("bcd"));
  EXPECT_EQ(shots[6].CursorColumn(), 1);
  EXPECT_EQ(shots[8].RowText(1), Padded("XYbcd"));
  EXPECT_EQ(shots[8].CursorColumn(), 3);
}

TEST_F(ReadLineTest, ReplyEchoesInTheCurrentColours) {
  console.SetColors(0, 7);
  backend.Line("ok");
  console.ReadLine("", ReadForm::Item);
  // Black on white packs to 0x70: background 7 in the high digit, foreground 0 in the low one.
  EXPECT_EQ(screen.At(1, 1), (Cell{'o', 0x70}));
  EXPECT_EQ(screen.At(1, 2), (Cell{'k', 0x70}));
}

TEST_F(ReadLineTest, CharacterPast255IsRefusedWithABeep) {
  // The 255 letters fill the reply, so "b" and "c" are each refused with a beep of their own,
  // which makes two.
  backend.Type(std::string(255, 'a')).Type("bc").Line();
  const std::string reply = console.ReadLine("", ReadForm::Verbatim);
  EXPECT_EQ(reply, std::string(255, 'a'));
  EXPECT_EQ(backend.Beeps(), 2);
  // Editing still works at the limit.
  backend.Type(std::string(255, 'a')).Key(keys::kBackspace).Type("z").Line();
  // Backspace brings the reply down to 254 characters, so "z" fits. The beep count runs on from
  // the first read and has to stay at 2.
  EXPECT_EQ(console.ReadLine("", ReadForm::Verbatim), std::string(254, 'a') + "z");
  EXPECT_EQ(backend.Beeps(), 2);
}

TEST_F(ReadLineTest, LongReplyWrapsToTheNextRow) {
  console.MoveCursor(10, 1);
  // The prompt's 4 columns and the 76 a's fill row 10 exactly, so the b's start row 11 and ENTER
  // moves on to row 12.
  backend.Line(std::string(76, 'a') + std::string(24, 'b'));
  console.ReadLine("Text", ReadForm::Verbatim);
  testing::ExpectRows(screen, 10, {"Text" + std::string(76, 'a'), Padded(std::string(24, 'b'))});
  EXPECT_EQ(console.CursorRow(), 12);
  EXPECT_EQ(console.CursorColumn(), 1);
}

TEST_F(ReadLineTest, ReplyEndingAtColumn80EndsOnTheRowBelow) {
  console.MoveCursor(10, 1);
  // The 80th character already takes the cursor to row 11, column 1. ENTER must not add another
  // row, or a blank row would follow each reply that ends at the edge.
  backend.Line(std::string(80, 'r'));
  console.ReadLine("", ReadForm::Verbatim);
  EXPECT_EQ(console.CursorRow(), 11);
  EXPECT_EQ(console.CursorColumn(), 1);
}

TEST_F(ReadLineTest, WrappingAtTheViewBottomScrollsAndTypingStartMovesUp) {
  for (int row = 1; row <= 25; ++row) {
    console.MoveCursor(row, 1);
    console.PutText("row " + std::to_string(row));
  }
  // A copy, not a reference: screen itself changes with the read, and the rows outside the view
  // are compared with this state at the end.
  const Screen before = screen;
  console.SetView(21, 23);
  console.MoveCursor(23, 1);
  // The prompt and 79 a's fill row 23, and the wrap scrolls the start of the reply up to row 22.
  // Home has to go there, not to the row where typing began, for "Z" to land right after the
  // prompt. The whole then takes 102 cells: one full row and 22 cells of the next.
  backend.Type(std::string(100, 'a')).Key(keys::kHome).Type("Z").Line();
  EXPECT_EQ(console.ReadLine(">", ReadForm::Verbatim), "Z" + std::string(100, 'a'));
  // The reply wrapped at row 23 (one scroll), Enter ended it on the bottom
  // row (a second scroll): it now stands on rows 21 and 22.
  testing::ExpectRows(screen, 21, {">Z" + std::string(78, 'a'), Padded(std::string(22, 'a')), Padded("")});
  EXPECT_EQ(console.CursorRow(), 23);
  EXPECT_EQ(console.CursorColumn(), 1);
  for (int row : {1, 20, 24, 25}) EXPECT_EQ(screen.RowText(row), before.RowText(row));
}

TEST_F(ReadLineTest, RunningOutOfKeysThrows) {
  // No ENTER is queued, so the read takes three letters and fails on the fourth wait instead of
  // hanging or returning "abc".
  backend.Type("abc");
  EXPECT_THROW(console.ReadLine("", ReadForm::Item), ScriptExhausted);
}

TEST_F(ReadLineTest, WholeNumberIsTheLeadingDecimalNumber) {
  struct Case {
    std::string typed;
    long value;
  };
  // Blanks before the number are skipped, but one after a digit ends it, so "3 4" is 3 and not 34.
  // Text without a number gives 0, and a number too large for a long stops at the nearest limit.
  const Case cases[] = {
      {"12x", 12},      {"", 0},           {"abc", 0},        {"-7", -7},
      {"+5", 5},        {" 42 ", 42},      {"3 4", 3},        {"-", 0},
      {"0050", 50},     {"99999999999999999999999", LONG_MAX},
      {"-99999999999999999999999", LONG_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.typed + "\"");
    ScriptedBackend keys;
    Console reader(keys);
    keys.Line(c.typed);
    EXPECT_EQ(reader.ReadWholeNumber("How many", ReadForm::ItemWithQuestion), c.value);
  }
}

TEST_F(ReadLineTest, WholeNumberDefault) {
  backend.Line().Line("8");
  // An empty reply gives the default itself here, unlike ReadLine, which returns the empty text
  // and leaves the choice to its caller.
  EXPECT_EQ(console.ReadWholeNumber("Items", ReadForm::ItemWithQuestion, 25), 25);
  EXPECT_EQ(backend.Snapshots().front().RowText(1), Padded("Items? 25"));
  EXPECT_EQ(console.ReadWholeNumber("Items", ReadForm::ItemWithQuestion, 25), 8);
}

}  // namespace
}  // namespace kv
