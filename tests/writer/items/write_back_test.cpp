// Writing the data file back: the question of the other tasks, rewriting
// and appending, a file left byte for byte as it was when nothing changed,
// a file loaded cut short, and writes that fail with every item kept.
#include "writer/items/write_back.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "basics/file_condition.h"
#include "basics/file_layer.h"
#include "basics/text_trim.h"
#include "support/failing_disk.h"
#include "writer/data_file_lines.h"
#include "writer/files/data_file_dialog.h"
#include "writer/writer_fixture.h"

namespace kv {
namespace {

using testing::Bytes;
using testing::DataFile;
using testing::ItemLines;
using testing::kHeading;
using testing::Lines;
using testing::WriterFixture;

struct WriteBackRun : WriterFixture {
  explicit WriteBackRun(std::unique_ptr<FileLayer> layer = MakeDiskFileLayer())
      : WriterFixture(testing::TestBlock(), std::move(layer)) {}

  // Loads DATA.QST through the data file dialog, as the selecting tasks do.
  void Load(const std::string& bytes) {
    folder.WriteBytes("DATA.QST", bytes);
    Replies({"DATA.QST", ""});
    outcome = LoadDataFile(program);
    ASSERT_FALSE(Left());
    replies_before = reply_starts.size();
    console.ClearView();
  }
  // Every field as showing the item leaves it: without trailing blanks,
  // then one blank.
  void ShowAll() {
    for (int r = 1; r <= program.item_total; ++r) {
      QuestionItem& item = program.item_table.ItemAt(r);
      for (int f = 1; f <= kItemFields; ++f) {
        std::string& field = ItemField(item, f);
        field = WithOneTrailingBlank(field);
      }
    }
  }
  QuestionItem& Item(int r) { return program.item_table.ItemAt(r); }
  // The screen at the wait for reply `index` after the loading.
  const Screen& AtWriteReply(std::size_t index) const { return AtReply(replies_before + index); }
  std::string Data() const { return folder.Read("DATA.QST"); }

