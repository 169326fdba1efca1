// The disk file layer against a real temporary folder: conditions from
// real causes, line reading, writing, letter-case lookup, safe replacement
// and locked appends from many processes.
#include "basics/file_layer.h"
#include "basics/local_paths.h"
#include "basics/open_beneath.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "basics/file_condition.h"
#include "support/temp_folder.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The condition number that `action` raises, or 0 when it raises none.
int RaisedNumber(const std::function<void()>& action) {
  try {
    action();
  } catch (const FileError& error) {
    return error.Number();
  }
  return 0;
}

// Runs `body` in a forked child, as an unprivileged user when the tests run
// as root (permission bits do not stop root). Returns the child's exit code.
int RunUnprivileged(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0) {
      if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(200);
    }
    int code = 201;
    try {
      code = body();
    } catch (...) {
    }
    _exit(code);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Each test runs in a fresh temporary folder that is also the current one.
class FileLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    chmod(folder_.Path().c_str(), 0755);  // an unprivileged child must get in
  }

  std::vector<std::string> ReadAllLines(const std::string& name) {
    std::vector<std::string> lines;
    files_->OpenRead(name, 1);
    while (!files_->AtEndOfFile(1)) lines.push_back(files_->ReadFileLine(1));
    return lines;
  }

  testing::TempFolder folder_{testing::TempFolder::Current::Enter};
  std::unique_ptr<FileLayer> files_ = MakeDiskFileLayer();
};

TEST_F(FileLayerTest, EachConditionComesFromItsRealCause) {
  folder_.WriteBytes("present.txt", "x\r\n");
  folder_.WriteBytes("huge.bin", std::string(3 * 1024 * 1024, 'x'));
  fs::create_directory("folder");
  struct Case {
    const char* what;
    std::function<void(FileLayer&)> action;
    FileCondition expected;
  };
  const std::vector<Case> cases = {
      {"missing file", [](FileLayer& f) { f.OpenRead("absent.txt", 1); }, FileCondition::FileNotFound},
      {"missing folder", [](FileLayer& f) { f.OpenRead("nowhere\\absent.txt", 1); },
       FileCondition::PathNotFound},
      {"write into missing folder", [](FileLayer& f) { f.OpenWrite("nowhere/new.txt", 1); },
       FileCondition::PathNotFound},
      {"a file used as a folder", [](FileLayer& f) { f.OpenRead("present.txt/inner", 1); },
       FileCondition::PathNotFound},
      {"append record into missing folder",
       [](FileLayer& f) { f.AppendRecord("nowhere/r.rec", "r\r\n"); }, FileCondition::PathNotFound},
      {"NUL byte in name", [](FileLayer& f) { f.OpenRead(std::string("pre\0sent.txt", 12), 1); },
       FileCondition::BadFileName},
      {"empty name", [](FileLayer& f) { f.OpenWrite("", 1); }, FileCondition::BadFileName},
      {"channel 0", [](FileLayer& f) { f.OpenRead("present.txt", 0); }, FileCondition::BadFileName},
      {"channel 5", [](FileLayer& f) { f.OpenRead("present.txt", 5); }, FileCondition::BadFileName},
      {"read on a closed channel", [](FileLayer& f) { f.ReadFileLine(2); }, FileCondition::BadFileName},
      {"close a closed channel", [](FileLayer& f) { f.Close(3); }, FileCondition::BadFileName},
      {"channel already open",
       [](FileLayer& f) {
         f.OpenRead("present.txt", 1);
         f.OpenRead("present.txt", 1);
       },
       FileCondition::FileAccessError},
      {"reading a channel opened for writing",
       [](FileLayer& f) {
         f.OpenWrite("out.txt", 1);
         f.ReadFileLine(1);
       },
       FileCondition::FileAccessError},
      {"a folder opened as a file", [](FileLayer& f) { f.OpenRead("folder", 1); },
       FileCondition::FileAccessError},
      {"a folder opened for writing", [](FileLayer& f) { f.OpenWrite("folder", 1); },
       FileCondition::FileAccessError},
      {"a line too long to be text",
       [](FileLayer& f) {
         f.OpenRead("huge.bin", 1);
         f.ReadFileLine(1);
       },
       FileCondition::BufferOverflow},
      {"delete a missing file", [](FileLayer& f) { f.DeleteFile("absent.txt"); },
       FileCondition::FileNotFound},
      {"delete in a missing folder", [](FileLayer& f) { f.DeleteFile("nowhere/absent.txt"); },
       FileCondition::PathNotFound},
  };
  for (const Case& c : cases) {
    auto files = MakeDiskFileLayer();
    EXPECT_EQ(RaisedNumber([&] { c.action(*files); }), static_cast<int>(c.expected)) << c.what;
  }
}

