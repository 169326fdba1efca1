// The author's files through whole tasks, from the main menu back to it:
// files with items and an empty heading, the names a test or a pool may not
// be written to, adding only to a file that is cut short or nearly full,
// and BYE at the prompts of every task. Each case gives the files of the
// folder, the replies, and what the folder holds afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "writer/data_file_lines.h"
#include "writer/files/command_runner.h"
#include "writer/select/test_file.h"
#include "writer/writer_fixture.h"

namespace kv {
namespace {

using testing::Bytes;
using testing::DataFile;
using testing::ItemLines;
using testing::Lines;

// Records command lines instead of running them: no case may run one.
class RecordingRunner : public CommandRunner {
 public:
  int Run(const std::string& line) override {
    lines.push_back(line);
    return 0;
  }
  std::vector<std::string> lines;
};

Lines Joined(Lines lines, const Lines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}
Lines Replies(std::vector<Lines> parts) {
  Lines replies;
  for (const Lines& part : parts) replies = Joined(replies, part);
  return replies;
}

const Lines kBlankHeading = {"", "", ""};
const std::string kData = Bytes(DataFile(2));
const std::string kBlankHeadingData = Bytes(Joined(Joined(kBlankHeading, ItemLines(1)), ItemLines(2)));
const std::string kCutShort = Bytes(Joined(DataFile(2), {"Cut", "", "short", "", "a"}));
const std::string kCatalogue = Bytes({"DATA.QST", "Animals and plants"});
const std::string kNotes = Bytes({"Shopping list", "milk", "bread"});
const std::string kOldTest =
    TestQuestionText({"  1. Old question  A) yes  B) no"}) + AnswerKeyText(1, {"A"});
const std::string kOldPool = Bytes({"OLD.FIL", "08:00:00  01-01-2026", "  A.QST:  1   1 total",
                                    "Old item", "", "Old right", "", "Old wrong", "", "", ""});

// A new item typed in the editor, field by field, and as the file gets it.
const Lines kNewItemTyped = {"New one?", "yes", "", "no", "", "", ""};
const std::string kNewItemBytes = Bytes({"New one? ", "", "yes", "", "no", "", "", ""});

// The file prompt and "Is this the correct file": Enter.
Lines Load(const std::string& name) { return {name, ""}; }
// The test task up to its test file name: the data file, the style and
// the first number by default.
Lines TestTaskTo(const std::string& data) { return Replies({{"4"}, Load(data), {"", ""}}); }
// After the test file name: 4 options, file sequence, manual selection.
const Lines kTestDefaults = {"", "", ""};
// The select and pool task up to its browse, by default file sequence and
// manual selection.
Lines PoolTaskTo(const std::string& data) { return Replies({{"2"}, Load(data), {"", ""}}); }

enum class After { kAbsent, kExactly, kHolding };
struct FileAfter {
  std::string name;
  After after;
  std::vector<std::string> bytes;  // the whole file, or texts it holds
};

struct Case {
  const char* what;
  std::vector<std::pair<std::string, std::string>> files;
  Lines replies;  // from the main menu until it comes again
  std::vector<FileAfter> afterwards;
  Lines seen;  // texts the screen shows on the way
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      // A file with items and an empty heading is no new file.
      {"item entry loads a file with an empty heading; S adds to its items",
       {{"E.QST", kBlankHeadingData}},
       Replies({{"1"}, Load("E.QST"), {"", ""}, kNewItemTyped, {"S"}}),
       {{"E.QST", After::kExactly, {kBlankHeadingData + kNewItemBytes}}},
       {"Last item in E.QST    2 items total"}},
      {"select and pool takes items from a file with an empty heading",
       {{"E.QST", kBlankHeadingData}},
       Replies({PoolTaskTo("E.QST"), {"S", "E", "", "M"}}),
       {{"E.QST", After::kExactly, {kBlankHeadingData}},
        {"POOLED.FIL", After::kExactly,
         {Bytes(Joined({"POOLED.FIL", "09:05:03  03-04-2026", "  E.QST:  1   1 total"},
                       ItemLines(1)))}}},
       {"SELECTING ONLY from E.QST"}},
      {"the listing of a file with an empty heading lists its items",
       {{"E.QST", kBlankHeadingData}},
       Replies({{"3"}, Load("E.QST"), {"E", "F", "LIST.TXT"}}),
       {{"LIST.TXT", After::kHolding, {"Q1>   Question 1", "Q1>   Question 2"}}},
       {}},

