// The disk file layer under hostile and broken files: files that would
// block (FIFOs, devices), a record file without its last line end, the
// reason a write was refused, and temporary files left by ended rewrites.
#include "basics/file_layer.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "basics/file_condition.h"
#include "basics/file_helpers.h"
#include "support/bounded_child.h"
#include "support/temp_folder.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

int RaisedNumber(const std::function<void()>& action) {
  try {
    action();
  } catch (const FileError& error) {
    return error.Number();
  }
  return 0;
}

class FileLayerFaultsTest : public ::testing::Test {
 protected:
  testing::TempFolder folder_{testing::TempFolder::Current::Enter};
  std::unique_ptr<FileLayer> files_ = MakeDiskFileLayer();
};

// Every way of opening a file meets a FIFO nobody writes to or reads from
// and a device that never ends: each gives FileAccessError at once.
TEST_F(FileLayerFaultsTest, FilesThatWouldBlockAreRefusedAtOnce) {
  ASSERT_EQ(mkfifo("PIPE.QST", 0666), 0);
  ASSERT_EQ(mkfifo("OLDREPRT.REC", 0666), 0);
  const auto rewrite = [](FileLayer& f, const std::string& name) {
    f.RewriteUnderLock(name, [](std::string_view current) { return std::string(current); });
  };
  struct Case {
    const char* what;
    std::function<void(FileLayer&)> action;
  };
  const std::vector<Case> cases = {
      {"read a FIFO", [](FileLayer& f) { f.OpenRead("pipe.qst", 1); }},
      {"read a FIFO whole", [](FileLayer& f) { f.ReadWholeFile("PIPE.QST"); }},
      {"rewrite a FIFO", [&](FileLayer& f) { rewrite(f, "OLDREPRT.REC"); }},
      {"write a FIFO", [](FileLayer& f) { f.OpenWrite("PIPE.QST", 1); }},
      {"append to a FIFO", [](FileLayer& f) { f.OpenAppend("PIPE.QST", 1); }},
      {"append a record to a FIFO",
       [](FileLayer& f) { f.AppendRecord("OLDREPRT.REC", "r\r\n", "H\r\n"); }},
      {"replace a FIFO", [](FileLayer& f) { f.ReplaceFile("PIPE.QST", "new\r\n"); }},
      {"read a device", [](FileLayer& f) { f.OpenRead("/dev/zero", 1); }},
      {"read a device whole", [](FileLayer& f) { f.ReadWholeFile("/dev/zero"); }},
  };
  for (const Case& c : cases) {
    const int code = testing::ExitCodeWithin(milliseconds(3000), [&] {
      auto files = MakeDiskFileLayer();
      return RaisedNumber([&] { c.action(*files); });
    });
    EXPECT_EQ(code, static_cast<int>(FileCondition::FileAccessError)) << c.what;
  }

  // A FIFO that someone holds open for reading is still no file to write.
  const int reader = ::open("PIPE.QST", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(RaisedNumber([&] { files_->OpenWrite("PIPE.QST", 1); }), 75);
  EXPECT_EQ(RaisedNumber([&] { files_->AppendRecord("PIPE.QST", "r\r\n"); }), 75);
  ::close(reader);
  EXPECT_FALSE(files_->IsOpen(1));
}

// A record appended to a file whose last line has no line end gets a line
// of its own: the missing end is written first, in the same locked write.
TEST_F(FileLayerFaultsTest, AnAppendedRecordStandsOnALineOfItsOwn) {
  struct Case {
    const char* what;
    std::string before;
    std::string after;
  };
  const std::vector<Case> cases = {
      {"no line end", "HEAD\r\nold", "HEAD\r\nold\r\nnew\r\n"},
      {"a lone carriage return", "HEAD\r\nold\r", "HEAD\r\nold\r\nnew\r\n"},
      {"CR LF", "HEAD\r\nold\r\n", "HEAD\r\nold\r\nnew\r\n"},
      {"a bare line feed", "HEAD\r\nold\n", "HEAD\r\nold\nnew\r\n"},
      {"a new file", "", "H\r\nnew\r\n"},
  };
  for (const Case& c : cases) {
    fs::remove("R.REC");
    if (!c.before.empty()) folder_.WriteBytes("R.REC", c.before);
    files_->AppendRecord("R.REC", "new\r\n", "H\r\n");
    EXPECT_EQ(folder_.Read("R.REC"), c.after) << c.what;
  }
}

// The reason a write was refused comes with its condition, in the
// operating system's words. Permissions do not stop root, so the append
// runs as an unprivileged user in a folder that user may not write.
TEST_F(FileLayerFaultsTest, ARefusedRecordCarriesItsReason) {
  ASSERT_EQ(chmod(folder_.Path().c_str(), 0755), 0);
  const int code = testing::ExitCodeWithin(milliseconds(5000), [] {
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
      return 50;
    }
    try {
      MakeDiskFileLayer()->AppendRecord("OLDREPRT.REC", "record\r\n", "HEAD\r\n");
    } catch (const FileError& error) {
      if (error.Condition() != FileCondition::FileAccessError) return 51;
      return FailureReason(error) == "Permission denied" ? 0 : 52;
    }
    return 53;
  });
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(folder_.Exists("OLDREPRT.REC"));

  // A condition with no system error behind it gives its own description.
  EXPECT_EQ(FailureReason(FileError(FileCondition::FileAccessError, "x")), "Path/File access error");
  EXPECT_EQ(FailureReason(FileError(FileCondition::DiskFull, "x", ENOSPC)), "No space left on device");
}

