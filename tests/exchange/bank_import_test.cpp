/*
 * Runs question banks through ImportBank in a temporary folder and checks what is on the disk
 * afterwards. The fixture builds each request with a fixed date and reads written files back as a
 * heading and items. Successful imports are judged by folder listing, contents and summary,
 * refused ones by the exact error and by files left as they were. One test swaps in a disk that
 * fails midway, to see earlier writes undone, and the numbering of file names is tested without
 * any files.
 */
#include "exchange/bank_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "basics/file_condition.h"
#include "basics/file_layer.h"
#include "exchange/item_printing.h"
#include "support/failing_disk.h"
#include "support/temp_folder.h"

namespace kv {
namespace {

using testing::Item;
using testing::TempFolder;

// The names of the files in the folder, sorted.
std::vector<std::string> FilesIn(const TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    names.push_back(entry.path().filename().string());
  }
  // A directory is listed in no set order, so sorting makes the result comparable. Capitals come
  // before small letters in byte order, which puts "BANK1.QST" ahead of "bank.gift" in the
  // expected lists.
  std::sort(names.begin(), names.end());
  return names;
}

// The number stands in both the question and its right answer, so a lost, repeated or mixed-up
// question shows in a comparison. The empty line after each one is what separates questions in
// GIFT.
std::string Bank(int questions) {
  std::string gift;
  for (int k = 1; k <= questions; ++k) {
    gift += "Question " + std::to_string(k) + "? {=right " + std::to_string(k) + " ~wrong}\n\n";
  }
  return gift;
}

// Each test in a folder of its own, which is also the current folder, so
// that names without a folder land there.
class BankImport : public ::testing::Test {
 protected:
  // The four named fields overwrite whatever the given request holds in them; only its other
  // fields pass through. Without an output the importer makes the name from the source, as
  // "bank.gift" gives "BANK.QST" with a number added when there are several files.
  ExchangeOutcome Import(const std::string& source, std::optional<std::string> output = std::nullopt,
                         bool force = false, ImportRequest request = {}) {
    request.source = source;
    request.output = std::move(output);
    request.force = force;
    request.date = "12-21-2026";
    return ImportBank(request, *files_);
  }
  EditorReadResult Read(const std::string& name) { return ReadQuestionFile(name, *files_); }

