// Writing question files: the writing rules, one write for the whole
// file, and the old file left whole when the write fails.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "basics/file_condition.h"
#include "basics/file_layer.h"
#include "questions/question_file.h"
#include "questions/question_file_fixture.h"

namespace kv {
namespace {

TEST(QuestionFileTextTest, WrittenLines) {
  const QuestionHeading heading{"Title  ", "Me", "  Comments"};
  struct Case {
    const char* name;
    std::vector<QuestionItem> items;
    bool with_heading;
    std::vector<std::string> lines;
  };
  // Left-out items leave no empty lines behind: of the five items in the third case two are
  // written, as 16 lines. "ERASE" without its colon is an ordinary stem.
  const std::vector<Case> cases = {
      {"heading as held, answers lose trailing blanks, stem keeps them",
       {Item("Stem with blanks  ", "Paris  ", " two ", {"W1 ", "  ", "W3", ""})},
       true,
       {"Title  ", "Me", "  Comments", "Stem with blanks  ", "", "Paris", " two", "W1", "", "W3",
        ""}},
      {"no heading when appending", {Item("Q", "A")}, false, {"Q", "", "A", "", "", "", "", ""}},
      {"blank and erased items left out",
       {Item("", "gone"), Item("    ", "gone"), Item("ERASE:old question", "gone"),
        Item("Kept", "A"), Item("ERASE", "short mark kept")},
       false,
       {"Kept", "", "A", "", "", "", "", "", "ERASE", "", "short mark kept", "", "", "", "", ""}},
      {"heading only", {}, true, {"Title  ", "Me", "  Comments"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(QuestionFileText(heading, c.items, c.with_heading), Joined(c.lines, "\r\n"));
  }
}

// One rule a row: the eight lines an item is written as, or none when it
// is left out.
TEST(QuestionFileLinesTest, WritingRules) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* rule;
    QuestionItem item;
    Lines lines;  // empty: the item is left out
  };
  // The mark is ERASE with its colon, in capitals, at the very first character; a blank after it
  // makes no difference. Two blanks in front of it are enough to make the stem an ordinary one,
  // which is then written with those blanks.
  const std::vector<Case> cases = {
      {"the stem is written unchanged, blanks at both ends included",
       Item("  Which gas?  ", "neon"),
       {"  Which gas?  ", "", "neon", "", "", "", "", ""}},
      {"answers lose trailing blanks and keep leading ones",
       Item("Q", " Paris  ", "  paris ", {"Rome ", " Madrid", "Berlin", "Bonn   "}),
       {"Q", "", " Paris", "  paris", "Rome", " Madrid", "Berlin", "Bonn"}},
      {"an answer of blanks alone is written empty",
       Item("Q", " ", "   ", {" ", "  ", "W3", " "}),
       {"Q", "", "", "", "", "", "W3", ""}},
      {"line 2 is always empty", Item("Stem joined from two lines", "A"),
       {"Stem joined from two lines", "", "A", "", "", "", "", ""}},
      {"an empty stem is left out", Item("", "A", "B", {"W1", "", "", ""}), {}},
      {"a stem of blanks is left out", Item("   ", "A"), {}},
      {"a stem marked erased is left out", Item("ERASE: Which gas?", "neon"), {}},
      {"the mark without its blank is the mark", Item("ERASE:x", "A"), {}},
      {"a mark twice over is still erased", Item("ERASE: ERASE: Q", "A"), {}},
      {"the mark only counts at the start of the stem",
       Item("  ERASE: Q", "A"),
       {"  ERASE: Q", "", "A", "", "", "", "", ""}},
      {"the mark in small letters is no mark", Item("erase: Q", "A"),
       {"erase: Q", "", "A", "", "", "", "", ""}},
  };
  const QuestionHeading heading{" Title ", "", "  "};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(QuestionFileLines(heading, {c.item}, false), c.lines);
    // The heading goes in front even when the item is left out, so an empty `lines` gives the
    // three heading lines alone. A heading line of two blanks stays as it is, while an answer of
    // blanks is written empty.
    Lines with_heading = {" Title ", "", "  "};
    with_heading.insert(with_heading.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(QuestionFileLines(heading, {c.item}, true), with_heading);  // heading as held
    // Begins at 1 because the stem at index 0 is written unchanged and may hold blanks; the lines
    // after it are trimmed at the end.
    for (std::size_t i = 1; i < c.lines.size(); ++i) EXPECT_NE(c.lines[i], " ");
  }
}

// A layer that records the writes asked of it and opens no channel.
class RecordingWrites : public FileLayer {
 public:
  // One call on the layer. `how` is "open", "channel", "replace" or "append", and `heading` is
  // filled by an append alone.
  struct Write {
    std::string how;
    std::string name;
    std::string bytes;
    std::string heading;
  };
  std::vector<Write> writes;

