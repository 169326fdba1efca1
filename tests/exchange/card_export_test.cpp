// Imports of what flash-card programs, vocabulary sites and spreadsheets
// export: their "#" lines, header rows in several languages, the encodings
// they save in, and the options that decide when the guess is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "basics/file_layer.h"
#include "exchange/bank_import.h"
#include "exchange/item_printing.h"
#include "support/temp_folder.h"

namespace kv {
namespace {

using testing::Item;
using testing::TempFolder;

// One row of the import table. The last two members have defaults, so a row can stop after its
// items and is then imported with a plain request.
struct Case {
  const char* what;
  const char* name;
  std::string bytes;
  std::vector<QuestionItem> items;  // as the file written reads back
  ImportRequest options{};          // format, header and encoding
  // The default is an empty text, which find meets at position 0, so a row that names no line
  // passes the summary check.
  std::string in_summary{};         // a line the summary holds
};

// Sets the format alone, which lets a row show that a named format wins over the file name:
// bank.gift is read as CSV with it.
ImportRequest Format(const char* format) {
  ImportRequest request;
  request.format = format;
  return request;
}
// Takes both answers because they override the guess in opposite ways: false keeps a row of labels
// as a question, true drops a first row that looks like one. A row without this setting leaves the
// choice to the importer.
ImportRequest Header(bool header) {
  ImportRequest request;
  request.header = header;
  return request;
}
ImportRequest Encoding(BankEncoding encoding) {
  ImportRequest request;
  request.encoding = encoding;
  return request;
}

TEST(CardExports, ImportAsTheirProgramsMeantThem) {
  // Several literals are split after a hex escape, as in "\xDF" "e", because the e would otherwise
  // be read as one more hex digit. The same bytes appear under different encodings: D6 is Ö in
  // Windows-1252 but ╓ in code page 437, and 82 is a low quote in the first and é in the second.
  // In the first row the # lines claim columns 1, 2 and 5, which leaves columns 3 and 4 for
  // question and answer, and one picture and one sound add up to the 2 dropped.
  const Case cases[] = {
      {"a card program's plain-text export, tab-separated, HTML, with kind, deck and tags columns", "cards.txt",
       "#separator:tab\n#html:true\n#notetype column:1\n#deck column:2\n#tags column:5\n"
       "Basic\tBiology\tWhat is a <b>cell</b>?\tThe unit of life<br><img src=\"cell.png\">\tbio\n"
       "Basic\tBiology\tOrgan that pumps &amp; beats?\t[sound:heart.mp3]Heart\tbio\n",
       {Item("What is a cell?", "The unit of life"), Item("Organ that pumps & beats?", "Heart")}, {},
       "Dropped: 2 pictures and sounds\n"},
      {"the same with semicolons and a header row in German", "karten.txt",
       "#separator:Semicolon\n#html:false\nFrage;Antwort\nHauptstadt von Frankreich?;Paris\n",
       {Item("Hauptstadt von Frankreich?", "Paris")}},
      {"a vocabulary set's tab export without # lines", "set.txt", "chien\tdog\nchat\tcat\n",
       {Item("chien", "dog"), Item("chat", "cat")}},
      {"a .txt of GIFT stays GIFT", "quiz.txt", "Two and two? {=four ~five}\n", {Item("Two and two?", "four", "", {"five"})}},
      {"an English header", "terms.csv", "Term,Definition\nOsmosis,Water through a membrane\n",
       {Item("Osmosis", "Water through a membrane")}},
      {"a Spanish header", "vocab.csv", "Pregunta;Respuesta\n\xC2\xBF" "Capital de Chile?;Santiago\n",
       {Item("¿Capital de Chile?", "Santiago")}},
      {"a first row of plain words is a question", "words.csv", "dog,Hund\ncat,Katze\n",
       {Item("dog", "Hund"), Item("cat", "Katze")}},
      {"labels that are an answer later are a question", "sides.csv", "Front,Back\nOpposite of front?,back\n",
       {Item("Front", "Back"), Item("Opposite of front?", "back")}},
      {"--no-header keeps a row of labels", "terms.csv", "Term,Definition\nOsmosis,Water\n",
       {Item("Term", "Definition"), Item("Osmosis", "Water")}, Header(false)},
      {"--header drops a first question", "sheet.csv", "Capital of Peru?,Lima\nCapital of Chad?,N'Djamena\n",
       {Item("Capital of Chad?", "N'Djamena")}, Header(true)},
      {"Windows-1252 from a spreadsheet", "sheet.csv", "\xD6sterreich Hauptstadt?;Wien\nDon\x92t?;Stra\xDF" "e\n",
       {Item("Österreich Hauptstadt?", "Wien"), Item("Don’t?", "Straße")}, {}, "Read as Windows-1252\n"},
      {"code page 437 stays code page 437", "alt.csv", "M\x81ller?;Stra\xE1" "e\n", {Item("Müller?", "Straße")}},
      {"UTF-8 with a byte order mark", "bom.csv", "\xEF\xBB\xBF\xC3\x96l?;ja\n", {Item("Öl?", "ja")}},
      {"UTF-8 without one", "plain.csv", "\xC3\x96l?;ja\n", {Item("Öl?", "ja")}},
      {"--encoding cp437 over the guess", "box.csv", "\xD6l?;ja\n", {Item("╓l?", "ja")},
       Encoding(BankEncoding::Cp437)},
      {"--encoding windows-1252 over the guess", "quote.csv", "Caf\x82?;ja\n", {Item("Caf‚?", "ja")},
       Encoding(BankEncoding::Windows1252), "Read as Windows-1252\n"},
      {"--format gift over the name", "bank.csv", "A? {=b ~c}\n", {Item("A?", "b", "", {"c"})}, Format("gift")},
      {"--format csv over the name", "bank.gift", "A?,b\n", {Item("A?", "b")}, Format("csv")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each row, since rows share names such as sheet.csv and all of them write
    // OUT.QST. The names below are relative, so the folder has to be entered before anything is
    // written or read.
    TempFolder folder(TempFolder::Current::Enter);
    const std::unique_ptr<FileLayer> files = MakeDiskFileLayer();
    folder.WriteBytes(c.name, c.bytes);
    // The row is const and carries just its options, so a copy is completed with the names and the
    // date.
    ImportRequest request = c.options;
    request.source = c.name;
    request.output = "OUT.QST";
    request.date = "01-01-2027";
    const ExchangeOutcome outcome = ImportBank(request, *files);
    // Ends the whole test at the first refused import, because there would be no outcome worth
    // reading back; later rows then do not run.
    ASSERT_TRUE(outcome.ok) << outcome.error;
    // Reads the written file again instead of looking at the import's own data, so writing and
    // reading are tested together, with the order and number of items.
    EXPECT_EQ(ReadQuestionFile("OUT.QST", *files).items, c.items);
    EXPECT_NE(outcome.summary.find(c.in_summary), std::string::npos) << outcome.summary;
    // The encoding line may appear just where a row expects it. This catches a wrong guess even
    // when the items hold nothing but ASCII, where both encodings give the same text.
    if (c.in_summary != "Read as Windows-1252\n") {
      EXPECT_EQ(outcome.summary.find("Windows-1252"), std::string::npos) << outcome.summary;
    }
  }
}

TEST(CardExports, Utf8NamedForBytesThatAreNotIsRefusedAtTheLine) {
  TempFolder folder(TempFolder::Current::Enter);
  const std::unique_ptr<FileLayer> files = MakeDiskFileLayer();
  folder.WriteBytes("sheet.csv", "A?;b\n\xD6l?;ja\n");
  // With UTF-8 named, the import must not fall back to another encoding, although the table above
  // reads such bytes as Windows-1252 when none is named.
  ImportRequest request = Encoding(BankEncoding::Utf8);
  request.source = "sheet.csv";
  const ExchangeOutcome outcome = ImportBank(request, *files);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.error, "sheet.csv:2: not UTF-8 text (a byte on this line is no UTF-8 character)");
  // The request names no output, so the file looked for has the source's name in capitals with the
  // ending QST. A refused import must not leave it behind.
  EXPECT_FALSE(folder.Exists("SHEET.QST"));
}

}  // namespace
}  // namespace kv
