// Item entry on a scripted console: a new file with its heading, a loaded
// file with find, erase and edit, adding only, Esc on a new item, the
// command prompt's replies, the 200-item limit, BYE writing nothing, and
// create mode for the selecting browse.
#include "writer/items/item_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>
#include <string>
#include <vector>

#include "basics/capitals.h"
#include "basics/file_condition.h"
#include "basics/file_layer.h"
#include "basics/text_space.h"
#include "console/backend.h"
#include "console/scripted_backend.h"
#include "support/failing_disk.h"
#include "writer/data_file_lines.h"
#include "support/screen_rows.h"
#include "writer/writer_fixture.h"

namespace kv {
namespace {

using testing::Bytes;
using testing::DataFile;
using testing::ItemLines;
using testing::kHeading;
using testing::Lines;

const std::string kRule = testing::GlyphRun(79, '\xC4');
const std::string kChoices = "(S)top, (F)ind, (E)dit, (ER)ase, or press <ENTER> to create again  ?";
std::string ItemRowOne(int n) {
  return " ------- Enter item # " + std::to_string(n) +
         " or press <ESC> to discard an unfinished item. -------";
}

// The disk, with the first whole-file replacement failing as on a full
// disk and the later ones done.
class FullOnce : public testing::FailingDisk {
 public:
  void ReplaceFile(const std::string& name, std::string_view contents) override {
    if (!failed_) {
      failed_ = true;
      throw FileError(FileCondition::DiskFull, name);
    }
    FailingDisk::ReplaceFile(name, contents);
  }

 private:
  bool failed_ = false;
};

struct EntryRun : testing::WriterFixture {
  explicit EntryRun(std::unique_ptr<FileLayer> layer = MakeDiskFileLayer())
      : WriterFixture(testing::TestBlock(), std::move(layer)) {
    program.task_code = TaskCode::CreateAndEnter;
    program.menu_text = MenuText(MenuLines());
  }

  // Keys for the editor, counted so that later replies keep their places.
  EntryRun& Key(const std::string& key) {
    keys.Key(key);
    ++keys_queued;
    return *this;
  }
  EntryRun& Type(const std::string& text) {
    keys.Type(text);
    keys_queued += text.size();
    return *this;
  }
  // Types a new item in the editor, field by field (stem, R1, R2, W1 to
  // W4), each ended with Enter; the Enter after W4 ends the item.
  EntryRun& Item(const Lines& fields) {
    for (std::size_t f = 0; f < 7; ++f) {
      if (f < fields.size()) Type(fields[f]);
      Key(keys::kEnter);
    }
    return *this;
  }
  // Enter from the stem to the end of an item of DataFile: on to R2,
  // W3 and W4 (the next empty lines), then the end.
  EntryRun& FinishEdit() {
    for (int i = 0; i < 4; ++i) Key(keys::kEnter);
    return *this;
  }
  // DATA.QST as the file prompt's reply, accepted and loaded ("L").
  EntryRun& LoadReplies() {
    Replies({"DATA.QST", "", ""});
    return *this;
  }
  // Runs the task; false when the script ran out before it ended.
  bool Run() {
    try {
      outcome = RunItemEntry(program);
    } catch (const ScriptExhausted&) {
      return false;
    }
    return true;
  }
  std::string Data() const { return folder.Read("DATA.QST"); }
  const QuestionItem& Row(int r) const { return program.item_table.ItemAt(r); }
};

// A new file: the heading dialog, two items typed in the editor, "S": the
// closing line, and the file by the writing rules.
TEST(ItemEntryTest, NewFileWithHeadingAndTwoItems) {
  EntryRun run;
  run.Replies({"NEW.QST", "Birds", "B. Writer 02-03-2026", "Chapter two", "y"});
  run.Item({"Which bird cannot fly?", "Penguin", "", "Eagle", "Swallow", "Robin"});
  run.Reply();
  run.Item({"A swan is a bird.", "TRUE", "", "FALSE"});
  const std::size_t s_reply = run.reply_starts.size();
  run.Reply("S");
  ASSERT_TRUE(run.Run());
  EXPECT_EQ(run.keys.KeysLeft(), 0u);

  const Screen& title = run.AtReply(1);
  EXPECT_EQ(title.Text(3, 15, 21), "NEW.QST is a NEW FILE");
  EXPECT_EQ(run.RowOf(title, 5), kRule);
  EXPECT_EQ(run.RowOf(title, 8), "     Title?");
  const Screen& asked = run.AtReply(4);
  testing::ExpectRows(asked, 8,
                      {"     Title?        Birds", "     Author, Date? B. Writer 02-03-2026",
                       "     Comments?     Chapter two", "", kRule,
                       "  Is the above heading correct (Y/N)?"});

  const Screen* editor = run.FirstScreenWith(1, 1, ItemRowOne(1));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Text(2, 28, 20), "Question Data Editor");
  EXPECT_EQ(run.RowOf(*editor, 4), "<Q1>");
  EXPECT_EQ(editor->Text(23, 10, 19), "<Q1>  QUESTION stem");
  EXPECT_NE(run.FirstScreenWith(1, 1, ItemRowOne(2)), nullptr);
  EXPECT_EQ(run.RowOf(run.AtReply(s_reply), 24), kChoices);