  void OpenRead(const std::string&, int) override { Refuse(); }
  // Opening is recorded and not refused, so a writer that went through channels would add entries
  // of its own and fail the count of one write.
  void OpenWrite(const std::string& name, int) override { writes.push_back({"open", name, {}, {}}); }
  void OpenAppend(const std::string& name, int) override {
    writes.push_back({"open", name, {}, {}});
  }
  // Needs no return statement, since Refuse() is declared noreturn and leaves by throwing.
  std::string ReadFileLine(int) override { Refuse(); }
  bool AtEndOfFile(int) override { return true; }
  void WriteText(int, std::string_view) override { writes.push_back({"channel", {}, {}, {}}); }
  void Close(int) override {}
  void CloseAll() override {}
  bool IsOpen(int) const override { return false; }
  void DeleteFile(const std::string&) override { Refuse(); }
  bool FileExists(const std::string&) override { return true; }
  void ReplaceFile(const std::string& name, std::string_view contents) override {
    // Copies the text, because a string_view owns nothing and the entry is read after the call has
    // ended.
    writes.push_back({"replace", name, std::string(contents), {}});
  }
  void AppendRecord(const std::string& name, std::string_view record,
                    std::string_view heading) override {
    writes.push_back({"append", name, std::string(record), std::string(heading)});
  }

