// The shipped question files go out as GIFT and as CSV and come back in
// with the same items.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "basics/file_layer.h"
#include "exchange/bank_export.h"
#include "exchange/bank_import.h"
#include "exchange/item_printing.h"
#include "questions/question_file.h"
#include "support/temp_folder.h"

namespace kv {
namespace {

using testing::TempFolder;

// Looks at the stem alone. An item with ** only in its right answer, such as the fixed-order mark
// **c, does not count as computed and is compared in full.
bool IsComputed(const QuestionItem& item) { return item.stem.find("**") != std::string::npos; }

TEST(RoundTrip, ShippedQuestionFilesComeBackWithTheSameItems) {
  const std::unique_ptr<FileLayer> files = MakeDiskFileLayer();
  for (const char* name : {"BASICS.QST", "NUMBERS.QST", "SCIENCE.QST", "GENERAL.QST", "EVERYDAY.QST"}) {
    const std::string source = std::string(KV_DATA_DIR) + "/quests/" + name;
    const EditorReadResult original = ReadQuestionFile(source, *files);
    // A missing or unreadable file would leave nothing to compare, and the loops below would pass
    // without testing anything.
    ASSERT_FALSE(original.items.empty()) << source;
    for (const char* format : {"gift", "csv"}) {
      SCOPED_TRACE(std::string(name) + " as " + format);
      // A new folder for each format, not entered, so the paths are given in full. Nothing is
      // there to be replaced, and both calls can pass false for that.
      const TempFolder folder;
      const std::string exported = folder.File(std::string("bank.") + format);
      const ExchangeOutcome out = ExportBank({source, format, exported, false}, *files);
      ASSERT_TRUE(out.ok) << out.error;
      const ExchangeOutcome in = ImportBank({exported, folder.File("BACK.QST"), false, "today", {}, {}, {}}, *files);
      ASSERT_TRUE(in.ok) << in.error;
      const EditorReadResult back = ReadQuestionFile(folder.File("BACK.QST"), *files);
      // Must stop the test when it fails, because the loop indexes both lists with the same k.
      ASSERT_EQ(back.items.size(), original.items.size());
      for (std::size_t k = 0; k < back.items.size(); ++k) {
        // Computed items are still counted in the size check above, but their texts are not
        // compared.
        if (IsComputed(original.items[k])) continue;
        EXPECT_EQ(back.items[k], original.items[k]) << "item " << k + 1;
      }
      EXPECT_EQ(in.summary.find("without a code page 437 form"), std::string::npos) << in.summary;
      // The CSV has columns for the question and its answers but no place for the bank's title.
      // GIFT carries it in $CATEGORY.
      if (std::string(format) == "gift") {
        EXPECT_EQ(back.heading.title, original.heading.title);
      }
    }
  }
}

// A bank in UTF-8 goes out in UTF-8 with its text as it is, and comes back
// into a UTF-8 file; a code page 437 bank's letters go out as UTF-8 too.
TEST(RoundTrip, EveryLanguageGoesOutAndComesBackExactly) {
  const std::unique_ptr<FileLayer> files = MakeDiskFileLayer();
  const TempFolder folder;
  // Three heading lines and one item of eight. The bytes 0x82 and 0x8B are é and ï in code page
  // 437, so this bank tests the way out to UTF-8 and back.
  folder.WriteLines("CAFE.QST", {"Caf\x82", "", "", "Na\x8Bve?", "", "oui", "", "", "", "", ""});
  for (const std::string& source : {std::string(KV_DATA_DIR) + "/quests/LANGUAGE.QST", folder.File("CAFE.QST")}) {
    const EditorReadResult original = ReadQuestionFile(source, *files);
    ASSERT_FALSE(original.items.empty()) << source;
    for (const char* format : {"gift", "csv"}) {
      SCOPED_TRACE(source + " as " + format);
      const std::string exported = folder.File(std::string("bank.") + format);
      // The folder is shared by both banks and formats, so from the second bank on the exported
      // file exists already; the true allows it to be replaced.
      ASSERT_TRUE(ExportBank({source, format, exported, true}, *files).ok);
      const std::string text = folder.Read(std::string("bank.") + format);
      // The reader gives UTF-8, so finding its text in the exported bytes shows they are UTF-8 as
      // well. This works for stems and answers without characters the format escapes or doubles.
      EXPECT_NE(text.find(original.items.front().stem), std::string::npos) << text;
      EXPECT_NE(text.find(original.items.back().right1), std::string::npos) << text;
      const ExchangeOutcome in = ImportBank({exported, folder.File("BACK.QST"), true, "today", {}, {}, {}}, *files);
      ASSERT_TRUE(in.ok) << in.error;
      const EditorReadResult back = ReadQuestionFile(folder.File("BACK.QST"), *files);
      EXPECT_EQ(back.items, original.items);
      // The way through a UTF-8 export must not leave its mark: CAFE.QST has to come back in code
      // page 437, as all its letters have a form there.
      EXPECT_EQ(back.encoding, original.encoding);
    }
  }
}

TEST(BankExport, GiftMarksComputedAndFixedOrderItemsAndCsvQuotesWhatItMust) {
  const TempFolder folder;
  // Three heading lines, then four items of eight. In the second, **c names the right answer by
  // letter, counted from the line after it: a is 2, b is 4, c is 6, so GIFT marks 6 as right.
  folder.WriteLines("MIXED.QST", {"Mixed: one of each", "Ann Lee, 2026", "", "Take **2-9 and add one?", "", "*+1",
                                  "", "", "", "", "", "Legs of an insect?", "", "**c", "2", "4", "6", "8", "",
                                  "Say \"hi\", {please}?", "", "hi, there", "", "TRUE", "", "", "",
                                  "Ice is cold.", "", "TRUE", "", "FALSE", "", "", ""});
  const std::unique_ptr<FileLayer> files = MakeDiskFileLayer();
  // No format is given, so it is taken from the .gift ending; the .csv export below works the same
  // way.
  ExchangeOutcome outcome = ExportBank({folder.File("MIXED.QST"), std::nullopt, folder.File("m.gift"), false}, *files);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  // Braces are escaped because they enclose the answers in GIFT, while the quotes stay. TRUE is an
  // ordinary wrong answer beside "hi, there", but the item with just TRUE and FALSE takes the
  // short {TRUE} form.
  EXPECT_EQ(folder.Read("m.gift"),
            "// Mixed: one of each\n// Ann Lee, 2026\n// Exported from MIXED.QST\n$CATEGORY: Mixed: one of each\n"
            "\n// computed: the numbers are drawn anew each time it is asked\nTake **2-9 and add one? { =*+1 }\n"
            "\n// fixed order: **c\nLegs of an insect? { ~2 ~4 =6 ~8 }\n"
            "\nSay \"hi\", \\{please\\}? { =hi, there ~TRUE }\n"
            "\nIce is cold. {TRUE}\n");
  EXPECT_EQ(outcome.summary,
            "MIXED.QST: 4 questions exported to " + folder.File("m.gift") +
                " (GIFT)\n  1 question with numbers drawn anew written with their stored texts\n");

  outcome = ExportBank({folder.File("MIXED.QST"), std::nullopt, folder.File("m.csv"), false}, *files);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  // Only fields with a comma or a quote are quoted, and quotes inside are doubled. The marks *+1
  // and **c are written as stored, and empty answers keep their commas, so each row has seven
  // fields.
  EXPECT_EQ(folder.Read("m.csv"),
            "question,right answer,second right answer,wrong answer 1,wrong answer 2,wrong answer 3,wrong answer 4\r\n"
            "Take **2-9 and add one?,*+1,,,,,\r\n"
            "Legs of an insect?,**c,2,4,6,8,\r\n"
            "\"Say \"\"hi\"\", {please}?\",\"hi, there\",,TRUE,,,\r\n"
            "Ice is cold.,TRUE,,FALSE,,,\r\n");

  // Relies on m.csv from the export just above. Naming another format does not get round the
  // refusal to replace a file.
  outcome = ExportBank({folder.File("MIXED.QST"), "gift", folder.File("m.csv"), false}, *files);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.error, folder.File("m.csv") + ": the file exists already; give --force to replace it");
}

TEST(BankExport, AQuestionFileCutShortIsRefusedAtItsLine) {
  const TempFolder folder;
  folder.WriteLines("CUT.QST", {"Title", "", "", "One?", "", "yes", "", "no", "", "", "", "Two?", ""});
  const std::unique_ptr<FileLayer> files = MakeDiskFileLayer();
  const ExchangeOutcome outcome =
      ExportBank({folder.File("CUT.QST"), "csv", folder.File("cut.csv"), false}, *files);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.error, folder.File("CUT.QST") + ":12: the last question has only 2 of its 8 lines");
  // One good question before the cut is not enough for a partial export: no output file may be
  // left behind.
  EXPECT_FALSE(folder.Exists("cut.csv"));
}

}  // namespace
}  // namespace kv
