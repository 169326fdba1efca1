// The encoding of the question files an import writes: code page 437 when
// every character of a file has a form there, so that the older tools read
// it as before, and UTF-8 otherwise, with every character kept and the
// summary saying so.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "basics/file_layer.h"
#include "exchange/bank_import.h"
#include "support/temp_folder.h"

namespace kv {
namespace {

using testing::TempFolder;

// The bytes of a question file: the heading, then each item's stem and
// right answer with the other six lines empty.
std::string FileBytes(const std::string& title, const std::string& source,
                      const std::vector<std::pair<std::string, std::string>>& items) {
  // Three heading lines: title, date and source. The date is fixed here, so an import whose file
  // is compared with these bytes must ask for 01-01-2027 as well.
  std::string bytes = title + "\r\n01-01-2027\r\nImported from " + source + "\r\n";
  // Eight lines an item, empty ones included: stem, a blank, the right answer, then five blanks.
  // An item with a second right answer or wrong answers can't be described this way.
  for (const auto& [stem, right] : items) bytes += stem + "\r\n\r\n" + right + "\r\n\r\n\r\n\r\n\r\n\r\n";
  return bytes;
}

// No output is named, so the import forms the file names from the source: bank.gift gives
// BANK1.QST and BANK2.QST. The source is a relative name, and the test must have entered its
// folder first.
ExchangeOutcome Import(const std::string& source, FileLayer& files) {
  ImportRequest request;
  request.source = source;
  request.date = "01-01-2027";
  return ImportBank(request, files);
}

TEST(ImportEncoding, TextWithoutCodePage437FormsGoesIntoUtf8FilesExactly) {
  struct Case {
    const char* what;
    const char* name;
    std::string bytes;
    std::string file;         // OUT.QST as written
    std::string characters;   // the summary's line, or "" for none
  };
  // The counts are of characters, not bytes, and leave out letters code page 437 has, such as α,
  // ε, σ and τ. In the first case the Greek gives 13 (Νερό 3, ελληνικά 7, νερό 3), the Russian 16
  // and the Japanese 7, together 36. In the GIFT case the title adds its own 5 to the 23. Literals
  // are split after some hex escapes, as in "\xDF" "en", because the escape would otherwise
  // swallow the e as another hex digit.
  const Case cases[] = {
      {"a UTF-8 CSV in Greek, Russian and Japanese", "words.csv",
       "Νερό στα ελληνικά?,νερό\nВода по-русски?,вода\n水は日本語で?,水\n",
       FileBytes("words", "words.csv",
                 {{"Νερό στα ελληνικά?", "νερό"}, {"Вода по-русски?", "вода"}, {"水は日本語で?", "水"}}),
       "36 characters without a code page 437 form: 1 file written as UTF-8 to keep them\n"},
      {"a GIFT bank with a title of its own", "words.gift",
       "$CATEGORY: Λέξεις\n\n::Q1:: Ήλιος στα ρωσικά? {=солнце}\n\n::Q2:: 日本 means? {=Japan}\n",
       FileBytes("Λέξεις", "words.gift", {{"Ήλιος στα ρωσικά?", "солнце"}, {"日本 means?", "Japan"}}),
       "23 characters without a code page 437 form: 1 file written as UTF-8 to keep them\n"},
      {"a bullet, whose only code page 437 form is a control code", "dots.csv", "• first?,yes\n",
       FileBytes("dots", "dots.csv", {{"• first?", "yes"}}),
       "1 character without a code page 437 form: 1 file written as UTF-8 to keep them\n"},
      {"a Windows-1252 CSV of letters code page 437 has", "sheet.csv",
       "Caf\xE9 au lait?,Oui\n\xD6l auf Stra\xDF" "en?,Ja\nA\xF1o?,s\xED\n",
       FileBytes("sheet", "sheet.csv", {{"Caf\x82 au lait?", "Oui"}, {"\x99l auf Stra\xE1" "en?", "Ja"},
                                        {"A\xA4o?", "s\xA1"}}),
       ""},
      {"a code page 437 GIFT bank", "alt.gift", "M\x81ller? {=Stra\xE1" "e}\n",
       FileBytes("alt", "alt.gift", {{"M\x81ller?", "Stra\xE1" "e"}}), ""},
      {"an accent typed after its letter, composed", "nfc.csv", "Cafe\xCC\x81?,oui\n",
       FileBytes("nfc", "nfc.csv", {{"Caf\x82?", "oui"}}), ""},
      {"control codes of either half, blanks", "codes.csv", "Tab\there\xC2\x85?,yes\n",
       FileBytes("codes", "codes.csv", {{"Tab here ?", "yes"}}), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, entered before the import because source and output are relative
    // names. OUT.QST of one case can't be taken for that of the next.
    TempFolder folder(TempFolder::Current::Enter);
    const std::unique_ptr<FileLayer> files = MakeDiskFileLayer();
    folder.WriteBytes(c.name, c.bytes);
    ImportRequest request;
    request.source = c.name;
    request.output = "OUT.QST";
    request.date = "01-01-2027";
    const ExchangeOutcome outcome = ImportBank(request, *files);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(folder.Read("OUT.QST"), c.file);
    const std::size_t at = outcome.summary.find("without a code page 437 form");
    // With no count expected, neither the sentence nor any mention of UTF-8 may appear, so a
    // needless switch of encoding fails here even if the count is left out.
    if (c.characters.empty()) {
      EXPECT_EQ(at, std::string::npos) << outcome.summary;
      EXPECT_EQ(outcome.summary.find("UTF-8"), std::string::npos) << outcome.summary;
    } else {
      // The count must close the summary, its line end included. The whole line is compared, so "1
      // character" and "36 characters" are both checked for their grammar.
      EXPECT_TRUE(outcome.summary.ends_with(c.characters)) << outcome.summary;
      // The file's line in the summary says it is UTF-8.
      const std::size_t line = outcome.summary.find("  OUT.QST: ");
      ASSERT_NE(line, std::string::npos) << outcome.summary;
      // Steps back from the line's end: ", UTF-8" is 7 characters, and with the line feed 8 are
      // compared. The assertion before it keeps a failed search from being used as a position.
      EXPECT_EQ(outcome.summary.substr(outcome.summary.find('\n', line) - 7, 8), ", UTF-8\n") << outcome.summary;
    }
  }
}

TEST(ImportEncoding, EachFileOfALargeBankTakesTheEncodingItsOwnTextNeeds) {
  TempFolder folder(TempFolder::Current::Enter);
  const std::unique_ptr<FileLayer> files = MakeDiskFileLayer();
  std::string gift;
  std::vector<std::pair<std::string, std::string>> first;
  // Exactly 200 items, as many as one file takes, each with an é that code page 437 holds as 0x82.
  // They fill BANK1.QST and leave the next item to start BANK2.QST.
  for (int k = 1; k <= 200; ++k) {
    gift += "Caf\xC3\xA9 " + std::to_string(k) + "? {=oui}\n\n";
    first.push_back({"Caf\x82 " + std::to_string(k) + "?", "oui"});
  }
  // The 201st item. Its 4 + 4 Russian letters are the 8 characters of the summary, and they must
  // turn only the second file into UTF-8.
  gift += "Вода? {=вода}\n";
  folder.WriteBytes("bank.gift", gift);
  const ExchangeOutcome outcome = Import("bank.gift", *files);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  EXPECT_EQ(folder.Read("BANK1.QST"), FileBytes("bank", "bank.gift", first));
  EXPECT_EQ(folder.Read("BANK2.QST"), FileBytes("bank", "bank.gift", {{"Вода?", "вода"}}));
  EXPECT_EQ(outcome.summary,
            "bank.gift: 201 questions imported into 2 files\n"
            "  BANK1.QST: 200 questions\n"
            "  BANK2.QST: 1 question, UTF-8\n"
            "8 characters without a code page 437 form: 1 file written as UTF-8 to keep them\n");
  // Both read back as the text imported.
  EXPECT_EQ(ReadQuestionFile("BANK1.QST", *files).items.front().stem, "Caf\xC3\xA9 1?");
  // The reader hands out UTF-8 whichever encoding the file has: the 0x82 in BANK1.QST comes back
  // as the two bytes C3 A9, and the text of BANK2.QST comes back unchanged.
  EXPECT_EQ(ReadQuestionFile("BANK2.QST", *files).items.front().right1, "вода");
}

}  // namespace
}  // namespace kv
