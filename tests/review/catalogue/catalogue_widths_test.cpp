// The catalogue editor with Greek and Japanese: the fields' widths count
// screen columns (a Greek letter one, a Japanese character two), typed
// characters of any script arrive whole, the caret stands at the column of
// its character, and the catalogue keeps its encoding unless typed text
// needs UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "basics/unicode_text.h"
#include "console/backend.h"
#include "console/console.h"
#include "console/scripted_backend.h"
#include "review/catalogue/catalogue_area.h"
#include "review/catalogue/catalogue_editor.h"
#include "review/review_fixture.h"
#include "support/letter_runs.h"
#include "support/screen_rows.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;

using testing::Greek;
using testing::Japanese;

// Queues each character of `text` as one key, as the terminal delivers it.
void TypeCharacters(ScriptedBackend& keys, std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t next = NextCharStart(text, at);
    keys.Key(std::string(text.substr(at, next - at)));
    at = next;
  }
}

TEST(CatalogueAreaWidths, TypingCountsColumns) {
  struct Case {
    const char* name;
    Lines before;
    int k, c;
    std::vector<std::string> typed;
    Lines after;
    int k_after, c_after;
    int beeps;
  };
  auto entry = [](const std::string& first, const std::string& second = " ", const std::string& third = " ") {
    return Lines{first, second, third, " ", " ", " "};
  };
  const Case cases[] = {
      // The path line holds 59 columns, its blank included.
      {"a Greek path takes letters up to 59 columns", entry(Greek(57) + " "), 1, 58, {"ω", "ψ"},
       entry(Greek(57) + "ω "), 1, 59, 3},
      {"a Japanese path takes a character up to 59 columns", entry(Japanese(28) + " "), 1, 29,
       {"日", "本", "x"}, entry(Japanese(28) + "日 "), 1, 30, 6},
      // A description line wraps past 60 columns at its last blank.
      {"a Greek description wraps its last word", entry("A.QST ", Greek(29) + " " + Greek(29) + " "), 2, 60,
       {"ω"}, entry("A.QST ", Greek(29) + " ", Greek(29) + "ω "), 3, 31, 0},
      {"a Japanese word wider than the line goes on whole", entry("A.QST ", Japanese(29) + " "), 2, 30,
       {"日"}, entry("A.QST ", Japanese(29) + " ", "日 "), 3, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CatalogueArea area = EntryArea({});
    area.lines = c.before;
    area.line = c.k;
    area.position = c.c;
    int beeps = 0;
    for (const std::string& ch : c.typed) beeps += TypeCharacter(area, ch);
    EXPECT_EQ(area.lines, c.after);
    EXPECT_EQ(area.line, c.k_after);
    EXPECT_EQ(area.position, c.c_after);
    EXPECT_EQ(beeps, c.beeps);
  }
}

TEST(CatalogueAreaWidths, CutAndFormatCountColumns) {
  struct Case {
    std::string text;
    int width;
    std::string kept, rest;
  };
  const Case cases[] = {
      {Greek(29) + " " + Greek(29) + " ", 58, Greek(29) + " ", Greek(29) + " "},
      {Greek(20) + " " + Greek(20) + " ", 60, Greek(20) + " " + Greek(20) + " ", ""},
      // No blank: cut within 59 columns and a blank put in.
      {Japanese(31), 60, Japanese(29) + " ", Japanese(31).substr(29 * 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto [kept, rest] = CutLine(c.text, c.width);
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(rest, c.rest);
  }

  // The re-flow fills lines of 60 columns: three Greek words of 19 letters
  // (114 bytes with their blanks) stand on one line.
  CatalogueArea area = EntryArea({"A.QST", Greek(19), Greek(19), Greek(19), "", ""});
  FormatDescription(area);
  EXPECT_EQ(area.lines, (Lines{"A.QST ", Greek(19) + " " + Greek(19) + " " + Greek(19) + " ", " ", " ",
                               " ", " "}));
}

class CatalogueScreenWidths : public ::testing::Test, public testing::ReviewFixture {
 protected:
  CatalogueScreenWidths() { console.SetView(1, 24); }
};

// The caret on the screen: at the column of its character, behind Greek
// and Japanese text.
TEST_F(CatalogueScreenWidths, TheCaretStandsAtItsCharactersColumn) {
  keys.SetKeepSnapshots(true);
  CatalogueArea area = EntryArea({"Λέξεις.QST", "Ελληνικά", "", "", "", ""});
  keys.Key(keys::kEnd).Key(keys::kDown).Key(keys::kEnd);
  TypeCharacters(keys, "日本");
  keys.Key(keys::kLeft).Key(keys::kEscape);
  EditArea(console, area);
  const Screen& at_end_of_path = keys.Snapshots().at(1);
  EXPECT_EQ(at_end_of_path.CursorColumn(), 11);  // on the path line's final blank
  EXPECT_EQ(testing::TrimmedRow(console.GetScreen(), 10), "Λέξεις.QST");
  EXPECT_EQ(testing::TrimmedRow(console.GetScreen(), 11), "  Ελληνικά日本");
  const Screen& on_hon = keys.Snapshots().back();  // at Escape, the caret on "本"
  EXPECT_EQ(on_hon.CursorRow(), 11);
  EXPECT_EQ(on_hon.CursorColumn(), 2 + 8 + 2 + 1);
  EXPECT_EQ(area.lines[1], "Ελληνικά日本 ");
}

// The whole editor: Greek and Japanese typed into a code page 437
// catalogue make it UTF-8, holding the new text exactly; a catalogue
// whose text all has a code page 437 form stays code page 437.
TEST_F(CatalogueScreenWidths, TypedGreekAndJapaneseAreWrittenWhole) {
  folder.WriteLines("QUESTFIL.MNU", {"=====", "COMMON PATH:", "-----", "", "W\x94RTER.QST", "  Deutsch", ""});
  keys.Key(keys::kEnter);  // the common path as it stands
  keys.Line("E");
  keys.Key(keys::kDown).Key(keys::kEnd);
  TypeCharacters(keys, " Ελληνικά 日本語");
  keys.Key(keys::kEscape);
  keys.Line("");
  EditCatalogue(program);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(folder.Read("QUESTFIL.MNU"),
            "=====\r\nCOMMON PATH:\r\n-----\r\n\r\nWöRTER.QST\r\n  Deutsch Ελληνικά 日本語\r\n\r\n");

  folder.WriteLines("QUESTFIL.MNU", {"=====", "COMMON PATH:", "-----", "", "W\x94RTER.QST", "  Deutsch", ""});
  keys.Key(keys::kEnter);
  keys.Line("E");
  keys.Key(keys::kDown).Key(keys::kEnd);
  TypeCharacters(keys, " für Ärzte");
  keys.Key(keys::kEscape);
  keys.Line("");
  EditCatalogue(program);
  EXPECT_EQ(folder.Read("QUESTFIL.MNU"),
            "=====\r\nCOMMON PATH:\r\n-----\r\n\r\nW\x94RTER.QST\r\n  Deutsch f\x81r \x8Erzte\r\n\r\n");
}

}  // namespace
}  // namespace kv
