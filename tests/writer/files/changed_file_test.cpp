// Two authors, one data file: a write-back finds the file changed since it
// was loaded (another author saved it, or took it away) and the author
// chooses: keep the other version, save under another name, or replace
// it. A file layer without stamps is never checked.
#include "writer/files/changed_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "basics/file_layer.h"
#include "support/failing_disk.h"
#include "writer/data_file_lines.h"
#include "writer/files/data_file_dialog.h"
#include "writer/items/write_back.h"
#include "writer/writer_fixture.h"

namespace kv {
namespace {

using testing::Bytes;
using testing::DataFile;
using testing::Lines;

const std::string kChoices =
    "  (K)eep the other version, (S)ave under another name or (R)eplace it? K";

struct TwoAuthors : testing::WriterFixture {
  explicit TwoAuthors(std::unique_ptr<FileLayer> layer = MakeDiskFileLayer())
      : WriterFixture(testing::TestBlock(), std::move(layer)) {}

  // This author loads DATA.QST (three items) and changes W1 of item 2.
  void LoadAndEdit() {
    folder.WriteBytes("DATA.QST", Bytes(DataFile(3)));
    Replies({"DATA.QST", ""});
    outcome = LoadDataFile(program);
    ASSERT_FALSE(Left());
    replies_before = reply_starts.size();
    console.ClearView();
    program.item_table.ItemAt(2).wrong[0] = "Ours";
    program.change_count = 1;
  }
  // The file as this author's write-back writes it.
  static std::string Ours() {
    Lines lines = DataFile(3);
    lines[3 + 8 + 4] = "Ours";
    return Bytes(lines);
  }
  const Screen& AtWriteReply(std::size_t index) const { return AtReply(replies_before + index); }
  std::size_t replies_before = 0;
};

// The other author's version: a fourth item added.
const std::string kTheirs = Bytes(DataFile(4));

// The replies to the question and what stays on the disk.
TEST(ChangedFile, TheAuthorChoosesWhatBecomesOfTheOtherVersion) {
  struct Case {
    const char* name;
    std::vector<std::string> replies;
    WriteBackResult result;
    std::string data;                    // DATA.QST afterwards
    std::optional<std::string> mine;     // MINE.QST afterwards
    std::string data_file_name;          // the data file in use afterwards
  };
  const Case cases[] = {
      {"Enter keeps the other version", {""}, WriteBackResult::kKeptUnchanged, kTheirs, std::nullopt, "DATA.QST"},
      {"K keeps it too, after a reply that is none of the three",
       {"x", "k"}, WriteBackResult::kKeptUnchanged, kTheirs, std::nullopt, "DATA.QST"},
      {"R replaces it", {"r"}, WriteBackResult::kWritten, TwoAuthors::Ours(), std::nullopt, "DATA.QST"},
      {"S saves under a new name; a name in use is refused, an empty one goes back",
       {"S", "DATA.QST", "", "S", "MINE.QST"}, WriteBackResult::kWritten, kTheirs, TwoAuthors::Ours(),
       "MINE.QST"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TwoAuthors run;
    run.LoadAndEdit();
    run.folder.WriteBytes("DATA.QST", kTheirs);
    for (const std::string& reply : c.replies) run.Reply(reply);
    EXPECT_EQ(WriteBack(run.program, WriteBackTask::kItemEntry), c.result);
    EXPECT_EQ(run.keys.KeysLeft(), 0u);
    EXPECT_EQ(run.folder.Read("DATA.QST"), c.data);
    if (c.mine) {
      EXPECT_EQ(run.folder.Read("MINE.QST"), *c.mine);
    } else {
      EXPECT_FALSE(std::filesystem::exists(run.folder.Path() / "MINE.QST"));
    }
    EXPECT_EQ(run.program.data_file_name, c.data_file_name);
    EXPECT_EQ(run.program.change_count, c.result == WriteBackResult::kWritten ? 0 : 1);

    const Screen& asked = run.AtWriteReply(0);
    EXPECT_EQ(run.RowOf(asked, 2), "  DATA.QST has changed since it was loaded.");
    EXPECT_EQ(run.RowOf(asked, 3), kChoices);
  }
}

// The refusal of a name in use, and after a write the file is what a later
// write-back checks against: the next save asks nothing.
TEST(ChangedFile, ANameInUseIsRefusedAndAWrittenFileIsNotAChange) {
  TwoAuthors run;
  run.LoadAndEdit();
  run.folder.WriteBytes("DATA.QST", kTheirs);
  run.Replies({"S", "DATA.QST", "MINE.QST"});
  ASSERT_EQ(WriteBack(run.program, WriteBackTask::kItemEntry), WriteBackResult::kWritten);
  EXPECT_EQ(run.RowOf(run.AtWriteReply(2), 5),
            "  DATA.QST already exists, please give another name.");

  run.program.item_table.ItemAt(3).wrong[0] = "Ours again";
  ASSERT_EQ(WriteBack(run.program, WriteBackTask::kItemEntry), WriteBackResult::kWritten);
  Lines lines = DataFile(3);
  lines[3 + 8 + 4] = "Ours";
  lines[3 + 16 + 4] = "Ours again";
  EXPECT_EQ(run.folder.Read("MINE.QST"), Bytes(lines));
  EXPECT_EQ(run.folder.Read("DATA.QST"), kTheirs);
}

// The other tasks ask the same after "Make changes permanent"; a file
// taken away since it was loaded is a change too.
TEST(ChangedFile, AFileRemovedSinceLoadingIsAskedAboutInEveryTask) {
  TwoAuthors run;
  run.LoadAndEdit();
  std::filesystem::remove(run.folder.Path() / "DATA.QST");
  run.Replies({"Y", "R"});
  EXPECT_EQ(WriteBack(run.program, WriteBackTask::kOtherTask), WriteBackResult::kWritten);
  EXPECT_EQ(run.RowOf(run.AtWriteReply(1), 5), "  DATA.QST has changed since it was loaded.");
  EXPECT_EQ(run.folder.Read("DATA.QST"), TwoAuthors::Ours());
}

// A layer that keeps no stamps (as a test's file layer in memory) is
// never asked about: the write goes ahead.
class NoStamps : public testing::FailingDisk {
 public:
  std::optional<FileStamp> Stamp(const std::string&) override { return std::nullopt; }
};

TEST(ChangedFile, WithoutStampsThereIsNoCheck) {
  TwoAuthors run(std::make_unique<NoStamps>());
  run.LoadAndEdit();
  run.folder.WriteBytes("DATA.QST", kTheirs);
  EXPECT_EQ(WriteBack(run.program, WriteBackTask::kItemEntry), WriteBackResult::kWritten);
  EXPECT_EQ(run.folder.Read("DATA.QST"), TwoAuthors::Ours());
}

// A stamp tells files apart by their bytes, not by their names or times.
TEST(ChangedFile, TheStampOfAFileOnTheDisk) {
  testing::WriterFixture fx;
  FileLayer& files = *fx.files;
  EXPECT_EQ(files.Stamp("NONE.QST"), std::nullopt);
  fx.folder.WriteBytes("A.QST", "one\r\n");
  const std::optional<FileStamp> one = files.Stamp("A.QST");
  ASSERT_TRUE(one.has_value());
  EXPECT_EQ(one->size, 5u);
  fx.folder.WriteBytes("A.QST", "two\r\n");
  EXPECT_NE(files.Stamp("A.QST"), one);  // same size, other bytes
  fx.folder.WriteBytes("B.QST", "one\r\n");
  EXPECT_EQ(files.Stamp("b.qst"), one);  // found without regard to case
  std::filesystem::create_directory(fx.folder.Path() / "DIR.QST");
  EXPECT_EQ(files.Stamp("DIR.QST"), std::nullopt);
}

}  // namespace
}  // namespace kv