 private:
  [[noreturn]] static void Refuse() { throw FileError(FileCondition::FileAccessError); }
};

TEST(QuestionFileWriteTest, TheWholeFileGoesInOneWrite) {
  const QuestionHeading heading{"Capitals", "Me", "Europe"};
  // The trailing blank of "A1 " and the erased second item show that the bytes handed to the layer
  // have already been through the writing rules.
  const std::vector<QuestionItem> items = {Item("Q1", "A1 "), Item("ERASE: Q2", "A2"),
                                           Item("Q3", "A3")};
  RecordingWrites files;
  WriteQuestionFile("CAPITALS.QST", heading, items, false, files);
  ASSERT_EQ(files.writes.size(), 1u);
  EXPECT_EQ(files.writes[0].how, "replace");
  EXPECT_EQ(files.writes[0].name, "CAPITALS.QST");
  EXPECT_EQ(files.writes[0].bytes, QuestionFileText(heading, items, true));

  files.writes.clear();
  // The flag now asks for an append. The list was cleared first, so the count of one again covers
  // this call alone.
  WriteQuestionFile("CAPITALS.QST", heading, items, true, files);
  ASSERT_EQ(files.writes.size(), 1u);
  EXPECT_EQ(files.writes[0].how, "append");
  EXPECT_EQ(files.writes[0].bytes, QuestionFileText(heading, items, false));
  EXPECT_EQ(files.writes[0].heading, "");  // a file added to gets no heading
}

// Runs `body` in a forked child that may write no file past `limit` bytes
// (a disk that fills up part way through a write). Returns the condition
// number the child saw, 0 for none.
int RunWithFileSizeLimit(rlim_t limit, const std::function<void()>& body) {
  // Empties the output buffers before the fork; text still waiting in them would be copied into
  // the child and could come out twice.
  std::fflush(nullptr);
  // The limit and the ignored signal belong to a process, so setting them in a child leaves the
  // test program itself untouched.
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
    const rlimit small{limit, limit};
    // 200 means the limit could not be set and 201 that something other than a FileError was
    // thrown, so neither is taken for a finished write.
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(200);
    int code = 0;
    try {
      body();
    } catch (const FileError& error) {
      code = error.Number();
    } catch (...) {
      code = 201;
    }
    // Ends the child at once, without exit handlers or a flush of inherited streams. Returning
    // instead would let a second copy of the test program run on from here.
    _exit(code);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit code and gives -1, which matches no condition the caller
  // expects.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The new file is larger than the disk lets any file grow, so the write
// fails after part of it: the old file stays byte for byte and nothing of
// the new one is left behind.
TEST_F(QuestionFileTest, AWriteThatFailsPartWayLeavesTheOldFileWhole) {
  std::vector<QuestionItem> many;
  // The dots alone make 200 * 100 = 20000 bytes, far more than the 1000 bytes of growth allowed
  // below.
  for (int i = 1; i <= 200; ++i) {
    many.push_back(Item("Question " + std::to_string(i) + std::string(100, '.'), "right"));
  }
  const std::string old_bytes = Joined(NumberedFile(3)) + "no line end at the last line";
  for (const bool appending : {false, true}) {
    SCOPED_TRACE(appending ? "appending" : "replacing");
    const std::string path = Write("OLD.QST", old_bytes);
    // Leaves 1000 bytes beyond the old size, so an append, too, can begin and then fail part way.
    // The old text ends without a line end, so one added to it would show in the byte comparison.
    const rlim_t limit = old_bytes.size() + 1000;
    ASSERT_GT(QuestionFileText({}, many, !appending).size() + old_bytes.size(), limit);
    const int code = RunWithFileSizeLimit(limit, [&] {
      // The child makes a layer of its own; the parent learns the outcome from the exit code and
      // from the files left on disk.
      auto files = MakeDiskFileLayer();
      WriteQuestionFile(path, {"New", "", ""}, many, appending, *files);
    });
    EXPECT_EQ(code, static_cast<int>(FileCondition::DiskFull));
    EXPECT_EQ(Contents(path), old_bytes);
    // Lists the folder to show that no partly written file stays beside the old one under another
    // name.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
      names.push_back(entry.path().filename());
    }
    EXPECT_EQ(names, std::vector<std::string>{"OLD.QST"});
  }
}

TEST_F(QuestionFileTest, WriteThenReadRoundTrip) {
  const QuestionHeading heading{"Capitals", "Me 01-01-1990", "Europe"};
  const std::vector<QuestionItem> items = {
      Item("What is the capital of France?  ", "Paris", "paris", {"Rome", "Madrid", "", ""}),
      Item("ERASE:dropped", "x"),
      Item("The earth is flat.", "FALSE  ", "", {"TRUE", "", "", ""}),
      Item("Name a noble gas.", "neon", "argon"),
  };
  const std::string path = Path("round.qst");
  WriteQuestionFile(path, heading, items, false, *files_);
  EXPECT_FALSE(files_->IsOpen(4));

  // Only the second kept item differs from what was given: "FALSE  " comes back without its
  // blanks. The stem of items[0] keeps its own two, and the erased item is gone, so four items
  // written become three read.
  const std::vector<QuestionItem> expected = {
      items[0], Item("The earth is flat.", "FALSE", "", {"TRUE", "", "", ""}), items[3]};
  const QuestionBank bank = Load(path);
  EXPECT_EQ(bank.heading, heading);
  EXPECT_EQ(bank.items, expected);
  EXPECT_EQ(ReadQuestionFile(path, *files_).items, expected);
  EXPECT_EQ(Contents(path), QuestionFileText(heading, items, true));

  // Appending adds items without a second heading; replacing starts over.
  WriteQuestionFile(path, {"ignored", "", ""}, {Item("Appended?", "yes")}, true, *files_);
  const QuestionBank appended = Load(path);
  EXPECT_EQ(appended.heading, heading);
  // Three items from the first write and the appended one. The heading passed with the append is
  // dropped, and the file's first heading still stands.
  ASSERT_EQ(appended.ItemCount(), 4);
  EXPECT_EQ(appended.items[3].stem, "Appended?");

  WriteQuestionFile(path, heading, {Item("Only one", "A")}, false, *files_);
  EXPECT_EQ(Load(path).ItemCount(), 1);
}

TEST_F(QuestionFileTest, WriteFailuresPassUpAndCloseTheChannel) {
  const std::vector<QuestionItem> items = {Item("Q", "A")};
  // The folder does not exist, so the write fails before there is a file to fill. Writing is
  // checked on channel 4, where reading is checked on channel 1.
  EXPECT_THROW(WriteQuestionFile(Path("missing/dir/out.qst"), {}, items, false, *files_),
               FileError);
  EXPECT_FALSE(files_->IsOpen(4));
  // /dev/full refuses writes with "no space left", but not every system has it; without it this
  // half is skipped.
  if (std::filesystem::exists("/dev/full")) {
    // The link gives the device an ordinary name in the test folder. The condition expected is
    // DiskFull, the same as for the file size limit above, though the system reports a different
    // error there.
    std::filesystem::create_symlink("/dev/full", Path("FULL.QST"));
    try {
      WriteQuestionFile(Path("FULL.QST"), {}, items, false, *files_);
      ADD_FAILURE() << "writing to a full disk succeeded";
    } catch (const FileError& error) {
      EXPECT_EQ(error.Condition(), FileCondition::DiskFull);
    }
    EXPECT_FALSE(files_->IsOpen(4));
  }
}

}  // namespace
}  // namespace kv
