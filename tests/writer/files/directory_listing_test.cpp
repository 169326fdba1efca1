/*
 * Tests the steps that turn a directory request into screen lines, each called on its own with
 * values built in memory, so no folder is read. A typed request splits into folder, pattern and
 * wide switch. The pattern then picks and sorts folder entries, and the chosen entries are laid
 * out either one to a line or in columns. Both layouts end with a count of files and bytes and
 * must stay within kListingWidth.
 */
#include "writer/files/directory_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basics/unicode_text.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;

TEST(MatchesWildcard, DosWildcardsWithoutRegardToLetterCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // A pattern must cover the whole name: "A*B" refuses "AxxBx" because an x is left over. "?"
  // takes exactly one character, so "?.F" refuses ".F". A dot is normally matched literally, which
  // is why "*.FIL" refuses "FIL", but a closing ".*" also accepts a name that has no dot at all.
  const Case cases[] = {
      {"*.*", "BIOLOGY.FIL", true},
      {"*.*", "README", true},  // also names without a dot
      {"*.**", "README", true},  // "1" after the star for short patterns
      {"K*.*", "kvtw", true},
      {"*.", "README", true},  // "*." takes names without an extension
      {"*.", "A.B", false},
      {"*.FIL", "hist1.fil", true},
      {"*.FIL", "HIST1.FILE", false},
      {"*.FIL", "FIL", false},
      {"KV*", "KVTW.MNU", true},  // "*" runs over the dot
      {"KV*", "AKV", false},
      {"?.F", "A.F", true},
      {"?.F", "AB.F", false},
      {"?.F", ".F", false},
      {"A*B", "AxxB", true},
      {"A*B", "AxxBx", false},
      {"*a*a*b", "aaaaaaab", true},  // a star given up and tried further on
      {"*a*a*b", "aaaaaaa", false},
      {"$(id)*", "$(ID).FIL", true},  // a shell's signs are plain characters
      {"*;*", "A;B.FIL", true},
      {"*;*", "AB.FIL", false},
      {"", "", true},
      {"", "A", false},
      {"*", "", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " against " << c.name;
  }
}

// The limit is the pattern's length, whatever stars it already holds: "*.*" has three characters
// and becomes "*.**", while "*.FI" has four and stays.
TEST(WithShortPatternStar, PatternsOfFewerThanFourCharactersTakeAStar) {
  EXPECT_EQ(WithShortPatternStar("KV"), "KV*");
  EXPECT_EQ(WithShortPatternStar("*.F"), "*.F*");
  EXPECT_EQ(WithShortPatternStar("*.*"), "*.**");
  EXPECT_EQ(WithShortPatternStar("*.FI"), "*.FI");
  EXPECT_EQ(WithShortPatternStar("*.FIL"), "*.FIL");
  EXPECT_EQ(WithShortPatternStar("*.*/w"), "*.*/w");
}

TEST(ParseListingRequest, FolderPartPatternAndWideSwitch) {
  struct Case {
    const char* typed;
    ListingRequest request;
  };
  const Case cases[] = {
      {"*.FIL", {"", "*.FIL", false}},
      {"*.*/w", {"", "*.*", true}},
      {"*.FIL/W", {"", "*.FIL", true}},
      {"/w", {"", "*.*", true}},
      {"w", {"", "w", false}},
      {"  KV*  ", {"", "KV*", false}},
      {"SUB\\*.FIL", {"SUB\\", "*.FIL", false}},
      {"data/q/*.qst", {"data/q/", "*.qst", false}},
      {"SUB/", {"SUB/", "*.*", false}},
      {"/tmp/x*", {"/tmp/", "x*", false}},
      {"C:\\*.*", {"C:\\", "*.*", false}},
      {"..\\*.* /w", {"..\\", "*.*", true}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseListingRequest(c.typed), c.request) << c.typed;
  }
}

TEST(MatchingEntries, SortsWithoutRegardToCaseAndLeavesHiddenNamesOut) {
  const std::vector<FolderEntry> entries = {
      {"b.txt", 3, false}, {"SUB", 0, true}, {"A.FIL", 10, false}, {".hidden", 1, false},
      {"a.fil", 2, false}, {"Z.FIL", 4, false}};
  std::vector<std::string> names;
  for (const FolderEntry& e : MatchingEntries(entries, "*.*")) names.push_back(e.name);
  EXPECT_EQ(names, (Lines{"A.FIL", "a.fil", "b.txt", "SUB", "Z.FIL"}));

  names.clear();
  for (const FolderEntry& e : MatchingEntries(entries, "*.fil")) names.push_back(e.name);
  EXPECT_EQ(names, (Lines{"A.FIL", "a.fil", "Z.FIL"}));

  // "*.*" above passed over ".hidden"; a pattern that itself begins with a dot brings such names
  // back.
  names.clear();
  for (const FolderEntry& e : MatchingEntries(entries, ".h*")) names.push_back(e.name);
  EXPECT_EQ(names, (Lines{".hidden"}));
}

TEST(PlainListing, NameSizeOrFolderMarkThenTheCountOfFilesAndBytes) {
  const std::vector<FolderEntry> entries = {
      {"A.FIL", 10, false}, {"SUB", 0, true}, {"b.txt", 1234567, false}};
  // The folder adds to neither total: two files, and 10 + 1234567 = 1234577 bytes.
  EXPECT_EQ(PlainListing(entries),
            (Lines{
                // names from column 1, sizes and marks ending at column 54
                "A.FIL                                               10",
                "SUB                                              <DIR>",
                "b.txt                                          1234567",
                "        2 file(s)        1234577 bytes",
            }));
  EXPECT_EQ(PlainListing({}), (Lines{"        0 file(s)              0 bytes"}));
}

TEST(PlainListing, LongNamesPushTheSizeAlongAndAreCutShortOfColumn80) {
  const std::string long_name(50, 'n');
  const std::string too_long(90, 'x');
  const Lines lines = PlainListing({{long_name, 7, false}, {too_long, 12, false}});
  // The size keeps a field of 14 places after one blank, so a name of 50 moves its end from column
  // 54 to 50 + 1 + 14 = 65.
  EXPECT_EQ(lines[0], long_name + " " + std::string(13, ' ') + "7");
  // A cut name keeps 63 characters and the "~" mark; 64 + 1 + 14 makes 79, the last column before
  // 80.
  EXPECT_EQ(lines[1], std::string(63, 'x') + "~ " + std::string(12, ' ') + "12");
  for (const std::string& line : lines) EXPECT_LE(line.size(), kListingWidth) << line;
}

TEST(WideListing, NamesInColumnsRowAfterRowFoldersInBrackets) {
  std::vector<FolderEntry> entries;
  for (int i = 1; i <= 7; ++i) entries.push_back({"F" + std::to_string(i) + ".FIL", 5, false});
  // Put third among the files, the folder must show up third in the first row, so the layout keeps
  // the order it is given.
  entries.insert(entries.begin() + 2, {"SUB", 0, true});
  // Columns are 16 wide here and the brackets count as part of the name: "[SUB]" is followed by 11
  // blanks. The last name in a row gets no padding.
  EXPECT_EQ(WideListing(entries),
            (Lines{
                "F1.FIL          F2.FIL          [SUB]           F3.FIL          F4.FIL",
                "F5.FIL          F6.FIL          F7.FIL",
                "        7 file(s)             35 bytes",
            }));
}

TEST(WideListing, LongNamesWidenTheColumnsAndNoLineReachesColumn80) {
  const std::string name30(30, 'a');
  const std::string name100(100, 'b');
  const Lines wider = WideListing({{name30, 1, false}, {"B", 1, false}, {"C", 1, false}});
  // The longest name sets the width for all columns: 30 plus 2 blanks is 32, so two fit in a row
  // and "C" moves to the next.
  EXPECT_EQ(wider[0], name30 + "  B");
  EXPECT_EQ(wider[1], "C");
  const Lines widest = WideListing({{name100, 1, false}, {"D", 1, false}});
  EXPECT_EQ(widest[0], std::string(76, 'b') + "~");
  EXPECT_EQ(widest[1], "D");
  for (const Lines& lines : {wider, widest}) {
    for (const std::string& line : lines) EXPECT_LE(line.size(), kListingWidth) << line;
  }
}

// Names of Greek or Japanese letters take the columns they show in: the
// sizes and the wide listing's columns stay in place after them, and a
// cut name ends between whole characters.
TEST(DirectoryListing, NamesAreMeasuredInColumns) {
  // Width is measured in screen columns because size() counts bytes, and these letters take
  // several bytes each in UTF-8.
  const auto columns = [](const std::string& line) { return GlyphTextWidth(line); };
  const Lines plain = PlainListing({{"ΛΕΞΕΙΣ.QST", 1234, false}, {"日本語.QST", 5, false}});
  // Six Greek letters and ".QST" fill 10 columns; 10 + 40 + 4 = 54. The three Japanese characters
  // are two columns wide each, so that name also fills 10.
  EXPECT_EQ(plain[0], "ΛΕΞΕΙΣ.QST" + std::string(40, ' ') + "1234");
  EXPECT_EQ(plain[1], "日本語.QST" + std::string(43, ' ') + "5");
  for (int i = 0; i < 2; ++i) EXPECT_EQ(columns(plain[static_cast<std::size_t>(i)]), 54);

  const Lines wide = WideListing({{"ΛΕΞΕΙΣ.QST", 1, false}, {"日本語.QST", 1, false}, {"A.QST", 1, false}});
  EXPECT_EQ(wide[0], "ΛΕΞΕΙΣ.QST      日本語.QST      A.QST");

  std::string japanese;
  for (int i = 0; i < 45; ++i) japanese += "日";
  const Lines cut = WideListing({{japanese, 1, false}});
  std::string kept;
  // 45 characters would need 90 columns. 38 of them take 76, and the "~" brings the line to 77,
  // the same limit as for the plain letters in the test above.
  for (int i = 0; i < 38; ++i) kept += "日";
  EXPECT_EQ(cut[0], kept + "~");
  EXPECT_LE(columns(cut[0]), static_cast<int>(kListingWidth));
}

}  // namespace
}  // namespace kv
