// The shared file helpers: reading line-list files, and the channel guard.
#include "console/file_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/file_condition.h"
#include "console/file_layer.h"
#include "support/temp_folder.h"

namespace kv {
namespace {

// A read-only layer over lines in memory. Reading line `fail_at` (0-based)
// raises `condition`; Close raises `close_condition` when one is set.
class LinesInMemory : public FileLayer {
 public:
  // The default fail_at is an index next_ does not reach, so such a layer fails only at its end.
  explicit LinesInMemory(std::vector<std::string> lines, std::size_t fail_at = SIZE_MAX,
                         FileCondition condition = FileCondition::DiskNotReady)
      : lines_(std::move(lines)), fail_at_(fail_at), condition_(condition) {}

  std::optional<FileCondition> close_condition;
  // Counts the calls that throw as well, so it also reveals an attempt to read past the wanted
  // lines.
  int reads = 0;
  int last_channel = 0;

  void OpenRead(const std::string&, int channel) override {
    // Channels count from 1 and the array from 0. A second open on a busy channel is refused, so a
    // helper that picks a taken one is noticed.
    if (open_[channel - 1]) throw FileError(FileCondition::FileAccessError);
    open_[channel - 1] = true;
    last_channel = channel;
    // There is one position for all channels: opening any of them starts the lines again, so two
    // channels cannot be read side by side.
    next_ = 0;
  }
  void OpenWrite(const std::string&, int) override { Refuse(); }
  void OpenAppend(const std::string&, int) override { Refuse(); }
  std::string ReadFileLine(int) override {
    ++reads;
    // This check comes before the one for the end, and next_ stays where it is on a throw, so
    // reading again raises the same condition.
    if (next_ == fail_at_) throw FileError(condition_);
    if (next_ >= lines_.size()) throw FileError(FileCondition::EndOfFile);
    return lines_[next_++];
  }
  // Still false in front of a failing line, so a reader that asks first goes on into the failure.
  bool AtEndOfFile(int) override { return next_ >= lines_.size(); }
  void WriteText(int, std::string_view) override { Refuse(); }
  void Close(int channel) override {
    // The channel is freed before the throw, so it counts as closed even when closing reports a
    // condition.
    open_[channel - 1] = false;
    if (close_condition) throw FileError(*close_condition);
  }
  void CloseAll() override { open_ = {}; }
  bool IsOpen(int channel) const override { return open_[channel - 1]; }
  void DeleteFile(const std::string&) override { Refuse(); }
  bool FileExists(const std::string&) override { return true; }
  void ReplaceFile(const std::string&, std::string_view) override { Refuse(); }
  void AppendRecord(const std::string&, std::string_view, std::string_view) override { Refuse(); }

