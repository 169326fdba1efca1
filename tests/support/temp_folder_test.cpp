/*
 * Checks the temporary folder helper on the real file system: creation and removal, byte-exact
 * files, and the switch of the current folder. Paths needed after removal are copied out of an
 * inner block, whose end runs the destructor under test.
 */
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace kv {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

TEST(TempFolder, IsFreshAndGoesWithEverythingInItEvenWithoutRights) {
  fs::path kept;
  {
    TempFolder folder;
    kept = folder.Path();
    ASSERT_TRUE(fs::is_directory(kept));
    EXPECT_TRUE(fs::is_empty(kept));
    EXPECT_EQ(fs::canonical(kept.parent_path()), fs::canonical(fs::temp_directory_path()));
    EXPECT_NE(TempFolder().Path(), kept);  // every folder is its own

    // A folder inside that the test took every right away from.
    fs::create_directories(kept / "locked" / "inner");
    folder.WriteBytes("locked/inner/file", "x");
    // The inner folder goes first: once "locked" has no search right, an ordinary user can't reach
    // "inner" to change it.
    fs::permissions(kept / "locked" / "inner", fs::perms::none);
    fs::permissions(kept / "locked", fs::perms::owner_read);
  }
  EXPECT_FALSE(fs::exists(kept));
}

TEST(TempFolder, WritesAndReadsBytesAndLines) {
  TempFolder folder;
  // The length is given because the zero byte would otherwise end the string after "a", leaving
  // one byte of the seven.
  const std::string bytes("a\0b\r\nc\xFF", 7);
  const std::string file = folder.WriteBytes("BYTES.BIN", bytes);
  EXPECT_EQ(file, (folder.Path() / "BYTES.BIN").string());
  EXPECT_EQ(folder.Read("BYTES.BIN"), bytes);
  EXPECT_EQ(folder.Read(file), bytes);  // a full name reads the same file

  folder.WriteBytes("BYTES.BIN", "short");  // rewriting starts afresh
  EXPECT_EQ(folder.Read("BYTES.BIN"), "short");

  folder.WriteLines("LINES.TXT", {"one", "", "three"});
  EXPECT_EQ(folder.Read("LINES.TXT"), "one\r\n\r\nthree\r\n");
  EXPECT_EQ(folder.Read("ABSENT.TXT"), "");
}

TEST(TempFolder, EnteredIsTheCurrentFolderUntilItGoes) {
  const fs::path before = fs::current_path();
  fs::path entered;
  {
    TempFolder folder(TempFolder::Current::Enter);
    entered = folder.Path();
    // The current folder is reported with symbolic links resolved, so the folder's own path is
    // resolved before comparing.
    EXPECT_EQ(fs::current_path(), fs::canonical(entered));
    folder.WriteBytes("here.txt", "x");
    EXPECT_TRUE(fs::exists("here.txt"));
  }
  EXPECT_EQ(fs::current_path(), before);
  EXPECT_FALSE(fs::exists(entered));

  TempFolder kept_out;
  EXPECT_EQ(fs::current_path(), before);
}

}  // namespace
}  // namespace kv
