/*
 * Pins down how a write-program run starts and what it hands back when it ends early or by BYE. A
 * test builds a WriterFixture, puts a menu file in its folder, queues the replies it expects to
 * need and calls Run, then compares the returned hand-over with the block it started from. What
 * the user saw is read from snapshots, kept apart for prompts and for pauses. Replies and changes
 * to the folder have to come before Run.
 */
#include "writer/menu/writer_start.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "writer/writer_fixture.h"

namespace kv {
namespace {

using testing::WriterFixture;

TEST(WriterStart, WithoutBothIdentityLinesHandsOverToTheLauncherAtOnce) {
  // One empty line is enough to hand over, so either line alone is tried as well as both.
  for (const auto& [line1, line2] : {std::pair{"", "Hill"}, {"Ann", ""}, {"", ""}}) {
    HandOverBlock block = testing::TestBlock();
    block.launcher_line1 = line1;
    block.launcher_line2 = line2;
    WriterFixture f(block);
    f.InstallMenuFile();
    const auto handed = f.Run();
    ASSERT_TRUE(handed.has_value());
    EXPECT_EQ(handed->target, "kv");
    EXPECT_EQ(handed->block, block);
    // No snapshot means that no prompt was reached, so no reply is queued here.
    EXPECT_TRUE(f.keys.Snapshots().empty());
    EXPECT_EQ(f.console.CursorRow(), 3);
  }
}

TEST(WriterStart, BlankIdentityLinesAreNotEmpty) {
  HandOverBlock block = testing::TestBlock();
  // A single space counts as an identity line. The run then reaches the menu, which takes the BYE.
  block.launcher_line1 = " ";
  block.launcher_line2 = " ";
  WriterFixture f(block);
    f.InstallMenuFile();
  f.keys.Line("BYE");
  const auto handed = f.Run();
  ASSERT_TRUE(handed.has_value());
  EXPECT_EQ(handed->block.skip_flag, "Skip");
}

TEST(WriterStart, SeedsTheRandomNumbersOnceTheMenuComes) {
  WriterFixture f;
    f.InstallMenuFile();
  f.keys.Line("BYE");
  f.Run();
  // The seed is the seconds since midnight on the fixture's clock, with the fraction kept: 32400 +
  // 300 + 3.75 = 32703.75.
  EXPECT_DOUBLE_EQ(f.random.LastSeed(), 9 * 3600 + 5 * 60 + 3.75);
}

TEST(WriterStart, AMissingMenuFileSaysWhereAndGoesBackToTheLauncher) {
  WriterFixture f;
    f.InstallMenuFile();
  std::filesystem::remove(f.folder.Path() / "KVTW.MNU");
  // This Enter answers the notice, so the first snapshot below shows the notice.
  f.keys.Line();
  const auto handed = f.Run();
  ASSERT_TRUE(handed.has_value());
  EXPECT_EQ(handed->target, "kv");
  EXPECT_EQ(handed->block, testing::TestBlock());
  const Screen& seen = f.keys.Snapshots().front();
  EXPECT_EQ(WriterFixture::RowOf(seen, 2), "KVTW.MNU was not found in " + f.folder.Path().string());
  EXPECT_EQ(WriterFixture::RowOf(seen, 4), "Press <ENTER> key to continue?");
}

TEST(WriterStart, ThePromptInBbsModeIsRefused) {
  HandOverBlock block = testing::TestBlock();
  block.mode_word = "BBSGAME";
  WriterFixture f(block);
    f.InstallMenuFile();
  const auto handed = f.Run();
  ASSERT_TRUE(handed.has_value());
  EXPECT_EQ(handed->target, "kv");
  EXPECT_EQ(handed->block, block);
  // The refusal waits on a pause and reads no reply, so its screen is among the pause snapshots.
  ASSERT_EQ(f.keys.PauseSnapshots().size(), 1u);
  EXPECT_EQ(f.keys.PauseSnapshots()[0].Text(12, 25, 29), "No Write and Edit in BBS Mode");
}

TEST(WriterStart, ControlBytesInTheMenuFileAreShownNotActedOn) {
  WriterFixture f;
  // Line 179 (row 9 of the menu) holds a bell and the four cursor moves.
  std::string text;
  for (int k = 1; k <= 230; ++k) {
    text += k == 179 ? std::string("A\x07\x1C\x1D\x1E\x1FZ") : "L" + std::to_string(k);
    text += "\r\n";
  }
  std::ofstream(f.folder.Path() / "KVTW.MNU", std::ios::binary) << text;
  f.keys.Line("BYE");
  ASSERT_TRUE(f.Run().has_value());
  const Screen& seen = f.keys.Snapshots().front();
  EXPECT_EQ(seen.Text(9, 20, 7), "A•∟↔▲▼Z");
  EXPECT_EQ(f.keys.Beeps(), 0);
  EXPECT_EQ(seen.Text(10, 20, 3), "L18");  // line 180: the rows below are in place
  // Of the 230 lines in the file 220 are kept.
  EXPECT_EQ(f.program.menu_text.LineCount(), 220);
}

}  // namespace
}  // namespace kv