// A shared record file is created for everyone the umask lets in, as
// other programs create theirs, so a group can share the folder.
TEST_F(FileLayerFaultsTest, ANewRecordFileTakesTheModeTheUmaskLeaves) {
  for (const mode_t mask : {mode_t{002}, mode_t{022}, mode_t{077}}) {
    const mode_t old_mask = umask(mask);
    fs::remove("OLDREPRT.REC");
    files_->AppendRecord("OLDREPRT.REC", "record\r\n", "HEAD\r\n");
    umask(old_mask);
    struct stat info {};
    ASSERT_EQ(stat("OLDREPRT.REC", &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask) << std::oct << mask;
  }
}

// A rewrite ended midway (kill -9) leaves its temporary file; the next
// rewrite in the folder removes those of the older name form older than a
// few minutes, but never a fresh one or one another rewrite still holds.
TEST_F(FileLayerFaultsTest, TheNextRewriteRemovesStaleTemporaries) {
  folder_.WriteBytes("OLDREPRT.REC", "HEAD\r\n");
  const std::time_t now = std::time(nullptr);
  const std::time_t stale = now - std::chrono::seconds(kStaleTemporaryAge).count() - 60;
  struct Case {
    const char* name;
    std::time_t modified;
    bool locked;
    bool removed;
  };
  const std::vector<Case> cases = {
      {".OLDREPRT.REC.ab12cd34.tmp", stale, false, true},
      {".OLDREPRT.REC.zz99zz99.tmp", stale, false, true},
      {".OLDREPRT.REC.fresh000.tmp", now - 10, false, false},
      {".OLDREPRT.REC.locked00.tmp", stale, true, false},
      {".OTHER.REC.ab12cd34.tmp", stale, false, true},  // any file's, in the same folder
      {".OLDREPRT.REC.AB12CD34.tmp", stale, false, false},  // not a name a rewrite makes
      {".OLDREPRT.REC.ab12cd34.tmp.keep", stale, false, false},
  };
  std::vector<int> locks;
  for (const Case& c : cases) {
    folder_.WriteBytes(c.name, std::string(1000, 'x'));
    const struct timespec times[2] = {{c.modified, 0}, {c.modified, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, c.name, times, 0), 0);
    if (c.locked) {
      const int fd = ::open(c.name, O_RDONLY);
      ASSERT_EQ(flock(fd, LOCK_EX), 0);
      locks.push_back(fd);
    }
  }

  files_->RewriteUnderLock("oldreprt.rec",
                           [](std::string_view current) { return std::string(current) + "R\r\n"; });
  for (const Case& c : cases) EXPECT_EQ(!folder_.Exists(c.name), c.removed) << c.name;
  EXPECT_EQ(folder_.Read("OLDREPRT.REC"), "HEAD\r\nR\r\n");

  // A whole replacement clears them the same way.
  const std::string again = ".OLDREPRT.REC.again000.tmp";
  folder_.WriteBytes(again, "x");
  const struct timespec times[2] = {{stale, 0}, {stale, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, again.c_str(), times, 0), 0);
  files_->ReplaceFile("OLDREPRT.REC", "NEW\r\n");
  EXPECT_FALSE(folder_.Exists(again));
  for (const int fd : locks) ::close(fd);
}

}  // namespace
}  // namespace kv
