/*
 * Checks the text form in which a HandOverBlock travels through the environment, and the questions
 * asked of a block once it has arrived. Most encoding tests go both ways, encode and decode, and
 * compare whole blocks, so a field lost on either side shows up. Decoding is all or nothing: a
 * value with any of the faults tried here gives a default block, not a partly filled one. The
 * later tests cover the mode word, the sound flag and the footer with the identity lines.
 */
#include "handover/handover_block.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace kv {
namespace {

std::string EveryByte() {
  std::string bytes;
  // The counter is an int because an eight-bit one could not reach 256, and the loop would not
  // end.
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  return bytes;
}

// The malformed value test depends on these contents: it looks for the encoded first line and for
// the colours 14 and 1, and it repeats the extra key seat. Change them together.
HandOverBlock FullBlock() {
  HandOverBlock block;
  block.launcher_line1 = "  Ann Lee";
  block.launcher_line2 = "Room 4; Hill=School";
  block.skip_flag = "Skip";
  block.mode_word = "BBSGAME";
  block.file_hand_over = "C:\\QUIZ\\HIST.FIL";
  block.sound_flag = "N";
  block.normal_foreground = 14;
  block.normal_background = 1;
  block.printer = "|lpr -P office";
  block.return_to = "menu";
  block.extra["seat"] = "12";
  return block;
}

TEST(HandOverBlockEncoding, EncodedValueIsPlainAsciiWithoutEnvironmentBreakers) {
  HandOverBlock block = FullBlock();
  block.launcher_line1 = EveryByte();
  block.extra[EveryByte()] = EveryByte();
  const std::string encoded = EncodeHandOverBlock(block);
  for (char c : encoded) {
    // Where char is signed, bytes from 128 up would be negative; the cast makes the failure
    // message show their real value.
    const auto byte = static_cast<unsigned char>(c);
    // Allows 33 to 126, so a blank, 32, must be escaped too.
    EXPECT_TRUE(byte > 32 && byte < 127) << "byte " << int(byte);
  }
  EXPECT_EQ(DecodeHandOverBlock(encoded), block);
}

TEST(HandOverBlockEncoding, AnyTextSurvivesInEveryField) {
  // The texts imitate the format itself. %41 must come back as those three characters and not as
  // A, and x.line1=forged;v1 must stay one value and not add a field. The explicit lengths keep
  // zero bytes inside the strings.
  const std::string texts[] = {
      "",
      " ",
      "  leading and trailing  ",
      "a=b;c=d",
      "100% %41 %zz %",
      "line\r\nend\n",
      std::string("nul\0inside", 10),
      std::string("\0", 1),
      "\x80\xB3\xC4\xFF",
      "x.line1=forged;v1",
      EveryByte(),
      std::string(5000, ';') + EveryByte() + std::string(5000, '%'),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(testing::PrintToString(text));
    HandOverBlock block;
    block.launcher_line1 = text;
    block.launcher_line2 = text;
    block.skip_flag = text;
    block.mode_word = text;
    block.file_hand_over = text;
    block.sound_flag = text;
    block.printer = text;
    block.return_to = text;
    // The text serves as a key as well, so empty keys and keys with separators are covered.
    block.extra[text] = text;
    block.extra["other"] = text;
    EXPECT_EQ(DecodeHandOverBlock(EncodeHandOverBlock(block)), block);
  }
}

TEST(HandOverBlockEncoding, ColoursAndDefaultsSurvive) {
  HandOverBlock block;
  EXPECT_EQ(DecodeHandOverBlock(EncodeHandOverBlock(block)), block);
  block.normal_foreground = 31;
  block.normal_background = 7;
  EXPECT_EQ(DecodeHandOverBlock(EncodeHandOverBlock(block)), block);
  // The encoding sets no limits to a colour: a negative number and a large one come back
  // unchanged.
  block.normal_foreground = -3;
  block.normal_background = 2000;
  EXPECT_EQ(DecodeHandOverBlock(EncodeHandOverBlock(block)), block);
}

TEST(HandOverBlockEncoding, MalformedValuesGiveAnEmptyBlock) {
  const std::string good = EncodeHandOverBlock(FullBlock());
  // The unchanged value must decode first; otherwise the cases below could give an empty block for
  // some other reason than their fault.
  ASSERT_EQ(DecodeHandOverBlock(good), FullBlock());
  const std::string line1 = "line1=%20%20Ann%20Lee";
  ASSERT_NE(good.find(line1), std::string::npos);
  auto with_line1 = [&](const std::string& replacement) {
    std::string changed = good;
    // If the text were not found, replace would throw std::out_of_range and the test would fail
    // instead of trying an unchanged value.
    changed.replace(good.find(line1), line1.size(), replacement);
    return changed;
  };
  auto with_colours = [&](const std::string& replacement) {
    std::string changed = good;
    const std::string colours = "colors=14%2C1";
    changed.replace(good.find(colours), colours.size(), replacement);
    return changed;
  };
  // The cases go through a wrong version mark, broken escapes, a raw blank, and fields that are
  // unknown, repeated or lacking their =. Putting line2=Ann in place of line1 gives two faults at
  // once, line1 missing and line2 twice. %2B3 stands for +3: a plus sign is refused, as are a
  // fraction, a third colour and a number too large for a 32-bit int.
  const std::string cases[] = {
      "",
      "v1",
      "v2" + good.substr(2),
      "V1" + good.substr(2),
      good.substr(3),
      good.substr(0, good.size() - 1) + "%",
      with_line1("line1=Ann%2"),
      with_line1("line1=Ann%G0"),
      with_line1("line1=Ann Lee"),
      with_line1("line1=Ann;Lee"),
      with_line1("line1"),
      with_line1("=Ann"),
      with_line1("name=Ann"),
      with_line1("line1=Ann;line1=Bob"),
      with_line1("line2=Ann"),
      with_colours("colors=14"),
      with_colours("colors=14%2C"),
      with_colours("colors=x%2C1"),
      with_colours("colors=14%2C1%2C2"),
      with_colours("colors=%2B3%2C1"),
      with_colours("colors=99999999999%2C1"),
      with_colours("colors=14.5%2C1"),
      with_colours("line1=x"),
      good + ";x.seat=13",
      good + ";",
  };
  for (const std::string& encoded : cases) {
    SCOPED_TRACE(encoded);
    EXPECT_EQ(DecodeHandOverBlock(encoded), HandOverBlock{});
  }
  const HandOverBlock empty = DecodeHandOverBlock("garbage");
  // The loop compares with a default block, whatever its colours may be; these two lines pin the
  // numbers.
  EXPECT_EQ(empty.normal_foreground, 7);
  EXPECT_EQ(empty.normal_background, 0);
}

TEST(HandOverBlockEncoding, ReadsTheEnvironment) {
  ::unsetenv(kHandOverVariable);
  EXPECT_EQ(HandOverBlockFromEnvironment(), HandOverBlock{});
  ::setenv(kHandOverVariable, EncodeHandOverBlock(FullBlock()).c_str(), 1);
  EXPECT_EQ(HandOverBlockFromEnvironment(), FullBlock());
  ::setenv(kHandOverVariable, "v1;line1=broken", 1);
  EXPECT_EQ(HandOverBlockFromEnvironment(), HandOverBlock{});
  ::unsetenv(kHandOverVariable);
}

struct ModeCase {
  std::string mode_word;
  bool bbs;
  bool game;
  std::string label;  // "" for no label
  int column;
};

TEST(HandOverBlockModes, ModeWordDecidesBbsGameAndEdition) {
  // In these cases a word counts as BBS when it starts with BBS in capitals, and as a game when it
  // ends in GAME. The label goes by the start alone: BBSGAME is tried ahead of plain BBS, so
  // BBSGAMES gets the label BBS  GAME although it is no game, while BBSXGAME is a game labelled
  // BBS version.
  const ModeCase cases[] = {
      {"BBSGAME", true, true, "BBS  GAME", 34},
      {"BBS", true, false, "BBS version", 33},
      {"bbs", false, false, "", 0},
      {"bbsgame", false, false, "", 0},
      {"FULLGAME", false, true, "GAMES version", 32},
      {"XGAME", false, true, "", 0},
      {"BBSXGAME", true, true, "BBS version", 33},
      {"BBSGAMES", true, false, "BBS  GAME", 34},
      {"FULLGAMEX", false, false, "GAMES version", 32},
      {"GAME", false, true, "", 0},
      {"GAM", false, false, "", 0},
      {"BB", false, false, "", 0},
      {" BBS", false, false, "", 0},
      {"LOCAL", false, false, "", 0},
      {"", false, false, "", 0},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.mode_word);
    HandOverBlock block;
    block.mode_word = c.mode_word;
    EXPECT_EQ(IsBbsMode(block), c.bbs);
    EXPECT_EQ(IsGameMode(block), c.game);
    const std::optional<EditionLabel> label = EditionLabelFor(block);
    if (c.label.empty()) {
      EXPECT_FALSE(label.has_value());
    } else {
      // Must stop the test when there is no label, since the next lines read through the optional.
      ASSERT_TRUE(label.has_value());
      EXPECT_EQ(label->text, c.label);
      EXPECT_EQ(label->column, c.column);
    }
  }
}

