// The shared file helpers: reading line-list files, and the channel guard.
#include "basics/file_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "basics/file_condition.h"
#include "basics/file_layer.h"
#include "support/temp_folder.h"
#include "support/lines_in_memory.h"

namespace kv {
namespace {

using testing::LinesInMemory;


// Shows whether a helper left a channel behind. Channels count from 1, so the loop includes
// kChannelCount itself.
bool AnyChannelOpen(const FileLayer& files) {
  for (int channel = 1; channel <= kChannelCount; ++channel) {
    if (files.IsOpen(channel)) return true;
  }
  return false;
}

class ReadTextLinesTest : public ::testing::Test {
 protected:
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
    // The same layer serves the next case, so the channel must be free again even when the limit
    // stopped the reading before the end of the file.
    EXPECT_FALSE(AnyChannelOpen(*files_));
  }
}

TEST_F(ReadTextLinesTest, MissingFileRaisesItsCondition) {
  try {
    ReadTextLines(*files_, folder_.File("ABSENT.MNU"), 84);
    // FAIL leaves the test at once, while a raised condition goes on to the channel check below. A
    // file that cannot be opened throws; a condition met while reading is returned in the result's
    // failure instead.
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
    // The layer hands out two lines and then raises the case's condition, so "c" and "d" must not
    // appear in the result.
    LinesInMemory files({"a", "b", "c", "d"}, 2, c.condition);
    const TextFileLines read = ReadTextLines(files, "LIST.MNU");
    EXPECT_EQ(read.lines, (std::vector<std::string>{"a", "b"}));
    // This check ends the test when it fails, because the next one dereferences read.failure.
    ASSERT_EQ(read.failure.has_value(), c.failure.has_value());
    if (c.failure) {
      EXPECT_EQ(read.failure->Condition(), *c.failure);
    }
    EXPECT_FALSE(AnyChannelOpen(files));
  }
}

TEST(ReadTextLinesFailureTest, ReadsOnAFreeChannelAndStopsWhenTold) {
  LinesInMemory files({"heading", "=====", "entry", "never read"}, 3);
  // Takes channel 1, so the helper has to pick channel 2 and must leave this one open when it
  // finishes.
  files.OpenRead("OTHER.FIL", 1);
  std::vector<std::string> seen;
  // Returning false stops the reading after the current line. "entry" is stored before the
  // comparison, so it is the last line seen.
  const auto failure = ForEachTextLine(files, "LIST.MNU", [&seen](std::string& line) {
    seen.push_back(line);
    return line != "entry";
  });
  EXPECT_FALSE(failure.has_value());  // line 4 would have failed
  EXPECT_EQ(seen, (std::vector<std::string>{"heading", "=====", "entry"}));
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
    // Unwinding destroys the guard, whose close fails with DiskFull. That error must stay inside
    // the destructor: an exception leaving it during unwinding would terminate the program.
    throw FileError(FileCondition::DeviceFault);
  } catch (const FileError& error) {
    EXPECT_EQ(error.Condition(), FileCondition::DeviceFault);  // the first condition wins
  }
  EXPECT_FALSE(files.IsOpen(3));

  // Channel 3 can be opened again because a failing close still frees it.
  files.OpenRead("A.FIL", 3);
  // An explicit Close passes the failure on, unlike the destructor. The guard is declared outside
  // the try block, so it is destroyed only at the end of the test, when its channel is already
  // closed.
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