  // Declared before files_, so the folder is entered before the file layer is made and outlasts
  // it.
  TempFolder folder_{TempFolder::Current::Enter};
  std::unique_ptr<FileLayer> files_ = MakeDiskFileLayer();
};

TEST_F(BankImport, ABankOf450QuestionsGoesIntoFilesOf200_200And50) {
  folder_.WriteBytes("bank.gift", Bank(450));
  const ExchangeOutcome outcome = Import("bank.gift");
  ASSERT_TRUE(outcome.ok) << outcome.error;
  EXPECT_EQ(FilesIn(folder_), (std::vector<std::string>{"BANK1.QST", "BANK2.QST", "BANK3.QST", "bank.gift"}));
  const std::size_t sizes[] = {200, 200, 50};
  // The count runs on across the files: the second must begin with question 201 and the third with
  // 401, which proves that nothing is lost or repeated where the bank is divided.
  int number = 1;
  for (int file = 1; file <= 3; ++file) {
    SCOPED_TRACE(file);
    const EditorReadResult read = Read("BANK" + std::to_string(file) + ".QST");
    EXPECT_EQ(read.heading, (QuestionHeading{"bank", "12-21-2026", "Imported from bank.gift"}));
    ASSERT_EQ(read.items.size(), sizes[file - 1]);
    for (const QuestionItem& item : read.items) {
      const std::string n = std::to_string(number++);
      ASSERT_EQ(item, Item("Question " + n + "?", "right " + n, "", {"wrong"}));
    }
  }
  EXPECT_EQ(outcome.summary,
            "bank.gift: 450 questions imported into 3 files\n"
            "  BANK1.QST: 200 questions\n"
            "  BANK2.QST: 200 questions\n"
            "  BANK3.QST: 50 questions\n");
}

TEST_F(BankImport, TheFileHasCrLfAndTheTextExactAndTheSummarySaysWhatWasLeftOut) {
  folder_.WriteBytes("plants.gift",
                     "$CATEGORY: top/Plants \xE2\x80\x93 green\n\n"
                     "Na\xC3\xAFve \xE2\x80\x9Cquote\xE2\x80\x9D? {=\xC5\x9Di ~no ~a ~b ~c ~d#fb}\n\n"
                     "Match. {=a -> b =c -> d}\n");
  // A name that is given keeps its small letters, unlike one made from the source.
  const ExchangeOutcome outcome = Import("plants.gift", "green.qst");
  ASSERT_TRUE(outcome.ok) << outcome.error;
  // The dash, the quotes and the "ŝ" have no code page 437 form: the file
  // is UTF-8 and keeps them.
  EXPECT_EQ(folder_.Read("green.qst"),
            "Plants \xE2\x80\x93 green\r\n12-21-2026\r\nImported from plants.gift\r\n"
            "Na\xC3\xAFve \xE2\x80\x9Cquote\xE2\x80\x9D?\r\n\r\n\xC5\x9Di\r\n\r\nno\r\na\r\nb\r\nc\r\n");
  // The four characters are the dash, two quotes and "ŝ"; the "ï" is in code page 437 and is not
  // counted.
  EXPECT_EQ(outcome.summary,
            "plants.gift: 1 question imported into 1 file\n"
            "  green.qst: 1 question, UTF-8\n"
            "Skipped 1 question of a kind the review program cannot ask:\n"
            "  matching: 1 (line 5)\n"
            "Dropped: 1 wrong answer past the fourth, 1 feedback text\n"
            "4 characters without a code page 437 form: 1 file written as UTF-8 to keep them\n");
}

TEST_F(BankImport, TheSummaryCountsEachChangeByKindAndSaysWhatBecameOfCharacters) {
  folder_.WriteBytes("real.gift",
                     "[html]<p>Pi &amp; circles?</p> {#=3.14:0.01}\n\n"
                     "Pick. {=[moodle]right ~%50%half ~[plain]none}\n\n"
                     "Animal? {=Dog =%50%Cat}\n\n"
                     "Who's in **Grant's tomb**? {=Grant}\n\n"
                     "Between? {#1..5}\n\n"
                     "Kanji \xE6\xBC\xA2 or \xC3\x83? {=yes}\n");
  const ExchangeOutcome outcome = Import("real.gift");
  ASSERT_TRUE(outcome.ok) << outcome.error;
  EXPECT_EQ(outcome.summary,
            "real.gift: 5 questions imported into 1 file\n"
            "  REAL.QST: 5 questions, UTF-8\n"
            "Skipped 1 question of a kind the review program cannot ask:\n"
            "  numerical range: 1 (line 9)\n"
            "Dropped: 2 answer weights, 1 answer worth part of the mark, 1 tolerance of numerical answers, "
            "3 format tags\n"
            "Changed: 1 HTML text made plain, 1 text without its emphasis marks, "
            "1 numerical question taken as a short answer\n"
            "2 characters without a code page 437 form: 1 file written as UTF-8 to keep them\n");
  const EditorReadResult read = Read("REAL.QST");
  ASSERT_EQ(read.items.size(), 5u);
  // Index 4 is the sixth question of the source, since the skipped range takes no place among the
  // items.
  EXPECT_EQ(read.items[4].stem, "Kanji \xE6\xBC\xA2 or \xC3\x83?");
}

TEST_F(BankImport, BadInputNamesItsLineAndWritesNothing) {
  std::string wide_csv = "Fine?,yes\n";
  for (int column = 1; column <= 40; ++column) wide_csv += (column == 1 ? "" : ",") + std::to_string(column);
  wide_csv += "\n";
  struct Case {
    const char* name;
    std::string bytes;
    std::string error;
  };
  const Case cases[] = {
      {"brace.gift", "Fine? {=a ~b}\n\nBroken? {=a\n~b\n",
       "brace.gift:3: the answers opened by { are not closed by }"},
      {"picture.gift", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
       "picture.gift:2: not a text file (a control code or zero byte on this line)"},
      {"empty.txt", "", "empty.txt:1: the file is empty"},
      {"wide.csv", wide_csv,
       "wide.csv:2: a row of 40 columns; a row holds at most 7: question, right answer, second right answer and "
       "four wrong answers"},
      {"essays.gift", "Tell. {}\n\nMore. {}\n",
       "essays.gift: no question in the file can be imported\n"
       "Skipped 2 questions of a kind the review program cannot ask:\n"
       "  essay: 2 (lines 1, 3)"},
      {"bank.xml", "<quiz/>", "bank.xml: cannot tell the format; name a .gift, .txt (GIFT or a card export), .csv, .apkg or .colpkg "
       "file, or give --format"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder_.WriteBytes(c.name, c.bytes);
    const ExchangeOutcome outcome = Import(c.name);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.error, c.error);
    // Finding only the source rules out a question file and also any temporary file left behind.
    EXPECT_EQ(FilesIn(folder_), std::vector<std::string>{c.name});
    // The next case expects to find its own source alone in the folder.
    std::filesystem::remove(c.name);
  }
  const ExchangeOutcome missing = Import("missing.gift");
  EXPECT_EQ(missing.error, "missing.gift: cannot be read: No such file or directory");
}

TEST_F(BankImport, NoFileIsReplacedWithoutForceAndEveryNameIsCheckedFirst) {
  // With 201 questions two files are needed, and only the second name is taken. BANK1.QST must
  // still be absent afterwards, so all names have to be checked before the first write.
  folder_.WriteBytes("bank.gift", Bank(201));
  folder_.WriteBytes("BANK2.QST", "old\r\n");
  ExchangeOutcome outcome = Import("bank.gift");
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.error, "BANK2.QST: the file exists already; give --force to replace it");
  EXPECT_FALSE(folder_.Exists("BANK1.QST"));
  EXPECT_EQ(folder_.Read("BANK2.QST"), "old\r\n");

