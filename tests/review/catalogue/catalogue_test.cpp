// Reading the catalogue QUESTFIL.MNU.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "review/state/catalogue.h"
#include "review/catalogue/catalogue_reader.h"
#include "review/catalogue/question_file_menu.h"
#include "review/review_fixture.h"
#include "support/screen_rows.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;

// Checks how catalogue lines become numbered entries and a common path. The parameterised cases
// and the cap test hand ParseCatalogue a list of lines in memory and compare the Catalogue it
// returns. The later tests put a real QUESTFIL.MNU, a folder of that name or nothing in place,
// call ReadCatalogue, and look at program.catalogue, the screen and file channel 1. A missing path
// or file shows up as a message in common_path, so the tests compare that field with exact texts.
struct ParseCase {
  const char* name;
  Lines file;
  Lines held;
  // Holds either the path or the message that stands in for it.
  std::string common_path;
};

// Names without indentation, so each one starts an entry and gives one held line.
Lines NameLines(int count) {
  Lines lines = {"=====", "COMMON PATH:  qf/", "-----"};
  for (int i = 1; i <= count; ++i) lines.push_back("F" + std::to_string(i) + ".QST");
  return lines;
}

// Three blanks follow the number whatever its width, so entry 10 is "10   F10.QST" and its name
// starts one column further right than that of entry 9.
Lines HeldNames(int count) {
  Lines held;
  for (int i = 1; i <= count; ++i) {
    held.push_back(std::to_string(i) + "   F" + std::to_string(i) + ".QST");
  }
  return held;
}

class ParseCatalogueTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCatalogueTest, HoldsLinesAndCommonPath) {
  const ParseCase& c = GetParam();
  const Catalogue catalogue = ParseCatalogue(c.file);
  EXPECT_EQ(catalogue.lines, c.held);
  EXPECT_EQ(catalogue.common_path, c.common_path);
}