  std::size_t replies_before = 0;
};

// The other tasks ask before writing: the count of changed items, then the
// question until Y or N; "N" keeps the file byte for byte and forgets the
// changes. Without changes nothing is asked.
TEST(WriteBackTest, OtherTasksAskBeforeMakingChangesPermanent) {
  WriteBackRun run;
  const std::string old_bytes = Bytes(DataFile(3));
  run.Load(old_bytes);
  EXPECT_EQ(WriteBack(run.program, WriteBackTask::kOtherTask), WriteBackResult::kNothingToWrite);

  run.Item(2).wrong[0] = "Wrong now";
  run.program.change_count = 2;
  run.program.erase_count = 1;
  run.Replies({"x", "N"});
  EXPECT_EQ(WriteBack(run.program, WriteBackTask::kOtherTask), WriteBackResult::kDeclined);
  const Screen& asked = run.AtWriteReply(0);
  EXPECT_EQ(run.RowOf(asked, 1), " 2 Items changed in data file DATA.QST");
  EXPECT_EQ(run.RowOf(asked, 2), "");
  EXPECT_EQ(run.RowOf(asked, 3), "Make changes permanent (Y/N)?");
  const Screen& again = run.AtWriteReply(1);
  EXPECT_EQ(run.RowOf(again, 3), "Make changes permanent (Y/N)? x");
  EXPECT_EQ(run.RowOf(again, 4), "Make changes permanent (Y/N)?");
  EXPECT_EQ(run.Data(), old_bytes);
  EXPECT_EQ(run.program.change_count, 0);
  EXPECT_EQ(run.program.erase_count, 0);
  EXPECT_EQ(run.keys.KeysLeft(), 0u);
}

// "Y" rewrites the file: the heading as it was, an erased item left out, a
// changed item as it now stands.
TEST(WriteBackTest, YesRewritesWithoutErasedItems) {
  WriteBackRun run;
  run.Load(Bytes(DataFile(4)));
  run.Item(2).wrong[0] = "Wrong now  ";
  run.Item(3).stem = "ERASE: " + run.Item(3).stem;
  run.program.change_count = 2;
  run.program.erase_count = 1;
  run.Reply("y");
  EXPECT_EQ(WriteBack(run.program, WriteBackTask::kOtherTask), WriteBackResult::kWritten);

  Lines expected = DataFile(4);
  expected[3 + 8 + 4] = "Wrong now";
  expected.erase(expected.begin() + 3 + 16, expected.begin() + 3 + 24);
  EXPECT_EQ(run.Data(), Bytes(expected));
  EXPECT_EQ(run.program.change_count, 0);
  EXPECT_EQ(run.program.erase_count, 0);
  EXPECT_EQ(run.program.item_total, 4);  // the items stay as they are held
}

// Writing back a file that nothing changed leaves it byte for byte as it
// was, even when its lines are not laid out as the program writes them and
// every item has been shown (which leaves a blank after each field).
TEST(WriteBackTest, NothingChangedLeavesTheFileByteForByte) {
  WriteBackRun run;
  const std::string old_bytes =
      "Animals\nA. Author\nNotes\nQuestion 1,\n continued\nRight 1  \n\nWrong a\n\n\n\n"
      "Question 2\r\n\r\nRight 2\r\n\r\nWrong b\r\n\r\n\r\n\r\n";
  run.Load(old_bytes);
  ASSERT_EQ(run.program.item_total, 2);
  run.ShowAll();
  run.program.change_count = 1;  // an item edited and put back as it was
  EXPECT_EQ(WriteBack(run.program, WriteBackTask::kItemEntry), WriteBackResult::kWritten);
  EXPECT_EQ(run.Data(), old_bytes);
  EXPECT_EQ(run.program.change_count, 0);
}

// When one item changed, the others keep their stems as the file held
// them: the blank that showing them added is not written. The changed
// item's stem is written as it is held.
TEST(WriteBackTest, ShownItemsKeepTheirStemsWhenAnotherChanged) {
  WriteBackRun run;
  run.Load(Bytes(DataFile(3)));
  run.ShowAll();
  run.Item(2).stem = "Question 2 changed ";
  EXPECT_EQ(WriteBack(run.program, WriteBackTask::kItemEntry), WriteBackResult::kWritten);

  Lines expected = DataFile(3);
  expected[3 + 8] = "Question 2 changed ";
  EXPECT_EQ(run.Data(), Bytes(expected));
}

// A move takes items to other places: each is still written with the bytes
// the file held for it (a stem on two lines, blanks after an answer).
TEST(WriteBackTest, MovedItemsKeepTheirBytes) {
  WriteBackRun run;
  const Lines first = {"Question 1,", " continued", "Right 1  ", "", "Wrong a", "", "", ""};
  const Lines second = {"Question 2", "", "Right 2", "", "Wrong b  ", "", "", ""};
  Lines file = kHeading;
  for (const Lines* item : {&first, &second}) file.insert(file.end(), item->begin(), item->end());
  run.Load(Bytes(file));
  run.ShowAll();
  std::swap(run.Item(1), run.Item(2));
  run.program.change_count = 1;
  run.Reply("Y");
  EXPECT_EQ(WriteBack(run.program, WriteBackTask::kOtherTask), WriteBackResult::kWritten);
  Lines moved = kHeading;
  for (const Lines* item : {&second, &first}) moved.insert(moved.end(), item->begin(), item->end());
  EXPECT_EQ(run.Data(), Bytes(moved));
}

// A file read as UTF-8 is written back as UTF-8, its byte order mark
// kept: the edited answer in UTF-8, every other line byte for byte.
TEST(WriteBackTest, AUtf8FileStaysUtf8WithItsMark) {
  for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
    SCOPED_TRACE(mark.empty() ? "without the mark" : "with the mark");
    WriteBackRun run;
    const Lines file = {mark + "Wörter", "A. Autor", "Übung",                              //
                        "Wie heißt die Frau, die als Arzt arbeitet?", "", "Ärztin", "", "Arzt", "", "", "",  //
                        "Was ist ein Baum?", "", "árbol", "", "Strauch", "", "", ""};
    run.Load(Bytes(file));
    ASSERT_EQ(run.program.item_total, 2);
    run.ShowAll();
    run.Item(1).wrong[0] = "Krankenärztin";
    run.program.change_count = 1;
    EXPECT_EQ(WriteBack(run.program, WriteBackTask::kItemEntry), WriteBackResult::kWritten);
    Lines expected = file;
    expected[7] = "Krankenärztin";
    EXPECT_EQ(run.Data(), Bytes(expected));
  }
}

// A code page 437 file stays code page 437 while its text has a form
// there; an answer typed that it cannot hold makes the file UTF-8 rather
// than lose a character.
TEST(WriteBackTest, TextWithoutACodePage437FormMakesTheFileUtf8) {
  struct Case {
    const char* name;
    std::string typed;
    Lines expected;  // the file as written, in its bytes
  };
  const Lines file = {"W\x94rter", "A. Autor", "", "Baum?", "", "\xA0rbol", "", "Strauch", "", "", ""};
  const Case cases[] = {
      {"Latin accents stay code page 437", "Ärztin",
       {"W\x94rter", "A. Autor", "", "Baum?", "", "\xA0rbol", "", "\x8Erztin", "", "", ""}},
      {"Greek makes it UTF-8", "Σπάρτη",
       {"Wörter", "A. Autor", "", "Baum?", "", "árbol", "", "Σπάρτη", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBackRun run;
    run.Load(Bytes(file));
    ASSERT_EQ(run.program.item_total, 1);
    run.Item(1).wrong[0] = c.typed;
    run.program.change_count = 1;
    EXPECT_EQ(WriteBack(run.program, WriteBackTask::kItemEntry), WriteBackResult::kWritten);
    EXPECT_EQ(run.Data(), Bytes(c.expected));
  }
}

// (A)dding only appends the new items to the file as it stands: its old
// bytes, then eight lines per item, no heading.
TEST(WriteBackTest, AddingOnlyAppendsWithoutHeading) {
  WriteBackRun run;
  const std::string old_bytes = Bytes(DataFile(2));
  run.folder.WriteBytes("DATA.QST", old_bytes);
  run.program.data_file_name = "DATA.QST";
  run.program.adding_only = LoadChoice::AddingOnly;
  run.program.item_total = 2;
  run.Item(1) = QuestionItem{"New one? ", "yes ", "", {"no ", "", "", ""}};
  run.Item(2) = QuestionItem{"New two?", "true", "", {"false", "", "", ""}};
  run.program.change_count = 4;
  EXPECT_EQ(WriteBack(run.program, WriteBackTask::kItemEntry), WriteBackResult::kWritten);
  EXPECT_EQ(run.Data(), old_bytes + Bytes({"New one? ", "", "yes", "", "no", "", "", "",  //
                                           "New two?", "", "true", "", "false", "", "", ""}));
  EXPECT_EQ(run.program.change_count, 0);
}

// Items added to a file of UTF-8 are written in UTF-8, so that the file
// stays one encoding; a code page 437 file takes them in code page 437.
TEST(WriteBackTest, AddingOnlyWritesInTheEncodingOfTheFile) {
  struct Case {
    const char* name;
    Lines file;
    std::string added;  // the new item's right answer as the file gets it
  };
  const Case cases[] = {
      {"UTF-8", {"Wörter", "A. Autor", "Übung", "Baum?", "", "árbol", "", "", "", "", ""}, "Ärztin"},
      {"UTF-8 with its mark", {"\xEF\xBB\xBFWords", "A. Author", "", "Tree?", "", "árbol", "", "", "", "", ""},
       "Ärztin"},
      {"code page 437", {"W\x94rter", "A. Autor", "", "Baum?", "", "\xA0rbol", "", "", "", "", ""}, "\x8Erztin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBackRun run;
    const std::string old_bytes = Bytes(c.file);
    run.folder.WriteBytes("DATA.QST", old_bytes);
    run.program.data_file_name = "DATA.QST";
    run.program.adding_only = LoadChoice::AddingOnly;
    run.program.item_total = 1;
    run.Item(1) = QuestionItem{"Doctor?", "Ärztin", "", {"", "", "", ""}};
    run.program.change_count = 1;
    EXPECT_EQ(WriteBack(run.program, WriteBackTask::kItemEntry), WriteBackResult::kWritten);
    EXPECT_EQ(run.Data(), old_bytes + Bytes({"Doctor?", "", c.added, "", "", "", "", ""}));
  }
}

// Items added to a code page 437 file with letters it has no form for are
// never written as stand-ins: the author is asked, and "Y" rewrites the
// whole file as UTF-8 (each old line's text as it was), "N" writes nothing
// and keeps every item. A wrong reply asks again.
TEST(WriteBackTest, AddingOnlyTextACodePage437FileCannotHoldIsAskedAbout) {
  struct Case {
    const char* name;
    std::vector<std::string> replies;
    WriteBackResult result;
    bool rewritten;
  };
  const Lines file = {"W\x94rter", "A. Autor", "", "Baum?", "", "\xA0rbol", "", "", "", "", ""};
  const Lines file_in_utf8 = {"Wörter", "A. Autor", "", "Baum?", "", "árbol", "", "", "", "", ""};
  const Case cases[] = {
      {"Y makes the whole file UTF-8", {"y"}, WriteBackResult::kWritten, true},
      {"N writes nothing", {"x", "N"}, WriteBackResult::kKeptUnchanged, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBackRun run;
    const std::string old_bytes = Bytes(file);
    run.folder.WriteBytes("DATA.QST", old_bytes);
    run.program.data_file_name = "DATA.QST";
    run.program.adding_only = LoadChoice::AddingOnly;
    run.program.item_total = 2;
    run.Item(1) = QuestionItem{"Doctor?", "Ärztin", "", {"", "", "", ""}};
    run.Item(2) = QuestionItem{"Omega?", "Ωμέγα", "", {"日本語", "", "", ""}};
    run.program.change_count = 2;
    const ItemTable held(run.program.item_table);
    for (const std::string& reply : c.replies) run.Reply(reply);

    EXPECT_EQ(WriteBack(run.program, WriteBackTask::kItemEntry), c.result);
    const Screen& asked = run.AtReply(0);
    EXPECT_EQ(run.RowOf(asked, 2), "  These items hold letters the file's code page cannot.");
    EXPECT_EQ(run.RowOf(asked, 3), "  Write the whole file as UTF-8 (Y/N)?");
    EXPECT_EQ(run.keys.KeysLeft(), 0u);
    if (c.rewritten) {
      EXPECT_EQ(run.Data(), Bytes(file_in_utf8) + Bytes({"Doctor?", "", "Ärztin", "", "", "", "", "",  //
                                                         "Omega?", "", "Ωμέγα", "", "日本語", "", "", ""}));
      EXPECT_EQ(run.program.change_count, 0);
    } else {
      EXPECT_EQ(run.Data(), old_bytes);
      EXPECT_EQ(run.program.item_table, held);
      EXPECT_EQ(run.program.change_count, 2);
      EXPECT_EQ(run.RowOf(run.console.GetScreen(), 5),
                "  The data file is kept as it was; every item is still held.");
    }
  }
}

// A write that fails, however it fails, leaves the file as it was, says so
// on a cleared screen and keeps every item and count, so that the author
// can try again; the same write then succeeds once the disk lets it.
TEST(WriteBackTest, FailedWritesKeepTheFileAndTheItems) {
  for (const bool appending : {false, true}) {
    SCOPED_TRACE(appending ? "appending" : "rewriting");
    auto layer = std::make_unique<testing::FailingDisk>();
    testing::FailingDisk& disk = *layer;
    disk.replace_failure = disk.append_failure = FileError(FileCondition::DiskFull, "DATA.QST");
    WriteBackRun run(std::move(layer));
    const std::string old_bytes = Bytes(DataFile(3));
    run.Load(old_bytes);
    if (appending) run.program.adding_only = LoadChoice::AddingOnly;
    run.Item(1).right1 = "Changed";
    run.program.change_count = 1;
    run.program.erase_count = 1;
    const ItemTable held(run.program.item_table);

    run.Reply("");
    EXPECT_EQ(WriteBack(run.program, WriteBackTask::kItemEntry), WriteBackResult::kFailed);
    const Screen& notice = run.AtWriteReply(0);
    EXPECT_EQ(run.RowOf(notice, 1), "");
    EXPECT_EQ(run.RowOf(notice, 10), "         DATA.QST could not be written: Disk full.");
    EXPECT_EQ(run.RowOf(notice, 11),
              "         The data file is kept as it was; every item is still held.");
    EXPECT_EQ(run.RowOf(notice, 13), "         Press <ENTER> key to continue?");
    EXPECT_EQ(run.Data(), old_bytes);
    EXPECT_EQ(run.program.item_table, held);
    EXPECT_EQ(run.program.item_total, 3);
    EXPECT_EQ(run.program.change_count, 1);
    EXPECT_EQ(run.program.erase_count, 1);
    EXPECT_EQ(run.keys.KeysLeft(), 0u);

    disk.replace_failure.reset();
    disk.append_failure.reset();
    EXPECT_EQ(WriteBack(run.program, WriteBackTask::kItemEntry), WriteBackResult::kWritten);
    EXPECT_NE(run.Data().find("Changed"), std::string::npos);
    EXPECT_EQ(run.program.change_count, 0);
  }
}

// On the real disk: a folder that does not exist and a folder in the way
// of the file's name are reported, and nothing is left behind.
TEST(WriteBackTest, FailuresOfTheRealDiskAreReported) {
  struct Case {
    const char* name;
    const char* notice;
  };
  const Case cases[] = {
      {"NOFOLDER/NEW.QST", "NOFOLDER/NEW.QST could not be written: Path not found."},
      {"AFOLDER", "AFOLDER could not be written: Path/File access error."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBackRun run;
    std::filesystem::create_directory(run.folder.Path() / "AFOLDER");
    run.program.data_file_name = c.name;
    run.program.file_title = "New";
    run.program.item_total = 1;
    run.Item(1) = QuestionItem{"Q?", "A", "", {"B", "", "", ""}};
    run.Reply("");
    EXPECT_EQ(WriteBack(run.program, WriteBackTask::kItemEntry), WriteBackResult::kFailed);
    EXPECT_EQ(run.RowOf(run.AtReply(0), 10), std::string(9, ' ') + c.notice);
    EXPECT_EQ(run.Item(1).stem, "Q?");
    EXPECT_FALSE(run.folder.Exists("NOFOLDER"));
    EXPECT_TRUE(std::filesystem::is_empty(run.folder.Path() / "AFOLDER"));
  }
}

// A file of more than 200 items was loaded cut short: a rewrite would lose
// the items past 200, so it is asked first, and the default keeps the file.
// With nothing changed the file is kept without asking.
TEST(WriteBackTest, FileLoadedCutShortIsRewrittenOnlyWhenTheAuthorSaysSo) {
  WriteBackRun run;
  const std::string old_bytes = Bytes(DataFile(203));
  run.Load(old_bytes);
  ASSERT_EQ(run.program.item_total, 200);
  run.program.change_count = 1;
  EXPECT_EQ(WriteBack(run.program, WriteBackTask::kItemEntry), WriteBackResult::kWritten);
  EXPECT_EQ(run.Data(), old_bytes);

  run.Item(7).right1 = "Changed";
  run.program.change_count = 1;
  run.Replies({"", "y"});
  EXPECT_EQ(WriteBack(run.program, WriteBackTask::kItemEntry), WriteBackResult::kKeptUnchanged);
  EXPECT_EQ(run.Data(), old_bytes);
  EXPECT_EQ(run.program.change_count, 1);
  const Screen& warning = run.AtWriteReply(0);
  EXPECT_EQ(run.RowOf(warning, 2), "  Only the first 200 items of DATA.QST were loaded;");
  EXPECT_EQ(run.RowOf(warning, 3), "  rewriting it now loses every item after item 200");
  EXPECT_EQ(run.RowOf(warning, 4), "  Rewrite the file anyway (Y/N)? N");

  EXPECT_EQ(WriteBack(run.program, WriteBackTask::kItemEntry), WriteBackResult::kWritten);
  Lines expected = DataFile(200);
  expected[3 + 6 * 8 + 2] = "Changed";
  EXPECT_EQ(run.Data(), Bytes(expected));
  EXPECT_EQ(run.keys.KeysLeft(), 0u);
}

}  // namespace
}  // namespace kv