      // The test file: only a test file or a new one is added to.
      {"test file: a question file is refused",
       {{"DATA.QST", kData}, {"OTHER.QST", kData}},
       Replies({TestTaskTo("DATA.QST"), {"OTHER.QST", ""}, kTestDefaults, {"S", "S", "E", "M", "N"}}),
       {{"OTHER.QST", After::kExactly, {kData}},
        {"KVTEST.FIL", After::kHolding, {"  1. Question 1", " 1  "}}},
       {"    OTHER.QST is a question file,", "    please give another name."}},
      {"test file: a question file with an empty heading is refused",
       {{"DATA.QST", kData}, {"OTHER.QST", kBlankHeadingData}},
       Replies({TestTaskTo("DATA.QST"), {"OTHER.QST", ""}, kTestDefaults, {"E", "M"}}),
       {{"OTHER.QST", After::kExactly, {kBlankHeadingData}}},
       {"    OTHER.QST is a question file,"}},
      {"test file: the data file in use is refused, by any spelling",
       {{"DATA.QST", kData}},
       Replies({TestTaskTo("DATA.QST"), {"data.qst", ""}, kTestDefaults, {"E", "M"}}),
       {{"DATA.QST", After::kExactly, {kData}}},
       {"    DATA.QST is the data file in use,"}},
      {"test file: the catalogue is refused",
       {{"DATA.QST", kData}, {"QUESTFIL.MNU", kCatalogue}},
       Replies({TestTaskTo("DATA.QST"), {"questfil.mnu", ""}, kTestDefaults, {"S", "S", "E", "M", "N"}}),
       {{"QUESTFIL.MNU", After::kExactly, {kCatalogue}}},
       {"    QUESTFIL.MNU is one of the system's own files,"}},
      {"test file: a text that is not a test is refused",
       {{"DATA.QST", kData}, {"NOTES.TXT", kNotes}},
       Replies({TestTaskTo("DATA.QST"), {"NOTES.TXT", "NEW.TST"}, kTestDefaults,
                {"S", "S", "E", "M", "N"}}),
       {{"NOTES.TXT", After::kExactly, {kNotes}},
        {"NEW.TST", After::kHolding, {"  1. Question 1"}}},
       {"    NOTES.TXT is not a test file,"}},
      {"test file: an earlier test is added to",
       {{"DATA.QST", kData}, {"KVTEST.FIL", kOldTest}},
       Replies({TestTaskTo("DATA.QST"), {""}, kTestDefaults, {"S", "S", "E", "M", "N"}}),
       {{"KVTEST.FIL", After::kHolding, {kOldTest + "  1. Question 1"}}},
       {}},

      // The pooled file: never the data file in use or a system file;
      // adding to an old pooled file stays the author's choice.
      {"pool: the data file in use is refused",
       {{"DATA.QST", kData}},
       Replies({PoolTaskTo("DATA.QST"), {"S", "E", "DATA.QST", "", "M"}}),
       {{"DATA.QST", After::kExactly, {kData}},
        {"POOLED.FIL", After::kHolding, {"  DATA.QST:  1   1 total\r\nQuestion 1\r\n"}}},
       {"DATA.QST is the data file in use,"}},
      {"pool: the catalogue is refused",
       {{"DATA.QST", kData}, {"QUESTFIL.MNU", kCatalogue}},
       Replies({PoolTaskTo("DATA.QST"), {"S", "E", "QUESTFIL.MNU", "P.QST", "M"}}),
       {{"QUESTFIL.MNU", After::kExactly, {kCatalogue}},
        {"P.QST", After::kHolding, {"Question 1"}}},
       {"QUESTFIL.MNU is one of the system's own files,"}},
      {"pool: a system file typed at the taken name's choices is refused",
       {{"DATA.QST", kData}, {"OLD.FIL", kOldPool}},
       Replies({PoolTaskTo("DATA.QST"), {"S", "E", "OLD.FIL", "OLDREPRT.REC", "R", "M"}}),
       {{"OLDREPRT.REC", After::kAbsent, {}},
        {"OLD.FIL", After::kHolding, {"  DATA.QST:  1   1 total\r\nQuestion 1\r\n"}}},
       {"OLDREPRT.REC is one of the system's own files,"}},
      {"pool: adding to an old pooled file",
       {{"DATA.QST", kData}, {"OLD.FIL", kOldPool}},
       Replies({PoolTaskTo("DATA.QST"), {"S", "E", "OLD.FIL", "A", "M"}}),
       {{"OLD.FIL", After::kHolding,
         {"A.QST:  1  DATA.QST:  1   2 total\r\nOld item\r\n", "Question 1"}}},
       {"(A)dding to OLD.FIL"}},

