#include "writer/writer_placeholder.h"

#include <gtest/gtest.h>

#include "console/scripted_backend.h"

namespace kv {
namespace {

// The console holds on to the backend, so keys has to be declared, and thus built, before it.
struct PlaceholderRun {
  ScriptedBackend keys;
  Console console{keys};
  RecordingHandOver hand_over;

  HandedOver HandOver(const HandOverBlock& block) {
    try {
      RunWriterPlaceholder(console, hand_over, block);
    } catch (const HandedOver& handed) {
      return handed;
    }
    // Reached only when the call returns without handing over; the empty result is there because a
    // value must be returned.
    ADD_FAILURE() << "no hand-over";
    return HandedOver("", {});
  }
  std::string Row(int row) const {
    std::string text = console.GetScreen().RowText(row);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
};

HandOverBlock Ready() {
  HandOverBlock block;
  block.launcher_line1 = "Ann Lee";
  block.launcher_line2 = "Hill School";
  block.mode_word = "LOCAL";
  block.file_hand_over = "HIST.FIL";
  block.return_to = "menu";
  return block;
}

TEST(WriterPlaceholder, SaysItIsNotBuiltAndReturnsToTheLauncherWithSkip) {
  PlaceholderRun run;
  // Text left on the bottom row shows later whether the screen was cleared before the notice.
  run.console.MoveCursor(24, 1);
  run.console.PutText("left over");
  run.keys.Line();
  const HandedOver handed = run.HandOver(Ready());
  EXPECT_EQ(handed.target, "kv");
  // Apart from the skip flag, the block must come back exactly as it was given.
  HandOverBlock expected = Ready();
  expected.skip_flag = "Skip";
  EXPECT_EQ(handed.block, expected);

  const Screen& seen = run.keys.Snapshots().front();
  EXPECT_EQ(seen.Text(12, 10, 44), "The write and edit program is not built yet.");
  EXPECT_EQ(seen.Text(14, 10, 29), "Press <ENTER> key to return? ");
  EXPECT_EQ(seen.RowText(24), std::string(80, ' '));
}

TEST(WriterPlaceholder, WithoutBothIdentityLinesHandsOverAtOnce) {
  for (const auto& [line1, line2] : {std::pair{"", "Hill"}, {"Ann", ""}, {"", ""}}) {
    PlaceholderRun run;
    HandOverBlock block = Ready();
    block.launcher_line1 = line1;
    block.launcher_line2 = line2;
    const HandedOver handed = run.HandOver(block);
    EXPECT_EQ(handed.target, "kv");
    // The block returns unchanged, so the skip flag is not set on this path.
    EXPECT_EQ(handed.block, block);
    // No snapshot means that the program never waited for a key, which is why no reply is queued
    // here.
    EXPECT_TRUE(run.keys.Snapshots().empty());
    EXPECT_EQ(run.console.CursorRow(), 3);
    EXPECT_EQ(run.Row(12), "");
  }
}

TEST(WriterPlaceholder, BlankIdentityLinesAreNotEmpty) {
  PlaceholderRun run;
  HandOverBlock block = Ready();
  // The test is for an empty string, not for blank text, so a single blank in each line is enough
  // to go on to the notice.
  block.launcher_line1 = " ";
  block.launcher_line2 = " ";
  // Whatever is typed before Enter is read and ignored.
  run.keys.Line("anything");
  EXPECT_EQ(run.HandOver(block).block.skip_flag, "Skip");
  EXPECT_EQ(run.keys.KeysLeft(), 0u);
}

}  // namespace
}  // namespace kv