// In the first case "==== not yet" has one sign too few and " =====" starts with a blank, so the
// heading runs on to "===== files". The line after the path is skipped whatever it holds. From
// there an unindented line is a name, an indented one a description cut to a single leading blank,
// and an empty one is dropped. "COMMON PATH:" fills 12 characters, which is why the path counts
// from character 13.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCatalogueTest,
    ::testing::Values(
        ParseCase{"HeadingSkippedUpToFirstMarker",
                  {"Our question files", "==== not yet", " =====", "BIO.QST", "===== files",
                   "COMMON PATH:  C:\\QF\\", "BIO.QST (the separator is never read)", "BIO.QST",
                   "  Biology of the cell", "", "CHEM.QST"},
                  {"1   BIO.QST", " Biology of the cell", "2   CHEM.QST"},
                  "C:\\QF\\"},
        ParseCase{"PathFromCharacter13WithBlanksRemoved",
                  {"=====", "COMMON PATH:   /srv/qf/   ", "-----", "A.QST"},
                  {"1   A.QST"},
                  "/srv/qf/"},
        ParseCase{"PathRightAfterTheLabel", {"=====", "COMMON PATH:/q/", "-----"}, {}, "/q/"},
        ParseCase{"LabelWithoutPath",
                  {"=====", "COMMON PATH:", "-----", "A.QST"},
                  {"1   A.QST"},
                  "No COMMON PATH in QUESTFIL.MNU"},
        ParseCase{"LabelWithOnlyBlanks",
                  {"=====", "COMMON PATH:      ", "-----"},
                  {},
                  "No COMMON PATH in QUESTFIL.MNU"},
        ParseCase{"NoMarkerAtAll",
                  {"COMMON PATH:  qf/", "-----", "A.QST", "  about A"},
                  {},
                  "No COMMON PATH in QUESTFIL.MNU"},
        ParseCase{"MarkerOnLastLine", {"heading", "====="}, {}, "No COMMON PATH in QUESTFIL.MNU"},
        ParseCase{"NoSeparatorLine", {"=====", "COMMON PATH:  qf/"}, {}, "qf/"},
        ParseCase{"DescriptionLinesOfBothForms",
                  {"=====", "COMMON PATH:  qf/", "-----", "A.QST", " one blank", "  two blanks",
                   "     five blanks, inner  blanks kept  ", "B.QST", "", "", "  about B"},
                  {"1   A.QST", " one blank", " two blanks", " five blanks, inner  blanks kept  ",
                   "2   B.QST", " about B"},
                  "qf/"},
        ParseCase{"NameLinesKeptAsWritten",
                  {"=====", "COMMON PATH:  qf/", "-----", "C:\\EXAMS\\HIST.QST  ", "COMMENT.#",
                   "sub/geo.qst"},
                  {"1   C:\\EXAMS\\HIST.QST  ", "2   COMMENT.#", "3   sub/geo.qst"},
                  "qf/"},
        ParseCase{"TenthFileNumber", NameLines(10), HeldNames(10), "qf/"},
        ParseCase{"FiftyLinesKept", NameLines(60), HeldNames(50), "qf/"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// Thirty entries of two lines make 60, and the cap keeps 50, so the last pair held is entry 25, at
// indexes 48 and 49.
TEST(ParseCatalogueCap, DescriptionLinesCountTowardsFifty) {
  Lines file = {"=====", "COMMON PATH:  qf/", "-----"};
  for (int i = 1; i <= 30; ++i) {
    file.push_back("F" + std::to_string(i) + ".QST");
    file.push_back("  about " + std::to_string(i));
  }
  const Catalogue catalogue = ParseCatalogue(file);
  // Stops the test here on a wrong size, since the next lines index up to 49.
  ASSERT_EQ(catalogue.lines.size(), 50u);
  EXPECT_EQ(catalogue.lines[48], "25   F25.QST");
  EXPECT_EQ(catalogue.lines[49], " about 25");
}

class ReadCatalogueTest : public ::testing::Test, public testing::ReviewFixture {};

TEST_F(ReadCatalogueTest, MissingFileShowsNoticeAndNoCatalogueText) {
  // A leftover entry, so that the empty list below proves the read discards old contents.
  program.catalogue.lines = {"1   OLD.QST"};
  console.SetView(1, 24);
  // Row 6 lies below the notice, so this text goes only if the whole view is cleared.
  console.MoveCursor(6, 27);
  console.PutText("MAROVEL");

  ReadCatalogue(program);

  EXPECT_EQ(program.catalogue.common_path, "No QUESTFIL.MNU");
  EXPECT_TRUE(program.catalogue.lines.empty());
  testing::ExpectRows(GetScreen(), 1, {"", "", std::string(14, ' ') + "QUESTFIL.MNU was not found.", ""});
  EXPECT_EQ(At(5, 1, 80), testing::GlyphRun(79, '\xC4') + " ");
  EXPECT_EQ(Row(6), "");  // the view was cleared
}

TEST_F(ReadCatalogueTest, ReadsTheFileInTheCurrentFolder) {
  folder.WriteLines("QUESTFIL.MNU",
                    {"Heading", "=====", "COMMON PATH:  qf/", "-----", "BIO.QST", "  Cells", "",
                     "CHEM.QST"});
  ReadCatalogue(program);
  EXPECT_EQ(program.catalogue.common_path, "qf/");
  EXPECT_EQ(program.catalogue.lines, (Lines{"1   BIO.QST", " Cells", "2   CHEM.QST"}));
  // Row 3 is where the not-found notice would stand.
  EXPECT_EQ(Row(3), "");  // no notice
  EXPECT_FALSE(files->IsOpen(1));
}

TEST_F(ReadCatalogueTest, UnreadableCatalogueCountsAsMissing) {
  // A folder with the catalogue's name exists but cannot be read as a file, which must end in the
  // same notice and not in an exception.
  std::filesystem::create_directory(folder.Path() / "QUESTFIL.MNU");
  ASSERT_NO_THROW(ReadCatalogue(program));
  EXPECT_EQ(program.catalogue.common_path, "No QUESTFIL.MNU");
  EXPECT_TRUE(program.catalogue.lines.empty());
  EXPECT_EQ(Row(3), std::string(14, ' ') + "QUESTFIL.MNU was not found.");
  EXPECT_FALSE(files->IsOpen(1));
}

}  // namespace
}  // namespace kv
