// Replacing a whole file keeps what the file is (the real file behind a
// link, its hard links, owner, group and mode), refuses a file its user may
// not write, and a replacement killed at any step leaves a whole file and,
// once a program has started in the folder again, nothing else.
#include "basics/safe_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "basics/file_condition.h"
#include "basics/file_layer.h"
#include "support/bounded_child.h"
#include "support/temp_folder.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

const std::string kOld = "OLD TITLE\r\n\r\n\r\nQ\r\n\r\nR\r\n\r\n\r\n\r\n\r\n\r\n";
const std::string kNew = "NEW TITLE\r\nAUTHOR\r\n\r\nQ\r\n\r\nR\r\n\r\nW1\r\n\r\n\r\n\r\n";

struct stat StatOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info;
}

// The names in the folder that a replacement makes for itself.
std::vector<std::string> LeftOver(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".tmp") || name.ends_with(".kvcopy")) found.push_back(name);
  }
  return found;
}

// Runs `body` as the unprivileged user nobody (the test runs as root, whom
// permissions do not stop) and returns its exit code.
int AsNobody(const std::function<int()>& body) {
  return testing::ExitCodeWithin(milliseconds(10000), [&body] {
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNoGroup) != 0 || setuid(kNobody) != 0)) {
      return 90;
    }
    return body();
  });
}

// Outcomes of a replacement run as nobody: 0 written, 1 refused for access.
int ReplaceAsNobody(const std::string& path) {
  return AsNobody([&path] {
    try {
      ReplaceFileAt(path, kNew);
    } catch (const FileError& error) {
      return error.Condition() == FileCondition::FileAccessError ? 1 : 2;
    }
    return 0;
  });
}

class SafeReplaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to play other users";
    ASSERT_EQ(chmod(folder_.Path().c_str(), 0755), 0);
  }
  testing::TempFolder folder_{testing::TempFolder::Current::Enter};
};

// Links: the real file gets the new bytes and the links stay links.
TEST_F(SafeReplaceTest, LinksKeepPointingAtTheRealFile) {
  fs::create_directory("shared");
  folder_.WriteBytes("shared/REAL.QST", kOld);
  fs::create_symlink("shared/REAL.QST", "LINK.QST");
  fs::create_symlink("LINK.QST", "LINK2.QST");  // a link to a link
  fs::create_hard_link("shared/REAL.QST", "HARD.QST");
  const ino_t inode = StatOf("shared/REAL.QST").st_ino;

  struct Case {
    const char* name;
    std::string contents;
  };
  const std::vector<Case> cases = {{"LINK.QST", kNew}, {"LINK2.QST", kOld}, {"HARD.QST", kNew}};
  for (const Case& c : cases) {
    auto files = MakeDiskFileLayer();
    files->ReplaceFile(c.name, c.contents);
    EXPECT_TRUE(S_ISLNK(StatOf("LINK.QST").st_mode)) << c.name;
    EXPECT_TRUE(S_ISLNK(StatOf("LINK2.QST").st_mode)) << c.name;
    EXPECT_EQ(StatOf("shared/REAL.QST").st_ino, inode) << c.name;
    EXPECT_EQ(StatOf("HARD.QST").st_ino, inode) << c.name;
    EXPECT_EQ(StatOf("shared/REAL.QST").st_nlink, 2u) << c.name;
    EXPECT_EQ(folder_.Read("shared/REAL.QST"), c.contents) << c.name;
    EXPECT_TRUE(LeftOver(folder_.Path()).empty()) << c.name;
    EXPECT_TRUE(LeftOver(folder_.Path() / "shared").empty()) << c.name;
  }
}