  outcome = Import("bank.gift", std::nullopt, true);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  EXPECT_EQ(Read("BANK1.QST").items.size(), 200u);
  EXPECT_EQ(Read("BANK2.QST").items.size(), 1u);
}

TEST_F(BankImport, NamesAreLookedUpWithoutRegardToLetterCaseInAFolderGiven) {
  std::filesystem::create_directory("out");
  folder_.WriteBytes("bank.gift", Bank(201));
  folder_.WriteBytes("out/bank2.qst", "old\r\n");
  // What a rewrite killed a day ago left there goes, once for the folder.
  folder_.WriteBytes("out/.BANK1.QST.ab12cd34.tmp", "left by a killed rewrite");
  // The file has just been created, so its time is set back 24 hours to make it look like an old
  // leftover.
  std::filesystem::last_write_time("out/.BANK1.QST.ab12cd34.tmp",
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(24));
  ExchangeOutcome outcome = Import("bank.gift", "out/BANK.QST");
  // The error spells the name as it was asked for, although the file found is "bank2.qst".
  EXPECT_EQ(outcome.error, "out/BANK2.QST: the file exists already; give --force to replace it");
  outcome = Import("bank.gift", "out/BANK.QST", true);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("out")) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  // The replaced file keeps the spelling it had on the disk, no second "BANK2.QST" appears beside
  // it, and the old temporary file is gone.
  EXPECT_EQ(names, (std::vector<std::string>{"BANK1.QST", "bank2.qst"}));
  EXPECT_EQ(Read("out/bank2.qst").items.size(), 1u);
}

// The disk refuses the second whole-file write.
class SecondWriteFails : public testing::FailingDisk {
 public:
  void ReplaceFile(const std::string& name, std::string_view contents) override {
    // Throwing before the base class is called leaves the disk untouched by that write. Only call
    // number 2 fails; later ones pass, so an old file can still be put back through this method.
    if (++writes_ == 2) throw FileError(FileCondition::DiskFull);
    FailingDisk::ReplaceFile(name, contents);
  }

 private:
  int writes_ = 0;
};

TEST_F(BankImport, AFileThatCannotBeWrittenTakesBackTheFilesBeforeIt) {
  // Three files are due and the first name is taken. Write one replaces BANK1.QST and write two,
  // for BANK2.QST, fails; the old first file must then return.
  folder_.WriteBytes("bank.gift", Bank(450));
  folder_.WriteBytes("BANK1.QST", "the old first file\r\n");
  SecondWriteFails disk;
  // Built by hand because Import works on the fixture's own disk; the `true` is force, without
  // which the existing BANK1.QST would stop the import before any write.
  const ExchangeOutcome outcome = ImportBank({"bank.gift", std::nullopt, true, "12-21-2026", {}, {}, {}}, disk);
  EXPECT_FALSE(outcome.ok);
  // A search that may only match at position 0 tests the beginning alone, leaving the system's
  // reason after it open.
  EXPECT_EQ(outcome.error.rfind("BANK2.QST: cannot be written: ", 0), 0u) << outcome.error;
  EXPECT_EQ(folder_.Read("BANK1.QST"), "the old first file\r\n");
  EXPECT_EQ(FilesIn(folder_), (std::vector<std::string>{"BANK1.QST", "bank.gift"}));
}

// Up to 200 questions the name stays unnumbered; 401 make files of 200, 200 and 1. In "v.1/BANK"
// the dot belongs to the folder, so the number goes at the very end and not before ".1".
TEST(ImportFileNames, ALargeBankIsNumberedBeforeTheExtension) {
  EXPECT_EQ(ImportFileNames("BANK.QST", 200), std::vector<std::string>{"BANK.QST"});
  EXPECT_EQ(ImportFileNames("out/BANK.QST", 401),
            (std::vector<std::string>{"out/BANK1.QST", "out/BANK2.QST", "out/BANK3.QST"}));
  EXPECT_EQ(ImportFileNames("v.1/BANK", 201), (std::vector<std::string>{"v.1/BANK1", "v.1/BANK2"}));
}

}  // namespace
}  // namespace kv