  const Screen& end = run.GetScreen();
  EXPECT_EQ(run.RowOf(end, 23), " 2 Items in data file  NEW.QST");
  EXPECT_EQ(run.folder.Read("NEW.QST"),
            Bytes({"Birds", "B. Writer 02-03-2026", "Chapter two",
                   "Which bird cannot fly? ", "", "Penguin", "", "Eagle", "Swallow", "Robin", "",
                   "A swan is a bird. ", "", "TRUE", "", "FALSE", "", "", ""}));
}

// A write that fails keeps every item: the message, then the command
// prompt again, and "S" once the disk has room writes them all.
TEST(ItemEntryTest, AFailedWriteGoesBackToThePrompt) {
  EntryRun run(std::make_unique<FullOnce>());
  run.Replies({"NEW.QST", "Birds", "Me", "", "Y"});
  run.Item({"Q?", "yes"});
  run.Reply("S");
  const std::size_t failed = run.reply_starts.size();
  run.Reply();  // Enter after the message
  const std::size_t prompt = run.reply_starts.size();
  run.Reply("S");
  ASSERT_TRUE(run.Run());
  EXPECT_EQ(run.keys.KeysLeft(), 0u);
  EXPECT_NE(run.RowOf(run.AtReply(failed), 10).find("NEW.QST could not be written"), std::string::npos);
  const Lines rows = run.AtReply(prompt).Rows();
  EXPECT_NE(std::find(rows.begin(), rows.end(), kChoices), rows.end());
  EXPECT_EQ(run.folder.Read("NEW.QST"), Bytes({"Birds", "Me", "", "Q? ", "", "yes", "", "", "", "", ""}));
}

// A heading answered "N" is asked again below the old one; the second is
// the one written.
TEST(ItemEntryTest, AHeadingNotConfirmedIsAskedAgain) {
  EntryRun run;
  run.Replies({"NEW.QST", "Wrong", "", "", "n", "Birds", "Me", "", "Y"});
  run.Item({"Q?", "yes"});
  run.Reply("S");
  ASSERT_TRUE(run.Run());
  const Screen& again = run.AtReply(5);
  EXPECT_EQ(run.RowOf(again, 13), "  Is the above heading correct (Y/N)? n");
  EXPECT_EQ(run.RowOf(again, 15), "     Title?");
  EXPECT_EQ(run.folder.Read("NEW.QST"), Bytes({"Birds", "Me", "", "Q? ", "", "yes", "", "", "", "", ""}));
}

// A loaded file: its count and its last item; "f" with no search kept
// gives the search help, and the search string finds item 5; "er" marks
// it; "S" writes seven items under the unchanged heading.
TEST(ItemEntryTest, FindEraseAndStop) {
  EntryRun run;
  run.folder.WriteBytes("DATA.QST", Bytes(DataFile(8)));
  run.LoadReplies();
  run.Replies({"f", "f question 5", "er", "S"});
  ASSERT_TRUE(run.Run());
  EXPECT_EQ(run.keys.KeysLeft(), 0u);

  const Screen& loaded = run.AtReply(3);
  EXPECT_EQ(run.RowOf(loaded, 14), "             Last item in DATA.QST    8 items total");
  const Lines rows = loaded.Rows();
  bool last_shown = false;
  for (const std::string& row : rows) last_shown = last_shown || row.starts_with("<Q1>  Question 8");
  EXPECT_TRUE(last_shown);
  EXPECT_EQ(run.RowOf(loaded, 24), kChoices);

  const Screen& help = run.AtReply(4);
  EXPECT_EQ(run.RowOf(help, 24), "Search string?");
  EXPECT_EQ(run.RowOf(help, 23), kRule);  // the search help's last rule

  const Screen& found = run.AtReply(5);
  bool found_shown = false;
  for (const std::string& row : found.Rows()) found_shown = found_shown || row == "<Q1>  Question 5";
  EXPECT_TRUE(found_shown);

  EXPECT_EQ(run.Row(5).stem, "ERASE: Question 5 ");
  bool closing = false;
  for (const std::string& row : run.GetScreen().Rows()) {
    closing = closing ||
              testing::WriterFixture::Trimmed(row) ==
                  " 8 Items in data file  DATA.QST  (including 1 set to erase)";
  }
  EXPECT_TRUE(closing);
  Lines expected = DataFile(8);
  expected.erase(expected.begin() + 3 + 32, expected.begin() + 3 + 40);
  EXPECT_EQ(run.Data(), Bytes(expected));
  EXPECT_EQ(run.program.erase_count, 0);
}

// "S" right after loading, with the last item shown, and "E" on item 8
// left with Esc: the file stays byte for byte as it was (even with line
// ends the program would not write), and item 8 is still the current one.
TEST(ItemEntryTest, NothingChangedLeavesTheFileByteForByte) {
  EntryRun run;
  const std::string old_bytes = Bytes(DataFile(8), "\n");
  run.folder.WriteBytes("DATA.QST", old_bytes);
  run.LoadReplies();
  run.Reply("E");
  run.Type("changed ").Key(keys::kEscape);
  run.Reply("S");
  ASSERT_TRUE(run.Run());
  EXPECT_EQ(run.keys.KeysLeft(), 0u);
  EXPECT_EQ(run.program.current_item, 8);
  EXPECT_EQ(run.Data(), old_bytes);
}

// "E" on item 8 with a change kept, then "S": all eight items are written,
// the eighth as changed.
TEST(ItemEntryTest, AnEditedItemIsWrittenWithTheOthers) {
  EntryRun run;
  run.folder.WriteBytes("DATA.QST", Bytes(DataFile(8)));
  run.LoadReplies();
  run.Reply("E");
  run.Key(keys::kEnd).Type(" now").FinishEdit();
  run.Reply("S");
  ASSERT_TRUE(run.Run());
  EXPECT_EQ(run.keys.KeysLeft(), 0u);
  Lines expected = DataFile(8);
  expected[3 + 56] = "Question 8 now ";
  EXPECT_EQ(run.Data(), Bytes(expected));
}

// Esc on new item #3 drops it: the next offer is "# 3" again, with an
// empty row; only what is typed then is written.
TEST(ItemEntryTest, EscapeOnANewItemOffersTheSameNumberAgain) {
  EntryRun run;
  run.Replies({"NEW.QST", "T", "A", "C", "Y"});
  run.Item({"One?", "1"});
  run.Reply();
  run.Item({"Two?", "2"});
  run.Reply();
  run.Type("Dropped stem").Key(keys::kEnter).Type("dropped").Key(keys::kEscape);
  const std::size_t after_escape = run.reply_starts.size();
  run.Reply();
  const std::size_t third_offer = run.keys_queued;
  run.Item({"Three?", "3"});
  run.Reply("S");
  ASSERT_TRUE(run.Run());

  EXPECT_EQ(run.RowOf(run.AtReply(after_escape), 24), kChoices);
  const Screen& third = run.keys.Snapshots().at(third_offer);
  EXPECT_EQ(run.RowOf(third, 1), ItemRowOne(3));
  EXPECT_EQ(run.RowOf(third, 4), "<Q1>");
  EXPECT_EQ(run.RowOf(third, 5), "<R1>");
  const std::string written = run.folder.Read("NEW.QST");
  EXPECT_NE(written.find("Three? \r\n\r\n3\r\n"), std::string::npos);
  EXPECT_EQ(written.find("ropped"), std::string::npos);
}

// An item finished without a stem is removed at once and its number
// offered again, empty.
TEST(ItemEntryTest, AnItemWithoutAStemIsRemoved) {
  EntryRun run;
  run.Replies({"NEW.QST", "T", "A", "C", "Y"});
  run.Item({"", "an answer"});
  const std::size_t prompt = run.reply_starts.size();
  run.Reply();
  const std::size_t offer = run.keys_queued;
  run.Key(keys::kEscape);
  run.Reply("BYE");
  ASSERT_TRUE(run.Run());
  const Screen& again = run.keys.Snapshots().at(offer);
  EXPECT_EQ(run.RowOf(again, 1), ItemRowOne(1));
  EXPECT_EQ(run.RowOf(again, 5), "<R1>");
  EXPECT_EQ(run.RowOf(run.AtReply(prompt), 22), "Removing Item Number 1 for lack of question stem.");
  EXPECT_EQ(run.keys.Beeps(), 2);
  EXPECT_EQ(run.program.current_item, 0);
  EXPECT_EQ(run.Row(1).right1, "");
}

// (A)dding only: "A" over the default "L", one item, "S": the item is
// appended without a heading; "C" starts the numbering at 1 again.
TEST(ItemEntryTest, AddingOnlyAppendsAndContinues) {
  EntryRun run;
  const std::string old_bytes = Bytes(DataFile(2));
  run.folder.WriteBytes("DATA.QST", old_bytes);
  run.Replies({"DATA.QST", "", "A"});
  run.Item({"New one?", "yes", "", "no"});
  run.Reply("S");
  const std::size_t menu_reply = run.reply_starts.size();
  run.Reply("C");
  run.Key(keys::kEscape);
  run.Reply("BYE");
  ASSERT_TRUE(run.Run());
  EXPECT_EQ(run.keys.KeysLeft(), 0u);

  const Screen& choice = run.AtReply(2);
  EXPECT_EQ(choice.Text(choice.CursorRow(), 46, 1), "L");
  const Screen& added = run.AtReply(menu_reply);
  EXPECT_EQ(added.Text(10, 2, 38), " 1   Items added to data file DATA.QST");
  EXPECT_EQ(run.RowOf(added, 12), "  (M)enu or (C)ontinue adding to DATA.QST  ?");
  EXPECT_NE(run.FirstScreenWith(1, 1, ItemRowOne(1)), nullptr);
  EXPECT_EQ(run.Data(), old_bytes + Bytes({"New one? ", "", "yes", "", "no", "", "", ""}));
  EXPECT_TRUE(run.Left());
}

// The replies of the command prompt, each from a file of two items: what
// the row after the last reply shows, the erase count and item 2's stem.
TEST(ItemEntryTest, TheCommandPrompt) {
  struct Case {
    const char* what;
    std::vector<std::string> replies;
    std::string after;  // the row below the last reply
    int erase_count;
    std::string stem2;
  };
  const Case cases[] = {
      {"\"er\" is taken as \"ER\"", {"er"}, "<Q1>  ERASE: Question 2", 1, "ERASE: Question 2 "},
      {"each erase puts the mark in front again", {"ER", "ERASE"},
       "<Q1>  ERASE: ERASE: Question 2", 2, "ERASE: ERASE: Question 2 "},
      {"\"X\" is ignored", {"X"}, "", 0, "Question 2 "},
      {"\"R\" is a reply of create mode only", {"R"}, "", 0, "Question 2 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EntryRun run;
    run.folder.WriteBytes("DATA.QST", Bytes(DataFile(2)));
    run.LoadReplies();
    for (const std::string& reply : c.replies) run.Reply(reply);
    const std::size_t next = run.reply_starts.size();
    run.Reply("BYE");
    if (c.erase_count > 0) run.Reply("Y");  // leave without saving the marks
    ASSERT_TRUE(run.Run());
    EXPECT_EQ(run.keys.KeysLeft(), 0u);
    EXPECT_EQ(run.program.erase_count, c.erase_count);
    EXPECT_EQ(run.Row(2).stem, c.stem2);
    const Screen& again = run.AtReply(next);
    EXPECT_EQ(run.RowOf(again, 24), kChoices);
    const Lines rows = again.Rows();
    const auto replied = std::find(rows.begin(), rows.end(), kChoices + " " + c.replies.back());
    ASSERT_NE(replied, rows.end());
    EXPECT_EQ(testing::WriterFixture::Trimmed(*(replied + 1)), c.after);
    EXPECT_EQ(run.Data(), Bytes(DataFile(2)));
  }
}

// "ER" before any item is there marks nothing; "S" then writes nothing.
TEST(ItemEntryTest, EraseWithNoItemDoesNothing) {
  EntryRun run;
  const std::string heading_only = Bytes(kHeading);
  run.folder.WriteBytes("DATA.QST", heading_only);
  run.LoadReplies();
  run.Replies({"ER", "S"});
  ASSERT_TRUE(run.Run());
  EXPECT_EQ(run.program.erase_count, 0);
  for (const QuestionItem& item : run.program.item_table) EXPECT_EQ(item.stem, "");
  EXPECT_EQ(run.RowOf(run.AtReply(4), 24), kChoices);
  EXPECT_EQ(run.Data(), heading_only);
}

// BYE anywhere in the task writes nothing: after typing, editing and
// erasing, at the command prompt and at "Search string? ", once the author
// agrees to leave the two changed items (the last, erased and edited, and
// the new one) unsaved.
TEST(ItemEntryTest, ByeWritesNothing) {
  for (const char* bye : {"BYE", "bye"}) {
    for (const bool at_search : {false, true}) {
      SCOPED_TRACE(std::string(bye) + (at_search ? " at the search string" : " at the prompt"));
      EntryRun run;
      const std::string old_bytes = Bytes(DataFile(3));
      run.folder.WriteBytes("DATA.QST", old_bytes);
      run.LoadReplies();
      run.Reply("ER");
      run.Reply("E");
      run.Key(keys::kEnd).Type("x").FinishEdit();
      run.Reply();
      run.Item({"New?", "yes"});
      if (at_search) run.Reply("F");
      run.Reply(bye);
      const std::size_t asked = run.reply_starts.size();
      run.Reply("y");
      ASSERT_TRUE(run.Run());
      EXPECT_EQ(run.keys.KeysLeft(), 0u);
      const Screen& leave = run.AtReply(asked);
      EXPECT_EQ(run.RowOf(leave, leave.CursorRow()),
                " 2 items not saved.  Leave without saving (Y/N)?");
      EXPECT_TRUE(run.Left());
      EXPECT_EQ(run.Data(), old_bytes);
    }
  }
  EntryRun heading;
  heading.Replies({"NEW.QST", "Title", "bye"});
  ASSERT_TRUE(heading.Run());
  EXPECT_TRUE(heading.Left());
  EXPECT_FALSE(heading.folder.Exists("NEW.QST"));
}

// BYE with typed items not saved asks first: "N" keeps the task going
// (and "S" then saves them), "Y" leaves with nothing written. In adding
// only every item typed is unsaved.
TEST(ItemEntryTest, ByeWithItemsNotSavedAsksFirst) {
  struct Case {
    const char* what;
    bool adding_only;
    std::string answer;  // to the question
    std::string bytes_after_extra;  // what the file gains
  };
  const std::string new_item = Bytes({"New? ", "", "yes", "", "", "", "", ""});
  const Case cases[] = {
      {"N, then S saves the item", false, "N", new_item},
      {"Y leaves without it", false, "Y", ""},
      {"adding only, N, then S appends the item", true, "n", new_item},
      {"adding only, Y leaves without it", true, "y", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EntryRun run;
    const std::string old_bytes = Bytes(DataFile(2));
    run.folder.WriteBytes("DATA.QST", old_bytes);
    run.Replies({"DATA.QST", "", c.adding_only ? "A" : "L"});
    if (!c.adding_only) run.Reply();  // the last item is shown: Enter for a new one
    run.Item({"New?", "yes"});
    run.Reply("BYE");
    const std::size_t asked = run.reply_starts.size();
    run.Reply(c.answer);
    const bool stays = Capitals(c.answer) == "N";
    if (stays) run.Reply("S");
    if (stays && c.adding_only) run.Reply("M");  // after "Items added to data file"
    ASSERT_TRUE(run.Run());
    EXPECT_EQ(run.keys.KeysLeft(), 0u);
    const Screen& question = run.AtReply(asked);
    EXPECT_EQ(run.RowOf(question, question.CursorRow()),
              " 1 items not saved.  Leave without saving (Y/N)?");
    if (stays) {
      EXPECT_EQ(run.RowOf(run.AtReply(asked + 1), 24), kChoices);
    }
    EXPECT_EQ(run.Left(), !stays);
    EXPECT_EQ(run.Data(), old_bytes + c.bytes_after_extra);
  }
}

// A new file given a heading but no item is not written, and the closing
// screen says so.
TEST(ItemEntryTest, NewFileWithoutItemsIsNotWritten) {
  EntryRun run;
  run.Replies({"NEW.QST", "Birds", "B. Writer", "", "Y"});
  run.Key(keys::kEscape);
  run.Reply("S");
  ASSERT_TRUE(run.Run());
  EXPECT_EQ(run.keys.KeysLeft(), 0u);
  EXPECT_FALSE(run.folder.Exists("NEW.QST"));
  ASSERT_FALSE(run.keys.PauseSnapshots().empty());
  const Screen& closing = run.keys.PauseSnapshots().back();
  const int row = closing.CursorRow();
  EXPECT_EQ(run.RowOf(closing, row - 3), " 0 Items in data file  NEW.QST");
  EXPECT_EQ(run.RowOf(closing, row - 1), "  A new file without items is not written.");
}

// The notices that the next screen would draw over at once stay in sight
// for a pause: the closing line after "S", the loading screen before the
// last item is shown, and the notice of a file cut to 200 items.
TEST(ItemEntryTest, NoticesStayInSightBeforeTheyAreDrawnOver) {
  struct Case {
    const char* what;
    int items;
    std::vector<std::string> replies;  // after loading
    std::string notice;
  };
  const Case cases[] = {
      {"the closing line", 3, {"ER", "S"},
       " 3 Items in data file  DATA.QST  (including 1 set to erase)"},
      {"the loading screen", 3, {"BYE"}, "               3 Items to select from."},
      {"the file cut to 200 items", 201, {"BYE"},
       "               The first 200 questions have been input."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EntryRun run;
    run.folder.WriteBytes("DATA.QST", Bytes(DataFile(c.items)));
    run.LoadReplies();
    for (const std::string& reply : c.replies) run.Reply(reply);
    if (c.items > 200) run.Reply("Y");  // rewriting it would lose item 201: keep it
    ASSERT_TRUE(run.Run());
    bool shown = false;
    for (std::size_t i = 0; i < run.keys.PauseSnapshots().size(); ++i) {
      const Screen& paused = run.keys.PauseSnapshots()[i];
      for (int row = 1; row <= kScreenRows; ++row) {
        if (run.RowOf(paused, row) == c.notice && run.keys.Pauses()[i] >= 2) shown = true;
      }
    }
    EXPECT_TRUE(shown) << c.notice;
  }
}

// Asking for item 201 gives the limit message and no editor; the author
// can still stop.
TEST(ItemEntryTest, TwoHundredItemsAtMost) {
  EntryRun run;
  run.folder.WriteBytes("DATA.QST", Bytes(DataFile(200)));
  run.LoadReplies();
  const std::size_t asked = run.reply_starts.size();
  run.Reply();
  run.Reply("BYE");
  ASSERT_TRUE(run.Run());
  EXPECT_EQ(run.keys.KeysLeft(), 0u);
  const Screen& limit = run.AtReply(asked + 1);
  EXPECT_EQ(run.RowOf(limit, 2), "Each file is limited to 200 questions.");
  EXPECT_EQ(run.RowOf(limit, 5), kChoices);
  EXPECT_EQ(run.FirstScreenWith(2, 28, "Question Data Editor"), nullptr);
  EXPECT_EQ(run.program.current_item, 200);
}

// Below 1000 characters of text space the prompt is preceded by the
// warning, and entry goes on after Enter.
TEST(ItemEntryTest, LowWorkSpaceWarning) {
  EntryRun run;
  run.program.text_space = TextSpace(1010);
  run.Replies({"NEW.QST", "T", "A", "C", "Y"});
  run.Item({"Why is the sky blue?", "Light scattering"});
  const std::size_t warned = run.reply_starts.size();
  run.Reply();
  run.Replies({"BYE", "Y"});
  ASSERT_TRUE(run.Run());
  const Screen& warning = run.AtReply(warned);
  EXPECT_EQ(run.RowOf(warning, 23), "Work Space is getting low, 972 spaces left.");
  EXPECT_EQ(run.RowOf(warning, 24), "         Press <ENTER> key to continue?");
  EXPECT_EQ(run.RowOf(run.AtReply(warned + 1), 24), kChoices);
}

// A search ended by another command is not taken up by a plain "F"; "E"
// during a find edits the found item and keeps the current one.
TEST(ItemEntryTest, FindThenEditTheFoundItem) {
  EntryRun run;
  run.folder.WriteBytes("DATA.QST", Bytes(DataFile(4)));
  run.LoadReplies();
  run.Reply("F QUESTION 2");
  run.Reply("E");
  run.Key(keys::kEnd).Type("!").FinishEdit();
  run.Reply("X");
  const std::size_t plain = run.reply_starts.size();
  run.Reply("F");
  run.Reply("S");
  ASSERT_TRUE(run.Run());
  EXPECT_EQ(run.program.current_item, 4);
  EXPECT_EQ(run.RowOf(run.AtReply(plain + 1), 22), kChoices + " F");
  Lines expected = DataFile(4);
  expected[3 + 8] = "Question 2! ";
  EXPECT_EQ(run.Data(), Bytes(expected));
}

// Create mode: the next row after item_total, straight into the editor;
// only "R" and the empty reply are taken; "R" returns with the item made
// put at the end of the presentation order and the browse's place kept.
TEST(ItemEntryTest, CreateModeForTheSelectingBrowse) {
  EntryRun run;
  run.program.task_code = TaskCode::SelectAndPool;
  for (int r = 1; r <= 3; ++r) {
    run.program.item_table.ItemAt(r).stem = "Old " + std::to_string(r);
    run.program.item_order.Put(r, 4 - r);
  }
  run.program.item_count = 3;
  run.program.item_total = 3;
  run.program.current_item = 2;
  run.program.last_item = 2;
  run.Item({"Made?", "yes"});
  const std::size_t prompt = run.reply_starts.size();
  run.Replies({"S", "R"});
  int made = -1;
  try {
    const ItemsCreated created = CreateItems(run.program);
    made = created.made;
    run.outcome = created.outcome;
  } catch (const ScriptExhausted&) {
  }
  EXPECT_EQ(made, 1);
  EXPECT_NE(run.FirstScreenWith(1, 1, ItemRowOne(4)), nullptr);
  EXPECT_EQ(run.RowOf(run.AtReply(prompt), 24),
            "(R)eturn to Select or Format, or press <ENTER> to create  ?");
  EXPECT_EQ(run.RowOf(run.AtReply(prompt + 1), 24),
            "(R)eturn to Select or Format, or press <ENTER> to create  ?");
  EXPECT_EQ(run.program.item_total, 4);
  EXPECT_EQ(run.program.item_count, 4);
  EXPECT_EQ(run.program.item_order.NumberAt(4), 4);
  EXPECT_EQ(run.program.current_item, 2);
  EXPECT_EQ(run.program.last_item, 2);
  EXPECT_EQ(run.Row(4).stem, "Made? ");
  EXPECT_FALSE(run.Left());
}

}  // namespace
}  // namespace kv