TEST_F(FileLayerTest, AFullDiskRaisesDiskFullAtTheLatestOnClose) {
  // A short text stays buffered until Close.
  files_->OpenWrite("/dev/full", 1);
  files_->WriteLine(1, "one line");
  EXPECT_EQ(RaisedNumber([&] { files_->Close(1); }), 61);
  EXPECT_FALSE(files_->IsOpen(1));

  // A long one fails while writing; Close then frees the channel quietly.
  files_->OpenAppend("/dev/full", 2);
  const std::string block(200 * 1024, 'x');
  EXPECT_EQ(RaisedNumber([&] { files_->WriteText(2, block); }), 61);
  EXPECT_EQ(RaisedNumber([&] { files_->WriteText(2, "more"); }), 61);
  EXPECT_EQ(RaisedNumber([&] { files_->Close(2); }), 0);
  EXPECT_FALSE(files_->IsOpen(2));

  EXPECT_EQ(RaisedNumber([&] { files_->AppendRecord("/dev/full", "record\r\n", "HEAD\r\n"); }), 61);
}

TEST_F(FileLayerTest, AFileWithoutPermissionRaisesAccessError) {
  folder_.WriteBytes("secret.txt", "hidden\r\n");
  chmod("secret.txt", 0);
  const int read_code = RunUnprivileged([] {
    auto files = MakeDiskFileLayer();
    return RaisedNumber([&] { files->OpenRead("secret.txt", 1); });
  });
  const int write_code = RunUnprivileged([] {
    auto files = MakeDiskFileLayer();
    return RaisedNumber([&] { files->OpenAppend("SECRET.TXT", 1); });
  });
  EXPECT_EQ(read_code, 75);
  EXPECT_EQ(write_code, 75);
  chmod("secret.txt", 0600);
  EXPECT_EQ(folder_.Read("secret.txt"), "hidden\r\n");
}

TEST_F(FileLayerTest, LinesSplitAtLineFeedsWithOrWithoutCarriageReturnAndAtLoneReturns) {
  const std::string long_part(65535, 'x');  // puts CR and LF in different reads
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"\r\n", {""}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\ntwo\n", {"one", "two"}},
      {"one\r\ntwo", {"one", "two"}},
      {"one\r\n\r\n\nlast", {"one", "", "", "last"}},
      {"bare\rCR kept\r\n", {"bare\rCR kept"}},
      {std::string("nul\0and \xff\x1a bytes\n", 17), {std::string("nul\0and \xff\x1a bytes", 16)}},
      {long_part + "\r\nnext", {long_part, "next"}},
      // Files whose lines end in carriage returns alone.
      {"one\rtwo\r", {"one", "two"}},
      {"one\r\rthree", {"one", "", "three"}},
      {long_part + "\rnext\r", {long_part, "next"}},
      {std::string(65536, 'y') + "\rnext", {std::string(65536, 'y'), "next"}},
  };
  for (const Case& c : cases) {
    folder_.WriteBytes("lines.txt", c.bytes);
    EXPECT_EQ(ReadAllLines("lines.txt"), c.lines) << c.bytes.substr(0, 40);
    EXPECT_EQ(RaisedNumber([&] { files_->ReadFileLine(1); }), 62) << c.bytes.substr(0, 40);
    files_->Close(1);
  }
}

TEST_F(FileLayerTest, ReadingWithoutAskingForTheEndStillStopsAtTheEnd) {
  folder_.WriteBytes("two.txt", "a\r\nb");
  files_->OpenRead("two.txt", 4);
  EXPECT_EQ(files_->ReadFileLine(4), "a");
  EXPECT_EQ(files_->ReadFileLine(4), "b");
  EXPECT_TRUE(files_->AtEndOfFile(4));
  EXPECT_EQ(RaisedNumber([&] { files_->ReadFileLine(4); }), 62);
  EXPECT_EQ(RaisedNumber([&] { files_->ReadFileLine(4); }), 62);
}

