// Appending to ANSWERS.LOG: the heading once, when the file is new, then
// the lines as given; a new log shares the permissions of the records.
#include "questions/answer_log_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "basics/file_layer.h"
#include "questions/answer_log_line.h"
#include "support/temp_folder.h"

namespace kv {
namespace {

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(AnswerLogFile, TheHeadingOnceThenTheLinesAsGiven) {
  testing::TempFolder folder{testing::TempFolder::Current::Enter};
  const std::unique_ptr<FileLayer> files = MakeDiskFileLayer();
  AppendToAnswerLog(*files, {"first"});
  AppendToAnswerLog(*files, {"second", "KEY a b"});
  EXPECT_EQ(folder.Read(kAnswerLogFile), std::string(AnswerLogHeading()) + "\r\nfirst\r\nsecond\r\nKEY a b\r\n");
}

TEST(AnswerLogFile, ANewLogTakesTheModeOfTheRecords) {
  struct Case {
    mode_t records;  // 0: no records beside it
    mode_t log;
  };
  const mode_t before = ::umask(022);
  for (const Case& c : {Case{0660, 0660}, Case{0600, 0600}, Case{0764, 0664}, Case{0, 0644}}) {
    testing::TempFolder folder{testing::TempFolder::Current::Enter};
    if (c.records != 0) {
      folder.WriteLines("OLDREPRT.REC", {"records"});
      ASSERT_EQ(::chmod("OLDREPRT.REC", c.records), 0);
    }
    const std::unique_ptr<FileLayer> files = MakeDiskFileLayer();
    AppendToAnswerLog(*files, {"line"});
    EXPECT_EQ(ModeOf(kAnswerLogFile), c.log) << std::oct << c.records;
    // A log that is there keeps the mode it has.
    ASSERT_EQ(::chmod(kAnswerLogFile, 0640), 0);
    AppendToAnswerLog(*files, {"line"});
    EXPECT_EQ(ModeOf(kAnswerLogFile), 0640u);
  }
  ::umask(before);
}

}  // namespace
}  // namespace kv