TEST(HandOverBlockModes, SoundOnlyForCapitalY) {
  // The first element names std::pair and so fixes the type of the list; the others are bare
  // braces and could not be deduced without it.
  for (const auto& [flag, on] : {std::pair{"Y", true}, {"y", false}, {"Y ", false}, {"", false},
                                 {"YES", false}, {"N", false}}) {
    HandOverBlock block;
    block.sound_flag = flag;
    EXPECT_EQ(SoundOn(block), on) << flag;
  }
}

TEST(IdentityFooter, JoinsTheIdentityLinesAfterTheLead) {
  struct Case {
    std::string line1, line2, lead, footer;
  };
  // The footer is the lead, the first line without its leading blanks, two blanks, the second line
  // as it stands, and a closing bracket. In the second case one trailing blank, the two between
  // and one leading blank make four. A tab is not a blank here and stays.
  const Case cases[] = {
      {"Ann Lee", "Hill School", "      (", "      (Ann Lee  Hill School)"},
      {"   Ann Lee ", " Hill School ", "  (", "  (Ann Lee    Hill School )"},
      {"    ", "Hill", "(", "(  Hill)"},
      {"", "", "", "  )"},
      {"\tAnn", "X", "(", "(\tAnn  X)"},
  };
  for (const Case& c : cases) {
    HandOverBlock block;
    block.launcher_line1 = c.line1;
    block.launcher_line2 = c.line2;
    EXPECT_EQ(IdentityFooter(block, c.lead), c.footer);
  }
}

}  // namespace
}  // namespace kv