TEST_F(FileLayerTest, WritingKeepsBytesAndEndsLinesWithCrLf) {
  folder_.WriteBytes("out.txt", "old contents that must go");
  files_->OpenWrite("out.txt", 1);
  files_->WriteText(1, std::string("a\nb\0", 4));
  files_->WriteLine(1, "c");
  files_->WriteLine(1, "");
  files_->Close(1);
  EXPECT_EQ(folder_.Read("out.txt"), std::string("a\nb\0c\r\n\r\n", 9));

  files_->OpenAppend("new.txt", 2);  // created when missing
  files_->WriteLine(2, "first");
  files_->Close(2);
  files_->OpenAppend("new.txt", 2);
  files_->WriteLine(2, "second");
  files_->Close(2);
  EXPECT_EQ(folder_.Read("new.txt"), "first\r\nsecond\r\n");

  // More than one buffer's worth arrives whole and in order.
  std::string big;
  for (int i = 0; i < 20000; ++i) big += std::to_string(i) + "\r\n";
  files_->OpenWrite("big.txt", 3);
  for (std::size_t at = 0; at < big.size(); at += 1000) files_->WriteText(3, big.substr(at, 1000));
  files_->Close(3);
  EXPECT_EQ(folder_.Read("big.txt"), big);
}

TEST_F(FileLayerTest, CloseAllClosesEveryChannelAndDeleteRemovesFiles) {
  for (int channel = 1; channel <= kChannelCount; ++channel) {
    files_->OpenWrite("c" + std::to_string(channel) + ".txt", channel);
    files_->WriteLine(channel, "line");
  }
  files_->CloseAll();
  for (int channel = 1; channel <= kChannelCount; ++channel) {
    EXPECT_FALSE(files_->IsOpen(channel));
    EXPECT_EQ(folder_.Read("c" + std::to_string(channel) + ".txt"), "line\r\n");
  }
  fs::create_directory("folder");
  EXPECT_TRUE(files_->FileExists("C1.TXT"));
  EXPECT_FALSE(files_->FileExists("folder"));
  EXPECT_FALSE(files_->FileExists(std::string("c1\0.txt", 7)));
  files_->DeleteFile("c1.TXT");
  EXPECT_FALSE(files_->FileExists("c1.txt"));
  EXPECT_FALSE(fs::exists("c1.txt"));
}

TEST_F(FileLayerTest, NamesAreFoundWithoutRegardToLetterCase) {
  fs::create_directory("Tests");
  folder_.WriteBytes("Tests/Bio.QST", "Biology\r\n");
  EXPECT_EQ(ResolvePath("tests\\BIO.qst"), "Tests/Bio.QST");
  EXPECT_EQ(ReadAllLines("tests\\BIO.qst"), std::vector<std::string>{"Biology"});
  files_->Close(1);

  // A complete path with a drive letter, and a drive-relative name.
  EXPECT_EQ(ReadAllLines("C:" + folder_.Path().string() + "\\TESTS\\bio.qst"),
            std::vector<std::string>{"Biology"});
  files_->Close(1);
  fs::current_path("Tests");
  EXPECT_EQ(ResolvePath("c:bio.QST"), "Bio.QST");
  fs::current_path(folder_.Path());

  // Among several matches the first in sorted order wins.
  folder_.WriteBytes("Tests/data.TXT", "lower\r\n");
  folder_.WriteBytes("Tests/DATA.TXT", "upper\r\n");
  EXPECT_EQ(ResolvePath("TESTS/Data.txt"), "Tests/DATA.TXT");

  // A new file goes into the folder as it is spelt on disk, and a missing
  // file in a found folder is a missing file, not a missing folder.
  files_->OpenWrite("TESTS\\New.txt", 2);
  files_->Close(2);
  EXPECT_TRUE(fs::exists("Tests/New.txt"));
  EXPECT_EQ(RaisedNumber([&] { files_->OpenRead("tests/absent.qst", 1); }), 53);
  EXPECT_EQ(RaisedNumber([&] { files_->OpenRead("tests/nowhere/absent.qst", 1); }), 76);
}

