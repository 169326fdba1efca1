// The Question Data Editor on a scripted console: its screen, the keys of
// the editor, the word wrap on the screen, Esc on a new and on an existing
// item, and the counts of EditCurrentItem.
#include "writer/items/item_editor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/backend.h"
#include "writer/state/item_lines.h"
#include "writer/writer_fixture.h"
#include "support/screen_rows.h"

namespace kv {
namespace {

using testing::ExpectRows;

const std::string kRule = testing::GlyphRun(79, '\xC4');
const std::string kFinishPrompt = "Press <ENTER> key to end editing or any other to continue.        ";

QuestionItem MakeRow(const std::vector<std::string>& fields) {
  QuestionItem item;
  for (std::size_t f = 1; f <= fields.size(); ++f) ItemField(item, static_cast<int>(f)) = fields[f - 1];
  return item;
}

std::string Letters(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

// Puts `fields` into item `item` as CurrentItem.
void SetItem(testing::WriterFixture& fx, int item, const std::vector<std::string>& fields) {
  fx.program.item_table.ItemAt(item) = MakeRow(fields);
  fx.program.current_item = item;
}

// DisplayItem, then the editor until it returns (its exit) or the keys run
// out (none: it was still editing).
std::optional<EditorExit> Edit(testing::WriterFixture& fx, EditedItem item = EditedItem::New) {
  DisplayItem(fx.program);
  try {
    return RunEditor(fx.program, item);
  } catch (const ScriptExhausted&) {
    return std::nullopt;
  }
}

struct EditorTest : ::testing::Test {
  testing::WriterFixture fx;

  void SetItem(int item, const std::vector<std::string>& fields) { kv::SetItem(fx, item, fields); }
  std::optional<EditorExit> Edit(EditedItem item = EditedItem::New) { return kv::Edit(fx, item); }
  const QuestionItem& Row(int item) const { return fx.program.item_table.ItemAt(item); }
  const ItemLines& Lines() const { return fx.program.editor; }
  bool Reversed(int row, int column) const {
    return AttributeBackground(fx.GetScreen().At(row, column).attr) == 7;
  }
  void Keys(std::initializer_list<std::string> keys) {
    for (const std::string& key : keys) fx.keys.Key(key);
  }
};

TEST_F(EditorTest, TheScreenOfANewItem) {
  fx.console.MoveCursor(1, 1);
  fx.console.PutText(" ------- Enter item # 1 or press <ESC> to discard an unfinished item. -------");
  SetItem(1, {});
  DisplayItem(fx.program);
  ExpectRows(fx.GetScreen(), 1,
             {" ------- Enter item # 1 or press <ESC> to discard an unfinished item. -------",
              "                           Question Data Editor", kRule, "<Q1>", "<R1>", "<R2>", "<W1>",
              "<W2>", "<W3>", "<W4>", kRule});
  EXPECT_EQ(fx.At(23, 1, 9), testing::GlyphRun(9, '\xC4'));
  EXPECT_EQ(fx.At(23, 10, 19), "<Q1>  QUESTION stem");
  EXPECT_TRUE(Reversed(23, 10));
  EXPECT_TRUE(Reversed(23, 28));
  EXPECT_FALSE(Reversed(23, 29));
  EXPECT_EQ(fx.At(24, 7, 62), kActiveKeysText);
  EXPECT_EQ(fx.GetScreen().CursorRow(), 4);
  EXPECT_EQ(fx.GetScreen().CursorColumn(), 7);
  EXPECT_EQ(fx.GetScreen().GetCursorShape(), CursorShape::Block);
  // Each field of the row now holds its text with one blank.
  EXPECT_EQ(Row(1).stem, " ");
  EXPECT_EQ(Row(1).right1, " ");
}

TEST_F(EditorTest, AStoredItemIsShownWrappedAtSeventy) {
  const std::string stem = Letters(60) + " " + Letters(20) + "   ";
  SetItem(3, {stem, "yes", "", "no"});
  DisplayItem(fx.program);
  ExpectRows(fx.GetScreen(), 4,
             {"<Q1>  " + Letters(60) + " ", "      " + Letters(20), "<R1>  yes", "<R2>", "<W1>  no"});
  EXPECT_EQ(Row(3).stem, Letters(60) + " " + Letters(20) + " ");
}

// The rules of the editor's keys, one script each.
TEST(ItemEditor, TheKeyTable) {
  struct Case {
    const char* name;
    std::vector<std::string> fields;
    std::vector<std::string> keys;
    std::optional<EditorExit> exit;  // none: still editing
    int line, position;              // the caret afterwards
    bool overwrite;
    std::string stem;                // row CurrentItem's stem afterwards ("-": not checked)
  };
  const std::string E = keys::kEnter;
  const Case cases[] = {
      {"Enter on a filled line skips to the next empty one",
       {"Q?", "yes", "also"}, {E}, std::nullopt, 4, 1, false, "-"},
      {"Enter after typing the stem goes to the empty R1 line",
       {}, {"W", "h", "y", "?", E}, std::nullopt, 2, 1, false, "-"},
      {"Insert at a line's end does nothing", {"ab"}, {keys::kEnd, keys::kInsert}, std::nullopt, 1, 3, false, "-"},
      {"Insert in the middle switches to overwrite",
       {"abc"}, {keys::kRight, keys::kInsert, "X"}, std::nullopt, 1, 3, true, "-"},
      {"Insert again switches overwrite off",
       {"abc"}, {keys::kInsert, keys::kInsert, "X"}, std::nullopt, 1, 2, false, "-"},
      {"Backspace at column 1 deletes the character before, on the line above",
       {"abc", "xy"}, {keys::kDown, keys::kBackspace, E, E, E, E, E, E}, EditorExit::Finished, 7, 1, false,
       "ab "},
      {"Delete at a line's end takes the first character of the next line",
       {"abc", "xy"}, {keys::kEnd, keys::kDelete}, std::nullopt, 2, 1, false, "-"},
      {"Enter at the very end of the last line ends at once",
       {"Q?"}, {keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown, E},
       EditorExit::Finished, 7, 1, false, "Q?"},
      {"Escape leaves at once", {"Q?"}, {"x", keys::kEscape}, EditorExit::Discarded, 1, 2, false, ""},
  };
  for (const Case& c : cases) {
    testing::WriterFixture fx;
    SetItem(fx, 2, c.fields);
    for (const std::string& key : c.keys) fx.keys.Key(key);
    const std::optional<EditorExit> exit = Edit(fx);
    const ItemLines& lines = fx.program.editor;
    EXPECT_EQ(exit, c.exit) << c.name;
    EXPECT_EQ(lines.line, c.line) << c.name;
    EXPECT_EQ(lines.position, c.position) << c.name;
    EXPECT_EQ(lines.overwrite, c.overwrite) << c.name;
    if (c.stem != "-") {
      EXPECT_EQ(fx.program.item_table.ItemAt(2).stem, c.stem) << c.name;
    }
    if (!exit) {
      const CursorShape shape = c.overwrite ? CursorShape::Underline : CursorShape::Block;
      EXPECT_EQ(fx.GetScreen().GetCursorShape(), shape) << c.name;
      EXPECT_EQ(fx.GetScreen().CursorRow(), 3 + c.line) << c.name;
      EXPECT_EQ(fx.GetScreen().CursorColumn(), 6 + c.position) << c.name;
    }
  }
}

TEST_F(EditorTest, EnterElsewhereOnTheLastLineAsksToFinish) {
  SetItem(1, {"Q?", "a", "", "w1", "w2", "w3", "last"});
  Keys({keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kEnter});
  EXPECT_EQ(Edit(), std::nullopt);
  EXPECT_EQ(fx.At(23, 10, 30), "Item reformatted and finished?");
  EXPECT_TRUE(Reversed(23, 10));
  EXPECT_EQ(fx.At(24, 7, static_cast<int>(kFinishPrompt.size())), kFinishPrompt);
  // The caret at the end of the last line.
  EXPECT_EQ(fx.GetScreen().CursorRow(), 10);
  EXPECT_EQ(fx.GetScreen().CursorColumn(), 6 + 5);
}

TEST_F(EditorTest, AfterTheFinishPromptEnterEndsAndAnotherKeyGoesOn) {
  SetItem(1, {"Q?", "a", "", "w1", "w2", "w3", "last"});
  Keys({keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kEnter,
        keys::kLeft});
  EXPECT_EQ(Edit(), std::nullopt);
  EXPECT_EQ(fx.At(23, 10, 46), "<W4>  FOURTH WRONG answer or press <ENTER> key");
  EXPECT_EQ(fx.At(24, 1, 72), "      " + std::string(kActiveKeysText) + "    ");
  EXPECT_EQ(Lines().position, 4);

  fx.keys.Key(keys::kEnter);  // asks again, from the caret on "last"
  fx.keys.Key(keys::kEnter);  // and ends
  EXPECT_EQ(RunEditor(fx.program, EditedItem::Existing), EditorExit::Finished);
  EXPECT_EQ(Row(1).stem, "Q?");  // left alone: as stored
  EXPECT_EQ(Row(1).wrong[3], "last");
}

TEST_F(EditorTest, TypingIntoNineteenFullLinesBeepsThreeTimesAndDropsTheKey) {
  SetItem(1, {"Q?"});
  DisplayItem(fx.program);
  // A stem of 13 lines of 50 characters, as typing makes them: 19 lines.
  ItemLines& lines = fx.program.editor;
  ClearItemLines(lines);
  std::vector<std::string> stem_lines(13, Letters(24) + " " + Letters(24) + " ");
  AddFieldLines(lines, 1, stem_lines);
  for (int f = 2; f <= kItemFields; ++f) AddFieldLines(lines, f, {"ok "});
  ASSERT_EQ(lines.LineCount(), 19);
  Keys({keys::kRight, "z", keys::kLeft});
  try {
    RunEditor(fx.program, EditedItem::Existing);
  } catch (const ScriptExhausted&) {
  }
  EXPECT_EQ(fx.keys.Beeps(), 3);
  EXPECT_EQ(lines.Line(1), Letters(24) + " " + Letters(24) + " ");
  EXPECT_EQ(lines.LineCount(), 19);
  // The keys row says why, until the next key.
  const Screen& refused = fx.keys.Snapshots().at(2);
  EXPECT_EQ(testing::TrimmedRow(refused, 24),
            "      The item is full (19 lines): delete some text to type more.");
  EXPECT_EQ(fx.Row(24), "      " + std::string(kActiveKeysText));
}

TEST_F(EditorTest, AWordOfSixtyLettersIsTooLong) {
  SetItem(1, {});
  fx.keys.Type(Letters(60));
  EXPECT_EQ(Edit(), std::nullopt);  // the keys ran out: no hang
  // From the 50th letter on the line and its blank are longer than 50, and
  // each letter finds no blank to cut at.
  EXPECT_EQ(fx.keys.Beeps(), 3 * 11);
  ASSERT_EQ(fx.keys.Pauses().size(), 11u);
  EXPECT_EQ(fx.keys.Pauses().front(), 3);
  const Screen& notice = fx.keys.PauseSnapshots().front();
  EXPECT_EQ(notice.Text(4, 7 + 50, 12), "<<TOO LONG>>");
  // The typed letters stay in the line, which is drawn again after the pause.
  EXPECT_EQ(Lines().Line(1), Letters(60) + " ");
  EXPECT_EQ(fx.Row(4), "<Q1>  " + Letters(60));
  EXPECT_EQ(fx.Row(5), "<R1>");
}

TEST_F(EditorTest, AStemPastFiftyWrapsItsLastWordAndTheTagsMoveDown) {
  SetItem(1, {});
  const std::string stem = "Which of these rivers flows through the city of Paris";  // 53
  fx.keys.Type(stem);
  fx.keys.Key(keys::kEnter);
  EXPECT_EQ(Edit(), std::nullopt);
  ExpectRows(fx.GetScreen(), 4,
             {"<Q1>  Which of these rivers flows through the city of", "      Paris", "<R1>", "<R2>", "<W1>",
              "<W2>", "<W3>", "<W4>", kRule});
  // Enter went to the empty R1 line.
  EXPECT_EQ(fx.GetScreen().CursorRow(), 6);
  EXPECT_EQ(fx.GetScreen().CursorColumn(), 7);
  EXPECT_EQ(fx.At(23, 10, 24), "<R1>  FIRST RIGHT answer");
}

TEST_F(EditorTest, EscapeOnANewItemDropsItAndEmptiesTheRow) {
  // A short line before the stem's last: Enter writes the lines back and
  // draws the item again; Esc then still leaves an empty row.
  SetItem(3, {});
  fx.keys.Type("Which of these rivers flows through the city of Paris");
  Keys({keys::kUp, keys::kHome});
  for (int i = 0; i < 25; ++i) fx.keys.Key(keys::kDelete);
  Keys({keys::kEnter, keys::kEscape});
  EXPECT_EQ(Edit(EditedItem::New), EditorExit::Discarded);
  EXPECT_EQ(fx.keys.Beeps(), 1);  // the re-wrap's beep
  EXPECT_TRUE(Lines().discarded);
  EXPECT_EQ(fx.program.current_item, 2);
  EXPECT_EQ(Row(3), QuestionItem{});
}

TEST_F(EditorTest, EscapeOnAnExistingItemPutsItBackAndKeepsCurrentItem) {
  SetItem(8, {"Who wrote Hamlet?  ", "Shakespeare", "", "Marlowe"});
  const QuestionItem stored = Row(8);
  fx.keys.Type("Not ");
  Keys({keys::kDown, keys::kEnter, keys::kEscape});
  EXPECT_EQ(Edit(EditedItem::Existing), EditorExit::Discarded);
  EXPECT_EQ(fx.program.current_item, 8);
  EXPECT_EQ(Row(8), stored);
}

TEST_F(EditorTest, AnItemOfMoreThanNineteenLinesIsShownWholeAndEditable) {
  std::vector<std::string> fields;
  for (int f = 0; f < kItemFields; ++f) {
    std::string text;
    while (text.size() < 200) text += Letters(9) + " ";
    fields.push_back(text + "f" + std::to_string(f + 1));
  }
  SetItem(4, fields);
  DisplayItem(fx.program);
  ASSERT_EQ(Lines().LineCount(), 21);
  EXPECT_EQ(fx.Row(22), "<W4>  " + Letters(9) + " " + Letters(9) + " " + Letters(9) + " " + Letters(9) + " " +
                            Letters(9) + " " + Letters(9) + " " + Letters(9));
  EXPECT_EQ(fx.At(23, 10, 4), "<Q1>");  // the caret's field
  // Down to the last line: the lines scroll up. Typing there is taken, though
  // its wrap adds a line: an item longer than the screen has no line limit.
  for (int i = 0; i < 20; ++i) fx.keys.Key(keys::kDown);
  Keys({keys::kEnd, keys::kLeft});
  fx.keys.Type("Y");
  Keys({keys::kInsert});
  fx.keys.Type("X");
  Keys({keys::kEnd, keys::kEnter});
  EXPECT_EQ(RunEditor(fx.program, EditedItem::Existing), EditorExit::Finished);
  EXPECT_EQ(fx.keys.Beeps(), 0);
  ASSERT_EQ(Lines().LineCount(), 22);
  std::string last = fields[6];
  last.back() = 'Y';
  last += "X";
  EXPECT_EQ(fx.Row(4), "<R1>  " + fields[1].substr(0, 69));  // the lines scrolled up by three
  EXPECT_TRUE(fx.Row(22).ends_with(" fYX")) << fx.Row(22);
  EXPECT_EQ(fx.At(23, 10, 4), "<W4>");
  for (int f = 1; f < kItemFields; ++f) {
    EXPECT_EQ(ItemField(Row(4), f), fields[static_cast<std::size_t>(f - 1)]);
  }
  EXPECT_EQ(Row(4).wrong[3], last + "  ");
}

TEST(ItemEditor, EditCurrentItemCountsChangesAndErasures) {
  struct Case {
    const char* name;
    std::string stem;
    std::vector<std::string> keys;
    int changes, erasures;
  };
  const Case cases[] = {
      {"marking the stem", "Q?", {"E", "R", "A", "S", "E", ":", " ", keys::kEscape}, 0, 0},
      {"marked and ended", "Q?", {"E", "R", "A", "S", "E", ":", " ", keys::kEnter, keys::kEnter}, 1, 1},
      {"unmarked and ended", "ERASE: Q?", {keys::kDelete, keys::kEnter, keys::kEnter}, 1, -1},
      {"left as it was", "Q?", {keys::kEnter, keys::kEnter}, 1, 0},
  };
  for (const Case& c : cases) {
    testing::WriterFixture run;
    run.program.item_table.ItemAt(5) = MakeRow({c.stem, "a", "b", "c", "d", "e", "f"});
    run.program.current_item = 5;
    for (const std::string& key : c.keys) run.keys.Key(key);
    // Enter passes the filled lines to W4 and asks to finish; Enter ends.
    try {
      EditCurrentItem(run.program);
    } catch (const ScriptExhausted&) {
      ADD_FAILURE() << c.name << ": still editing";
    }
    EXPECT_EQ(run.program.change_count, c.changes) << c.name;
    EXPECT_EQ(run.program.erase_count, c.erasures) << c.name;
    EXPECT_EQ(run.program.current_item, 5) << c.name;
  }
}

TEST_F(EditorTest, TheCompactDisplayShowsEightLinesAndChangesNothing) {
  SetItem(2, {Letters(60) + " " + Letters(60) + " " + Letters(60) + " end", "yes", "", "w1", "w2", "w3", "w4"});
  const QuestionItem stored = Row(2);
  fx.console.MoveCursor(3, 1);
  DisplayItem(fx.program, ItemDisplay::Compact);
  ExpectRows(fx.GetScreen(), 3,
             {"<Q1>  " + Letters(60), "      " + Letters(60), "      " + Letters(60) + " end", "<R1>  yes", "<R2>",
              "<W1>  w1", "<W2>  w2", "<W3>  w3", ""});
  EXPECT_EQ(Row(2), stored);
}

// A tabular test question laid out by its caller: the lines stand from row
// 5, five columns in, the labels are the option labels, an option's
// continuation is indented by three, and the item's row is never touched.
TEST_F(EditorTest, AFormattedQuestionIsEditedInItsOwnLayout) {
  SetItem(6, {"Q?", "a", "b"});
  const QuestionItem stored = Row(6);
  ItemLines& lines = fx.program.editor;
  ClearItemLines(lines);
  lines.formatted = true;
  lines.style = TestLayoutStyle::Tabular;
  lines.field_count = 3;
  lines.text_top = kFormattedTextTop;
  lines.text_offset = kFormattedTextOffset;
  lines.width = kDisplayWrapWidth;
  fx.console.MoveCursor(5, 1);
  LayoutField(fx.program, 1, "What is it? ", 6);
  LayoutField(fx.program, 2, "A) " + Letters(60) + " end ", 6);
  LayoutField(fx.program, 3, "B) no ", 6);
  lines.field_lines = {0, 1, 1, 1, 0, 0, 0, 0};
  lines.line = 2;
  ShowFieldLabel(fx.program);
  EXPECT_EQ(fx.At(23, 10, 19), "First answer option");
  EXPECT_TRUE(Reversed(23, 10));

  Keys({keys::kEnd});
  fx.keys.Type("xyz");
  Keys({keys::kEscape});
  EXPECT_EQ(RunEditor(fx.program, EditedItem::Existing), EditorExit::Discarded);
  ExpectRows(fx.GetScreen(), 5, {"     What is it?", "     A) " + Letters(60), "        endxyz", "     B) no"});
  EXPECT_EQ(lines.field_start[3], 4);
  EXPECT_EQ(fx.program.current_item, 6);
  EXPECT_EQ(Row(6), stored);
}

}  // namespace
}  // namespace kv
