// A shared file rewritten under its lock in pieces: the callback reads the
// file as it stands, and the new contents written piece by piece replace
// it as a whole replacement would, keeping its mode and its hard links.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "basics/file_layer.h"
#include "support/temp_folder.h"

namespace kv {
namespace {

using testing::TempFolder;

TEST(RewriteInPiecesTest, PiecesReplaceTheFileKeepingItsModeAndLinks) {
  // Larger than one piece read, so that the file comes in several.
  std::string old_text;
  for (int i = 0; old_text.size() < 3 * 1024 * 1024; ++i) old_text += "record " + std::to_string(i) + "\r\n";
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "a second hard link" : "a plain file");
    TempFolder folder(TempFolder::Current::Enter);
    folder.WriteBytes("OLDREPRT.REC", old_text);
    ASSERT_EQ(::chmod("OLDREPRT.REC", 0640), 0);
    if (linked) {
      ASSERT_EQ(::link("OLDREPRT.REC", "LINKED.REC"), 0);
    }
    auto files = MakeDiskFileLayer();

    std::string seen;
    int pieces_seen = 0;
    files->RewriteUnderLockInPieces("OLDREPRT.REC", [&](const FileLayer::NextPiece& next_piece) {
      for (std::string_view piece = next_piece(); !piece.empty(); piece = next_piece()) {
        seen += piece;
        ++pieces_seen;
      }
      return ContentsWriter([](const ContentsPut& put) {
        put("heading\r\n");
        for (int i = 0; i < 50000; ++i) put("line " + std::to_string(i) + "\r\n");
      });
    });
    EXPECT_EQ(seen, old_text);
    EXPECT_GT(pieces_seen, 1);

    std::string expected = "heading\r\n";
    for (int i = 0; i < 50000; ++i) expected += "line " + std::to_string(i) + "\r\n";
    EXPECT_EQ(folder.Read("OLDREPRT.REC"), expected);
    if (linked) {
      EXPECT_EQ(folder.Read("LINKED.REC"), expected);
    }
    struct stat info {};
    ASSERT_EQ(::stat("OLDREPRT.REC", &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
  }
}

}  // namespace
}  // namespace kv