// The older tools named files in code page 437 ("R\x90SUM\x90.QST" for
// RÉSUMÉ.QST); the programs hold names as UTF-8. A name not on the disk
// as written is looked for in its code page 437 bytes, then either form
// without regard to letter case; a file named in UTF-8 on the disk keeps
// matching, and wins where both are there. The walk of a remote user's
// names beneath a folder finds the same files.
TEST_F(FileLayerTest, NamesAreFoundInTheirCodePage437BytesToo) {
  struct Case {
    std::vector<std::string> on_disk;  // made in this order; "/" ends a folder
    std::string typed;
    std::string read;  // what the file found holds: its name on the disk, or "53" not found
  };
  const Case cases[] = {
      {{"R\x90SUM\x90.QST"}, "R\u00c9SUM\u00c9.QST", "R\x90SUM\x90.QST"},
      {{"r\x82sum\x82.qst"}, "R\u00e9SUM\u00e9.QST", "r\x82sum\x82.qst"},      // and by letter case
      {{"\u00dcbung.QST"}, "\u00dcbung.QST", "\u00dcbung.QST"},                 // UTF-8 on the disk
      {{"\u00dcbung.qst"}, "\u00dcbung.QST", "\u00dcbung.qst"},
      {{"\x8Eltere/", "\x8Eltere/Alt.QST"}, "\u00c4ltere\\ALT.qst", "\x8Eltere/Alt.QST"},
      {{"\u00c9.QST", "\x90.QST"}, "\u00c9.QST", "\u00c9.QST"},
      {{"\u00c9.QST", "\x90.qst"}, "\u00c9.qst", "\x90.qst"},  // an exact form before letter case
      // A name without a code page 437 form has no second form to try.
      {{"?.QST"}, "\u03a9.QST", "53"},
      {{"R\x90SUM\x90.QST"}, "RESUME.QST", "53"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.typed));
    const std::string folder = "case" + std::to_string(++n);
    fs::create_directory(folder);
    for (const std::string& name : c.on_disk) {
      if (name.ends_with('/')) {
        fs::create_directory(folder + "/" + name);
      } else {
        folder_.WriteBytes(folder + "/" + name, name + "\r\n");
      }
    }
    const std::string typed = folder + "\\" + c.typed;
    const int raised = RaisedNumber([&] { files_->OpenRead(typed, 1); });
    if (raised != 0) {
      EXPECT_EQ(std::to_string(raised), c.read);
    } else {
      EXPECT_EQ(files_->ReadFileLine(1), c.read);
      files_->Close(1);
    }
    EXPECT_EQ(files_->FileExists(typed), c.read != "53");

    int error = 0;
    const int fd = OpenFileBeneath({folder + "/"}, c.typed, error);
    char text[64] = {};
    const ssize_t got = fd >= 0 ? ::read(fd, text, sizeof text - 1) : 0;
    if (fd >= 0) ::close(fd);
    const std::string beneath = fd >= 0 ? std::string(text, static_cast<std::size_t>(std::max<ssize_t>(got, 0)))
                                        : error == ENOENT ? "53" : std::to_string(error);
    EXPECT_EQ(beneath.substr(0, beneath.find('\r')), c.read);
  }
  // The forms, in the order they are tried.
  EXPECT_EQ(DiskNameForms("R\u00c9SUM\u00c9.QST"), (std::vector<std::string>{"R\u00c9SUM\u00c9.QST", "R\x90SUM\x90.QST"}));
  EXPECT_EQ(DiskNameForms("BIO.QST"), std::vector<std::string>{"BIO.QST"});
  EXPECT_EQ(DiskNameForms("\u65e5.QST"), std::vector<std::string>{"\u65e5.QST"});
}

TEST(CompletePathTest, DriveOrLeadingSeparatorMakesACompletePath) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"C:\\KV\\BIO.QST", true}, {"A:BIO.QST", true}, {"/home/kv/bio.qst", true},
      {"\\KV\\BIO.QST", true},   {"BIO.QST", false},  {"KV\\BIO.QST", false},
      {"kv/bio.qst", false},     {"", false},
  };
  for (const auto& [name, complete] : cases) EXPECT_EQ(IsCompletePath(name), complete) << name;
}

