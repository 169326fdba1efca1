// The Current Item Editor over a formatted test question: the number set
// aside at its own length, the lines of the string and the tabular style
// and how they are rebuilt, the screen, and the keys that edit them.
#include "writer/items/formatted_item_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/backend.h"
#include "writer/writer_fixture.h"
#include "support/screen_rows.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;
using testing::ExpectRows;

const std::string kRule = testing::GlyphRun(79, '\xC4');

// The editor lines of each case and the formatted lines they give back.
// The number is set aside at its own length, so the stem keeps its first
// letter behind "100 " as behind "  6. ".
TEST(FormattedEditorLines, SetTheNumberAsideAndRebuildTheQuestion) {
  struct Case {
    const char* what;
    int number;
    TestLayoutStyle style;
    Lines formatted;
    Lines editor;
    std::vector<int> field_starts;  // fields 1.. in use
    Lines rebuilt;                  // empty: the formatted lines again
  };
  const std::string a60(60, 'a');
  const std::string b20(20, 'b');
  const Case cases[] = {
      {"below ten", 6, TestLayoutStyle::String, {"  6. What is it?  A) yes  B) no"},
       {"What is it?  A) yes  B) no "}, {1}, {}},
      {"from a hundred", 100, TestLayoutStyle::String, {"100 What is it?  A) yes  B) no"},
       {"What is it?  A) yes  B) no "}, {1}, {}},
      // The string style runs on and is cut 70 wide in the editor, then cut
      // as a test question again; no line ends with an option letter.
      {"string cut again", 7, TestLayoutStyle::String, {"  7. " + a60 + " ", "bbbb  A) yes  B) no"},
       {a60 + " bbbb  ", "A) yes  B) no "}, {1},
       {"  7. " + a60 + " bbbb  ", "A) yes  B) no"}},
      {"tabular", 12, TestLayoutStyle::Tabular, {" 12. Which planet?", "A) Jupiter", "B) Mars"},
       {"Which planet? ", "A) Jupiter ", "B) Mars "}, {1, 2, 3}, {}},
      // An option's continuation stays in its field and is indented again.
      {"tabular continued", 2, TestLayoutStyle::Tabular,
       {"  2. Pick one.", "A) " + a60 + " ", "   " + b20, "B) no"},
       {"Pick one. ", "A) " + a60 + " ", "   " + b20 + " ", "B) no "}, {1, 2, 4}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ItemLines lines;
    const std::string number = TestNumberText(c.number);
    LayFormattedLines(lines, c.formatted, number.size(), c.style);
    EXPECT_EQ(lines.lines, c.editor);
    ASSERT_EQ(lines.field_count, static_cast<int>(c.field_starts.size()));
    for (std::size_t f = 0; f < c.field_starts.size(); ++f) {
      EXPECT_EQ(lines.field_start[f + 1], c.field_starts[f]) << "field " << f + 1;
    }
    EXPECT_TRUE(lines.formatted);
    EXPECT_EQ(RebuildFormattedLines(lines, number), c.rebuilt.empty() ? c.formatted : c.rebuilt);
  }
}

struct FormattedEditorTest : ::testing::Test, testing::WriterFixture {
  void Keys(std::initializer_list<std::string> list) {
    for (const std::string& key : list) keys.Key(key);
  }
  // The editor over `lines` until it returns (true) or the keys run out.
  bool Edit(Lines& lines, int number, TestLayoutStyle style) {
    try {
      FormattedItemEditor(program, lines, number, style);
    } catch (const ScriptExhausted&) {
      return false;
    }
    return true;
  }
};

// The screen of question 100 in the string style, then a letter typed in
// front of the stem and Enter twice (the finish prompt, then the end).
TEST_F(FormattedEditorTest, TheScreenAndAnEditOfTheStringStyle) {
  program.console.MoveCursor(20, 1);
  program.console.PutText("left by the browse");
  Lines lines = {"100 What is it?  A) yes  B) no"};
  keys.Type("X");
  Keys({keys::kEnter, keys::kEnter});
  ASSERT_TRUE(Edit(lines, 100, TestLayoutStyle::String));

  const Screen& shown = keys.Snapshots().front();
  ExpectRows(shown, 1,
             {"", std::string(25, ' ') + "Current Item Editor", kRule, "", "     What is it?  A) yes  B) no", "",
              kRule, ""});
  EXPECT_EQ(RowOf(shown, 20), "");
  EXPECT_EQ(RowOf(shown, 23), "");  // the string style has no field label
  EXPECT_EQ(shown.Text(24, 7, 62), kActiveKeysText);
  EXPECT_EQ(shown.CursorRow(), 5);
  EXPECT_EQ(shown.CursorColumn(), 6);
  EXPECT_EQ(shown.GetCursorShape(), CursorShape::Block);

  EXPECT_EQ(lines, (Lines{"100 XWhat is it?  A) yes  B) no"}));
  EXPECT_FALSE(program.editor.formatted);
  EXPECT_EQ(program.editor.text_offset, kItemTextOffset);
  EXPECT_EQ(program.editor.field_count, kItemFields);
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

// The tabular style labels the stem and each option; an option edited is
// rebuilt on its own line, and Esc gives the lines back as they were.
TEST_F(FormattedEditorTest, TheTabularStyleEditsAnOptionAndEscKeepsTheLines) {
  const Lines question = {" 12. Which planet?", "A) Jupiter", "B) Mars"};
  Lines edited = question;
  Keys({keys::kDown, keys::kEnd, "!", keys::kEnter});
  ASSERT_TRUE(Edit(edited, 12, TestLayoutStyle::Tabular));
  const Screen& first = keys.Snapshots().front();
  EXPECT_EQ(first.Text(23, 10, 13), "Question stem");
  EXPECT_EQ(AttributeBackground(first.At(23, 10).attr), 7);
  EXPECT_EQ(keys.Snapshots().at(1).Text(23, 10, 19), "First answer option");
  ExpectRows(first, 5, {"     Which planet?", "     A) Jupiter", "     B) Mars", "", kRule});
  EXPECT_EQ(edited, (Lines{" 12. Which planet?", "A) Jupiter!", "B) Mars"}));

  Lines kept = question;
  Keys({keys::kDown, "x", keys::kEscape});
  ASSERT_TRUE(Edit(kept, 12, TestLayoutStyle::Tabular));
  EXPECT_EQ(kept, question);
  EXPECT_EQ(program.editor.text_offset, kItemTextOffset);
  EXPECT_EQ(keys.KeysLeft(), 0u);
}

}  // namespace
}  // namespace kv