      // Adding only checks the file first.
      {"adding only: a file cut short is not appended to",
       {{"CUT.QST", kCutShort}},
       Replies({{"1"}, Load("CUT.QST"), {"A", "BYE"}}),
       {{"CUT.QST", After::kExactly, {kCutShort}}},
       {"CHECK #: 5    4 = internal heading, 6 = missing heading"}},
      {"adding only: the file's items count towards 200",
       {{"FULL.QST", Bytes(DataFile(199))}},
       Replies({{"1"}, Load("FULL.QST"), {"A"}, kNewItemTyped, {"", "S", "M"}}),
       {{"FULL.QST", After::kExactly, {Bytes(DataFile(199)) + kNewItemBytes}}},
       {"Each file is limited to 200 questions."}},
      {"adding only: BYE at (M)enu or (C)ontinue goes back to the menu",
       {{"DATA.QST", kData}},
       Replies({{"1"}, Load("DATA.QST"), {"A"}, kNewItemTyped, {"S", "BYE"}}),
       {{"DATA.QST", After::kExactly, {kData + kNewItemBytes}}},
       {}},

      // BYE leaves the task at any prompt and is never a name.
      {"listing: BYE is no file name",
       {{"DATA.QST", kData}},
       Replies({{"3"}, Load("DATA.QST"), {"E", "F", "BYE"}}),
       {{"BYE", After::kAbsent, {}}},
       {}},
      {"listing: BYE at the kind question",
       {{"DATA.QST", kData}},
       Replies({{"3"}, Load("DATA.QST"), {"bye"}}),
       {},
       {}},
      {"listing: BYE at the destination question",
       {{"DATA.QST", kData}},
       Replies({{"3"}, Load("DATA.QST"), {"C", "BYE"}}),
       {},
       {}},
      {"test file: BYE is no file name",
       {{"DATA.QST", kData}},
       Replies({TestTaskTo("DATA.QST"), {"BYE"}}),
       {{"BYE", After::kAbsent, {}}, {"KVTEST.FIL", After::kAbsent, {}}},
       {}},
      {"test file: BYE at the first number and the option count",
       {{"DATA.QST", kData}},
       Replies({{"4"}, Load("DATA.QST"), {"", "bye"}, {"4"}, Load("DATA.QST"), {"", "", "", "BYE"}}),
       {{"BYE", After::kAbsent, {}}},
       {}},
      {"browse: BYE leaves, nothing to lose",
       {{"DATA.QST", kData}},
       Replies({PoolTaskTo("DATA.QST"), {"BYE"}}),
       {{"DATA.QST", After::kExactly, {kData}}, {"POOLED.FIL", After::kAbsent, {}}},
       {}},
      {"browse: BYE after a select asks first; N goes on",
       {{"DATA.QST", kData}},
       Replies({PoolTaskTo("DATA.QST"), {"S", "BYE", "N", "E", "", "M"}}),
       {{"POOLED.FIL", After::kHolding, {"Question 1"}}},
       {" 1 items not saved.  Leave without saving (Y/N)? N"}},
      {"browse: BYE at the search string",
       {{"DATA.QST", kData}},
       Replies({PoolTaskTo("DATA.QST"), {"F", "BYE"}}),
       {},
       {}},
      {"formatted item: BYE leaves without the questions taken",
       {{"DATA.QST", kData}},
       Replies({TestTaskTo("DATA.QST"), {""}, kTestDefaults, {"S", "S", "S", "BYE", "Y"}}),
       {{"KVTEST.FIL", After::kAbsent, {}}},
       {" 1 items not saved.  Leave without saving (Y/N)? Y"}},
      {"test (M)enu or (C)ontinue: BYE leaves without the test",
       {{"DATA.QST", kData}},
       Replies({TestTaskTo("DATA.QST"), {""}, kTestDefaults, {"S", "S", "E", "BYE", "Y"}}),
       {{"KVTEST.FIL", After::kAbsent, {}}},
       {}},
      {"test: BYE at the next data file asks first",
       {{"DATA.QST", kData}},
       Replies({TestTaskTo("DATA.QST"), {""}, kTestDefaults,
                {"S", "S", "E", "C", "BYE", "N", "BYE", "Y"}}),
       {{"KVTEST.FIL", After::kAbsent, {}}},
       {" 1 items not saved.  Leave without saving (Y/N)? N"}},
      {"pool: BYE at the next data file asks first",
       {{"DATA.QST", kData}},
       Replies({PoolTaskTo("DATA.QST"), {"S", "E", "", "C", "bye", "n", "DATA.QST", ""},
                {"", "", "E", "M"}}),
       {{"POOLED.FIL", After::kHolding, {"  DATA.QST:  1   1 total\r\nQuestion 1\r\n"}}},
       {" 1 items not saved.  Leave without saving (Y/N)? n"}},
      {"pool (M)enu or (C)ontinue: BYE leaves without the pool",
       {{"DATA.QST", kData}},
       Replies({PoolTaskTo("DATA.QST"), {"S", "E", "", "BYE", "Y"}}),
       {{"POOLED.FIL", After::kAbsent, {}}},
       {" 1 items not saved.  Leave without saving (Y/N)? Y"}},
      {"directory screen: BYE at the command line is no command",
       {},
       {"5", "3", "BYE"},
       {},
       {}},
  };
  return cases;
}

bool ScreenShows(const testing::WriterFixture& run, const std::string& text) {
  for (const Screen& screen : run.keys.Snapshots()) {
    for (int row = 1; row <= kScreenRows; ++row) {
      if (screen.RowText(row).find(text) != std::string::npos) return true;
    }
  }
  return false;
}

TEST(TaskFiles, EachTaskKeepsTheAuthorsFilesWhole) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    testing::WriterFixture run;
    run.InstallMenuFile();
    RecordingRunner commands;
    run.program.command_runner = &commands;
    for (const auto& [name, bytes] : c.files) run.folder.WriteBytes(name, bytes);
    for (const std::string& reply : c.replies) run.Reply(reply);
    run.Reply("BYE");  // at the main menu again: back to the launcher

    // Every reply was taken where it was meant and the task came back to
    // the main menu.
    const auto handed = run.Run();
    EXPECT_TRUE(handed.has_value() && handed->target == "kv");
    EXPECT_EQ(run.keys.KeysLeft(), 0u);
    EXPECT_TRUE(commands.lines.empty());
    for (const FileAfter& file : c.afterwards) {
      SCOPED_TRACE(file.name);
      switch (file.after) {
        case After::kAbsent:
          EXPECT_FALSE(run.folder.Exists(file.name));
          break;
        case After::kExactly:
          EXPECT_TRUE(run.folder.Exists(file.name));
          EXPECT_EQ(run.folder.Read(file.name), file.bytes.front());
          break;
        case After::kHolding:
          for (const std::string& text : file.bytes) {
            EXPECT_NE(run.folder.Read(file.name).find(text), std::string::npos) << text;
          }
          break;
      }
    }
    for (const std::string& text : c.seen) EXPECT_TRUE(ScreenShows(run, text)) << text;
  }
}

}  // namespace
}  // namespace kv