// Who may write what: the owner, group and mode stay; a file its user may
// not write is refused and stays exactly as it was, whoever owns the folder.
TEST_F(SafeReplaceTest, OwnerGroupAndModeStayAndReadOnlyFilesAreRefused) {
  struct Case {
    const char* what;
    uid_t owner;
    gid_t group;
    mode_t mode;
    mode_t folder_mode;  // of the folder holding the file
    bool as_nobody;
    int outcome;  // 0 written, 1 refused
  };
  const std::vector<Case> cases = {
      {"own file, other group, 0640", 0, kNoGroup, 0640, 0755, false, 0},
      {"own file 0600", 0, 0, 0600, 0700, false, 0},
      {"no write bit at all, even for root", 0, 0, 0444, 0755, false, 1},
      {"someone else's 0644 in a folder open to all", 0, 0, 0644, 0777, true, 1},
      {"someone else's 0644 in a sticky shared folder", 0, 0, 0644, 01777, true, 1},
      {"someone else's 0666 file: written in place", 0, 0, 0666, 0777, true, 0},
      {"own 0644 file in a folder nobody may not write", kNobody, kNoGroup, 0644, 0755, true, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string folder = folder_.File("f" + std::to_string(++n));
    fs::create_directory(folder);
    const std::string path = folder + "/DATA.QST";
    folder_.WriteBytes(path, kOld);
    ASSERT_EQ(chown(path.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    ASSERT_EQ(chmod(folder.c_str(), c.folder_mode), 0);
    const ino_t inode = StatOf(path).st_ino;

    int outcome = 0;
    if (c.as_nobody) {
      outcome = ReplaceAsNobody(path);
    } else {
      try {
        ReplaceFileAt(path, kNew);
      } catch (const FileError& error) {
        outcome = error.Condition() == FileCondition::FileAccessError ? 1 : 2;
      }
    }
    EXPECT_EQ(outcome, c.outcome) << c.what;
    EXPECT_EQ(folder_.Read(path), c.outcome == 0 ? kNew : kOld) << c.what;
    const struct stat after = StatOf(path);
    EXPECT_EQ(after.st_uid, c.owner) << c.what;
    EXPECT_EQ(after.st_gid, c.group) << c.what;
    EXPECT_EQ(after.st_mode & 07777, c.mode) << c.what;
    if (c.as_nobody) {
      EXPECT_EQ(after.st_ino, inode) << c.what;
    }
    EXPECT_TRUE(LeftOver(folder).empty()) << c.what;
  }
}

// A replacement killed at each of its steps, by the rename and in place
// (the file has a second link): the file is whole at every moment, old or
// new; after the start of a program in the folder no file of the
// replacement is left, and a file caught half written holds the old bytes.
TEST_F(SafeReplaceTest, AKillAtAnyStepLeavesAWholeFileAndNothingAfterTheNextStart) {
  struct Case {
    const char* what;
    bool second_link;
    ReplaceStep step;
    const std::string& after_start;
  };
  const std::vector<Case> cases = {
      {"renaming: new bytes written", false, ReplaceStep::TemporaryWritten, kOld},
      {"in place: copy written", true, ReplaceStep::SafeCopyWritten, kOld},
      {"in place: half written", true, ReplaceStep::HalfWrittenInPlace, kOld},
      {"in place: all written", true, ReplaceStep::WrittenInPlace, kNew},
  };
  for (const Case& c : cases) {
    fs::remove("DATA.QST");
    fs::remove("OTHER.QST");
    // A long file, so that half of it is not the old one.
    std::string old_bytes = kOld, new_bytes = kNew;
    for (int i = 0; i < 2000; ++i) old_bytes += "OLD ITEM LINE\r\n", new_bytes += "NEW ITEM LINE\r\n";
    folder_.WriteBytes("DATA.QST", old_bytes);
    if (c.second_link) fs::create_hard_link("DATA.QST", "OTHER.QST");

    const int code = testing::ExitCodeWithin(milliseconds(10000), [&] {
      ReplaceFileAt("DATA.QST", new_bytes, [&](ReplaceStep step) {
        if (step == c.step) ::kill(::getpid(), SIGKILL);
      });
      return 0;
    });
    EXPECT_EQ(code, -2) << c.what;  // killed
    const std::string killed = folder_.Read("DATA.QST");
    if (c.step != ReplaceStep::HalfWrittenInPlace) {
      EXPECT_TRUE(killed == old_bytes || killed == new_bytes) << c.what;
    }
    EXPECT_FALSE(LeftOver(folder_.Path()).empty()) << c.what;

    ClearKilledRewritesAtStart();
    EXPECT_TRUE(LeftOver(folder_.Path()).empty()) << c.what;
    const std::string& expected = &c.after_start == &kOld ? old_bytes : new_bytes;
    EXPECT_EQ(folder_.Read("DATA.QST"), expected) << c.what;
    if (c.second_link) {
      EXPECT_EQ(StatOf("DATA.QST").st_ino, StatOf("OTHER.QST").st_ino) << c.what;
    }
  }
}

// The clearing never takes what a running replacement holds, nor the safe
// copy of another user, nor a safe copy that names a file elsewhere.
TEST_F(SafeReplaceTest, TheClearingLeavesWhatItMustNotTouch) {
  folder_.WriteBytes("DATA.QST", kOld);
  fs::create_directory("elsewhere");
  folder_.WriteBytes("elsewhere/VICTIM.QST", kOld);
  const std::string dead = std::to_string(0x7ffffff0);  // no such process
  const std::string heading_elsewhere =
      "KV SAFE COPY\n" + folder_.File("elsewhere/VICTIM.QST") + "\n1 1 0000000000000000\nX";
  struct Case {
    std::string name;
    std::string bytes;
    uid_t owner;
    bool held;
    bool removed;
  };
  const std::vector<Case> cases = {
      {".DATA.QST." + dead + ".abcd1234.tmp", "x", 0, false, true},
      {".DATA.QST." + std::to_string(getpid()) + ".abcd1234.tmp", "x", 0, true, false},
      {".DATA.QST." + dead + ".abcd1234.kvcopy", "KV SAFE COPY\n", kNobody, false, false},
      {".VICTIM.QST." + dead + ".abcd1234.kvcopy", heading_elsewhere, 0, false, false},
      {".DATA.QST." + dead + ".ABCD1234.tmp", "x", 0, false, false},  // no name of ours
  };
  std::vector<int> held;
  for (const Case& c : cases) {
    folder_.WriteBytes(c.name, c.bytes);
    ASSERT_EQ(chown(c.name.c_str(), c.owner, 0), 0);
    if (c.held) {
      const int fd = ::open(c.name.c_str(), O_RDONLY);
      ASSERT_EQ(flock(fd, LOCK_EX), 0);
      held.push_back(fd);
    }
  }
  ClearKilledRewrites(".");
  for (const Case& c : cases) EXPECT_EQ(!folder_.Exists(c.name), c.removed) << c.name;
  EXPECT_EQ(folder_.Read("elsewhere/VICTIM.QST"), kOld);
  for (const int fd : held) ::close(fd);
}

}  // namespace
}  // namespace kv