TEST_F(FileLayerTest, ReplacingAFileLeavesNoTemporaryBehind) {
  folder_.WriteBytes("QUESTFIL.MNU", "old catalogue\r\n");
  chmod("QUESTFIL.MNU", 0640);
  files_->ReplaceFile("questfil.mnu", "new catalogue\r\n");
  EXPECT_EQ(folder_.Read("QUESTFIL.MNU"), "new catalogue\r\n");
  EXPECT_EQ(fs::status("QUESTFIL.MNU").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  files_->ReplaceFile("FRESH.FIL", "");
  EXPECT_EQ(FolderEntries("."), (std::vector<std::string>{"FRESH.FIL", "QUESTFIL.MNU"}));
  EXPECT_EQ(RaisedNumber([&] { files_->ReplaceFile("nowhere/x.fil", "x"); }), 76);
}

TEST_F(FileLayerTest, AFailedReplacementLeavesTheOldFileByteForByte) {
  fs::create_directory("shared");
  const std::string old_bytes = std::string("line one\r\nline\0two\r\n", 20);
  folder_.WriteBytes("shared/OLDREPRT.REC", old_bytes);
  chmod("shared", 0555);
  const int code = RunUnprivileged([] {
    auto files = MakeDiskFileLayer();
    return RaisedNumber([&] { files->ReplaceFile("shared/OLDREPRT.REC", "replacement\r\n"); });
  });
  EXPECT_EQ(code, 75);
  EXPECT_EQ(folder_.Read("shared/OLDREPRT.REC"), old_bytes);
  EXPECT_EQ(FolderEntries("shared"), std::vector<std::string>{"OLDREPRT.REC"});
}

// A device named for replacement gets the contents as written and stays a
// device: renaming a new file over it would take the device away.
TEST_F(FileLayerTest, ReplacingADeviceWritesToItAndKeepsIt) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  fs::create_symlink("/dev/full", "FULL.FIL");
  EXPECT_EQ(RaisedNumber([&] { files_->ReplaceFile("FULL.FIL", "new contents\r\n"); }), 61);
  EXPECT_TRUE(fs::is_symlink("FULL.FIL"));
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_EQ(FolderEntries("."), std::vector<std::string>{"FULL.FIL"});

  if (fs::exists("/dev/null")) {
    fs::create_symlink("/dev/null", "NULL.FIL");
    EXPECT_EQ(RaisedNumber([&] { files_->ReplaceFile("NULL.FIL", "gone\r\n"); }), 0);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
  }
}

TEST_F(FileLayerTest, ConcurrentAppendsKeepEveryRecordWhole) {
  constexpr int kProcesses = 20;
  constexpr int kRecords = 500;
  const std::string heading = "HEADING OF THE RECORDS FILE\r\n";
  const std::string filler(80, '.');
  std::vector<pid_t> children;
  int gate[2];
  ASSERT_EQ(pipe(gate), 0);  // every child starts when the parent closes it
  std::fflush(nullptr);
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t pid = fork();
    if (pid == 0) {
      close(gate[1]);
      char byte;
      while (read(gate[0], &byte, 1) > 0) {
      }
      auto files = MakeDiskFileLayer();
      int code = 0;
      try {
        for (int r = 0; r < kRecords; ++r) {
          files->AppendRecord("REPORTS.REC",
                              std::to_string(p) + " " + std::to_string(r) + " " + filler + "\r\n",
                              heading);
        }
      } catch (...) {
        code = 1;
      }
      _exit(code);
    }
    children.push_back(pid);
  }
  close(gate[0]);
  close(gate[1]);
  for (const pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  const std::string all = folder_.Read("REPORTS.REC");
  ASSERT_EQ(all.compare(0, heading.size(), heading), 0);
  std::map<int, std::vector<bool>> seen;
  int lines = 0;
  std::size_t at = heading.size();
  while (at < all.size()) {
    const auto end = all.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    std::istringstream line(all.substr(at, end - at));
    int p = -1, r = -1;
    std::string rest;
    line >> p >> r >> rest;
    ASSERT_TRUE(p >= 0 && p < kProcesses && r >= 0 && r < kRecords) << all.substr(at, end - at);
    EXPECT_EQ(rest, filler);
    auto& marks = seen[p];
    marks.resize(kRecords);
    EXPECT_FALSE(marks[r]) << "record twice: " << p << " " << r;
    marks[r] = true;
    ++lines;
    at = end + 2;
  }
  EXPECT_EQ(lines, kProcesses * kRecords);
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kProcesses));
}

}  // namespace
}  // namespace kv