 private:
  // Operations that would change a file end here, so a reading helper that tried one would get an
  // error instead of passing unnoticed.
  [[noreturn]] static void Refuse() { throw FileError(FileCondition::FileAccessError); }
  std::vector<std::string> lines_;
  std::size_t fail_at_;
  FileCondition condition_;
  std::size_t next_ = 0;
  std::array<bool, kChannelCount> open_{};
};

// Used after a read, whether it worked or failed, to show that the helper left no channel open.
bool AnyChannelOpen(const FileLayer& files) {
  for (int channel = 1; channel <= kChannelCount; ++channel) {
    if (files.IsOpen(channel)) return true;
  }
  return false;
}

class ReadTextLinesTest : public ::testing::Test {
 protected:
  // files_ is declared after folder_ and so destroyed first, which ends the layer before the
  // folder it reads from.
  testing::TempFolder folder_;
  std::unique_ptr<FileLayer> files_ = MakeDiskFileLayer();
};

TEST_F(ReadTextLinesTest, LinesUpToTheLimitFromTheDisk) {
  struct Case {
    const char* name;
    const char* bytes;
    std::size_t limit;
    std::vector<std::string> expected;
  };
  // A line end closes a line and does not begin another: "one", "two" with their ends give two
  // lines, and two bare line ends give two empty ones. A last line without its end still counts.
  const std::vector<Case> cases = {
      {"empty file", "", 84, {}},
      {"short file", "one\r\ntwo\r\n", 84, {"one", "two"}},
      {"limit cuts the file", "1\r\n2\r\n3\r\n4\r\n", 3, {"1", "2", "3"}},
      {"bare line feeds and a last line without its end", "a\n\nc", kAllLines, {"a", "", "c"}},
      {"empty lines are lines", "\r\n\r\n", kAllLines, {"", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TextFileLines read = ReadTextLines(*files_, folder_.WriteBytes("list.mnu", c.bytes), c.limit);
    EXPECT_EQ(read.lines, c.expected);
    EXPECT_FALSE(read.failure.has_value());
    EXPECT_FALSE(AnyChannelOpen(*files_));
  }
}

TEST_F(ReadTextLinesTest, MissingFileRaisesItsCondition) {
  // A file that cannot be opened throws, unlike a condition during reading, which is returned in
  // failure beside the lines read so far.
  try {
    ReadTextLines(*files_, folder_.File("ABSENT.MNU"), 84);
    FAIL() << "no condition raised";
  } catch (const FileError& error) {
    EXPECT_EQ(error.Condition(), FileCondition::FileNotFound);
  }
  EXPECT_FALSE(AnyChannelOpen(*files_));
}

// A condition while reading ends the reading with the lines before it; an
// end of the file raised by the layer is the end, not a failure.
TEST(ReadTextLinesFailureTest, ConditionKeepsTheLinesBeforeIt) {
  struct Case {
    const char* name;
    FileCondition condition;
    std::optional<FileCondition> failure;
  };
  const Case cases[] = {
      {"drive fails", FileCondition::DiskNotReady, FileCondition::DiskNotReady},
      {"line too long", FileCondition::BufferOverflow, FileCondition::BufferOverflow},
      {"end of file raised early", FileCondition::EndOfFile, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Index 2 is the line "c", so "a" and "b" are read before the condition is raised.
    LinesInMemory files({"a", "b", "c", "d"}, 2, c.condition);
    const TextFileLines read = ReadTextLines(files, "LIST.MNU");
    EXPECT_EQ(read.lines, (std::vector<std::string>{"a", "b"}));
    // Has to be an ASSERT: going on after a mismatch would look into an empty optional below.
    ASSERT_EQ(read.failure.has_value(), c.failure.has_value());
    if (c.failure) {
      EXPECT_EQ(read.failure->Condition(), *c.failure);
    }
    EXPECT_FALSE(AnyChannelOpen(files));
  }
}

TEST(ReadTextLinesFailureTest, ReadsOnAFreeChannelAndStopsWhenTold) {
  LinesInMemory files({"heading", "=====", "entry", "never read"}, 3);
  // Takes channel 1, so the helper has to find the next free one, 2, and must leave this one open
  // when it is done.
  files.OpenRead("OTHER.FIL", 1);
  std::vector<std::string> seen;
  const auto failure = ForEachTextLine(files, "LIST.MNU", [&seen](std::string& line) {
    seen.push_back(line);
    // Returning false ends the reading, but the line that caused it has already been handed over
    // and stored.
    return line != "entry";
  });
  EXPECT_FALSE(failure.has_value());  // line 4 would have failed
  EXPECT_EQ(seen, (std::vector<std::string>{"heading", "=====", "entry"}));
  // Three reads for three lines: nothing is read ahead, or the failing fourth line would have been
  // touched.
  EXPECT_EQ(files.reads, 3);
  EXPECT_EQ(files.last_channel, 2);
  EXPECT_TRUE(files.IsOpen(1));
  EXPECT_FALSE(files.IsOpen(2));
}

TEST(ChannelGuardTest, ClosesQuietlyWhenLeftEarlyAndReportsAFailingClose) {
  LinesInMemory files({"x"});
  files.close_condition = FileCondition::DiskFull;
  try {
    files.OpenRead("A.FIL", 3);
    ChannelGuard guard(files, 3);
    // The guard closes channel 3 while this error is on its way out. The DiskFull from that close
    // must not leave its destructor, since a second exception during unwinding ends the program.
    throw FileError(FileCondition::DeviceFault);
  } catch (const FileError& error) {
    EXPECT_EQ(error.Condition(), FileCondition::DeviceFault);  // the first condition wins
  }
  EXPECT_FALSE(files.IsOpen(3));

  files.OpenRead("A.FIL", 3);
  // This guard lives beyond the try block. Close called by hand passes the condition on, while the
  // destructor at the end of the test still has to keep quiet.
  ChannelGuard guard(files, 3);
  try {
    guard.Close();
    ADD_FAILURE() << "the failing close was not reported";
  } catch (const FileError& error) {
    EXPECT_EQ(error.Condition(), FileCondition::DiskFull);
  }
  EXPECT_FALSE(files.IsOpen(3));
}

}  // namespace
}  // namespace kv
