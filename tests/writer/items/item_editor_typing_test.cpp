// Typing text of any script into the Question Data Editor on a scripted
// console, each character one key as the terminal delivers it: Greek typed
// into W1 is saved with the item, Japanese stands at its columns with the
// caret after it, and the editing keys take whole characters.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "basics/unicode_text.h"
#include "console/backend.h"
#include "console/scripted_backend.h"
#include "writer/data_file_lines.h"
#include "writer/items/item_editor.h"
#include "writer/items/item_entry.h"
#include "writer/writer_fixture.h"

namespace kv {
namespace {

using testing::Bytes;
using testing::Lines;

// Queues each character of `text` as one key; returns the number of keys.
std::size_t TypeCharacters(ScriptedBackend& keys, std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) {
    const std::size_t next = NextCharStart(text, at);
    keys.Key(std::string(text.substr(at, next - at)));
    at = next;
  }
  return count;
}

// A UTF-8 bank of one Greek item.
const Lines kGreekBank = {"Greek places", "A. Author 01-02-2026", "",
                          "Ποια είναι η πρωτεύουσα της Ελλάδας;", "", "Αθήνα", "",
                          "Σπάρτη", "Κόρινθος", "", ""};

TEST(ItemEditorTyping, GreekTypedIntoW1IsSavedWithTheItem) {
  testing::WriterFixture run;
  run.program.task_code = TaskCode::CreateAndEnter;
  run.program.menu_text = MenuText(run.MenuLines());
  run.folder.WriteBytes("DATA.QST", Bytes(kGreekBank));
  run.Replies({"DATA.QST", "", "", "E"});
  // W1 is the fourth line; Enter then passes W2 to the empty W3 and W4,
  // and ends on W4.
  for (const std::string& key : {keys::kDown, keys::kDown, keys::kDown, keys::kEnd}) run.keys.Key(key);
  run.keys_queued += 4 + TypeCharacters(run.keys, " (Λακωνία)");
  for (int i = 0; i < 3; ++i) run.keys.Key(keys::kEnter);
  run.keys_queued += 3;
  run.Reply("S");
  try {
    RunItemEntry(run.program);
  } catch (const ScriptExhausted&) {
    ADD_FAILURE() << "the task did not end";
  }
  EXPECT_EQ(run.keys.KeysLeft(), 0u);
  Lines expected = kGreekBank;
  expected[7] = "Σπάρτη (Λακωνία)";
  EXPECT_EQ(run.folder.Read("DATA.QST"), Bytes(expected));
}

struct ItemEditorTypingScreen : ::testing::Test {
  testing::WriterFixture fx;

  // A new item 1, the editor run until the keys run out.
  void EditNewItem() {
    fx.program.item_table.ItemAt(1) = {};
    fx.program.current_item = 1;
    DisplayItem(fx.program);
    try {
      RunEditor(fx.program, EditedItem::New);
    } catch (const ScriptExhausted&) {
    }
  }
  int CursorColumn() const { return fx.GetScreen().CursorColumn(); }
};

TEST_F(ItemEditorTypingScreen, JapaneseStandsAtItsColumnsWithTheCaretAfterIt) {
  TypeCharacters(fx.keys, "日本語");
  EditNewItem();
  EXPECT_EQ(fx.Row(4), "<Q1>  日本語");
  EXPECT_EQ(fx.GetScreen().At(4, 7).ch, U'日');
  EXPECT_EQ(fx.GetScreen().At(4, 9).ch, U'本');
  EXPECT_EQ(CursorColumn(), 6 + 7);  // three characters of two columns before it
}

// Left, Backspace and Delete over Greek and Japanese: whole characters go,
// and the caret stands at the column of its character.
TEST_F(ItemEditorTypingScreen, TheEditingKeysTakeWholeCharacters) {
  TypeCharacters(fx.keys, "Ωμέγα日本");
  for (const std::string& key : {keys::kLeft, keys::kBackspace}) fx.keys.Key(key);
  EditNewItem();
  EXPECT_EQ(fx.Row(4), "<Q1>  Ωμέγα本");
  EXPECT_EQ(CursorColumn(), 6 + 6);

  // Delete at the start, then an accent typed after its letter: the two
  // make one character.
  for (const std::string& key : {keys::kHome, keys::kDelete, std::string("ε"), std::string("\u0301")}) {
    fx.keys.Key(key);
  }
  try {
    RunEditor(fx.program, EditedItem::New);
  } catch (const ScriptExhausted&) {
  }
  EXPECT_EQ(fx.program.editor.Line(1), "\u03AD" "μέγα本 ");
  EXPECT_EQ(fx.Row(4), "<Q1>  \u03AD" "μέγα本");
  EXPECT_EQ(CursorColumn(), 6 + 2);
}

}  // namespace
}  // namespace kv
