// Stems too long for the question area on the scripted console: a stem of
// quotation length asked down every answering style in every mode, the
// displays of the REPORT step under a stem that fills the area, and the
// key-term menu. Every row of rows 1 to 20 is checked: the panel and its
// style label, the stem rows, the options whole and apart from the stem,
// and the rule.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "review/session/question_loop.h"
#include "review/instructions_then_review.h"
#include "review/engine/status_panel.h"
#include "review/review_fixture.h"
#include "review/shell/review_setup.h"
#include "support/screen_rows.h"

namespace kv {
namespace {

using testing::InstructionsThenReview;
using testing::ReviewFixture;

const std::string kRule = testing::GlyphRun(79, '\xC4');

std::string Trimmed(const Screen& screen, int row) {
  std::string text = screen.RowText(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string WithoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A stem of more than 900 characters, as quotation items have them.
std::string QuotationStem() {
  const std::string sentence =
      "The river ran past the mill and under the old stone bridge, where the children of the "
      "village came every summer to watch the boats go down to the sea. ";
  std::string stem;
  while (stem.size() < 900) stem += sentence;
  return stem + "From which book are these lines taken?";
}

// The rows of the numbered stem of question 1, as they are printed.
std::vector<std::string> StemRowsOf(const std::string& stem) {
  std::vector<std::string> rows;
  for (std::string& row : StemRows(NumberedStem(1, stem))) {
    row = WithoutTrailingBlanks(row);
    rows.push_back(rows.empty() ? row : "      " + row);
  }
  return rows;
}

const QuestionItem kQuotation{QuotationStem(), "The Mill on the Floss", "",
                              {"Great Expectations", "Middlemarch", "Silas Marner", "Bleak House"}};

// The typed lines of a script, so that a test can look at the screen as it
// stood when the learner began each line.
class Lines {
 public:
  explicit Lines(ScriptedBackend& keys) : keys_(keys) {}
  int Add(std::string_view text = {}) {
    starts_.push_back(count_);
    count_ += text.size() + 1;
    keys_.Line(text);
    return static_cast<int>(starts_.size()) - 1;
  }
  const Screen& Seen(int line) const { return keys_.Snapshots().at(starts_.at(line)); }

 private:
  ScriptedBackend& keys_;
  std::vector<std::size_t> starts_;
  std::size_t count_ = 0;
};

struct LongStemFixture : ReviewFixture {
  void Prepare(const std::string& mode_reply, QuestionItem item) {
    program.bank.items = {std::move(item)};
    program.settings = *SettingsForModeReply(mode_reply, 1);
    FillQuestionPool(program);
  }
  Lines lines{keys};
};

// Row 4 holds the style label alone, in reverse video at column 34.
void ExpectLabel(const Screen& screen, std::string_view label) {
  EXPECT_EQ(screen.RowText(4), std::string(33, ' ') + std::string(label) + std::string(38, ' '));
  for (int column = 34; column <= 42; ++column) {
    EXPECT_EQ(screen.At(4, column).attr, MakeAttribute(0, 7)) << "column " << column;
  }
}

// Rows 1, 2 and 5 as on `panel` (row 3 too while no answer has changed its
// figures), the rule on row 20.
void ExpectPanelAndRule(const Screen& screen, const Screen& panel, bool figures_kept = true) {
  for (const int row : {1, 2, 3, 5}) {
    if (row == 3 && !figures_kept) continue;
    EXPECT_EQ(screen.RowText(row), panel.RowText(row)) << "row " << row;
  }
  EXPECT_EQ(screen.Text(20, 1, 79), kRule);
}

// The question area of a screen with options open: from row 7 the first
// rows of the stem, the last ending in " ..." when rows were left out (at
// the Scholar style "VISUALIZED" on row 7 and empty rows instead), an empty
// row, then every option whole, each starting at column 7 with its letter
// (or blanks) and going on at column 10, then empty rows to row 19. The
// option texts shown are returned in their order.
std::vector<std::string> OptionsBelowTheStem(const Screen& screen, const std::vector<std::string>& stem,
                                             bool visualized, bool letters) {
  int row = 7;
  if (visualized) {
    EXPECT_EQ(Trimmed(screen, row), std::string(17, ' ') + "VISUALIZED");
    ++row;
    while (row <= 19 && Trimmed(screen, row).empty()) ++row;
  } else {
    std::size_t k = 0;
    for (; row <= 19 && !Trimmed(screen, row).empty(); ++row, ++k) {
      const std::string shown = Trimmed(screen, row);
      EXPECT_LT(k, stem.size()) << "row " << row;
      if (k >= stem.size()) break;
      const bool cut = shown.size() > 4 && shown.substr(shown.size() - 4) == " ...";
      EXPECT_EQ(cut ? shown.substr(0, shown.size() - 4) : shown, stem[k]) << "stem row " << row;
    }
    EXPECT_GE(k, 1u);
    if (k < stem.size()) {
      const std::string last = Trimmed(screen, row - 1);
      EXPECT_EQ(last.substr(last.size() - 4), " ...") << "the stem is cut on row " << row - 1;
    }
    EXPECT_EQ(Trimmed(screen, row), "") << "row " << row << " parts stem and options";
    ++row;
  }
  std::vector<std::string> options;
  for (; row <= 19; ++row) {
    const std::string shown = Trimmed(screen, row);
    if (shown.empty()) break;
    const std::string head = screen.Text(row, 1, 9);
    const bool first_row = letters ? head.substr(6, 3) == std::string(1, char('A' + options.size())) + ") "
                                   : head == std::string(9, ' ') && screen.At(row, 10).ch != ' ';
    if (first_row || options.empty()) {
      EXPECT_TRUE(first_row) << "row " << row << ": " << shown;
      options.push_back(shown.substr(9));
    } else {
      options.back() += " " + shown.substr(9);
    }
  }
  for (; row <= 19; ++row) EXPECT_EQ(Trimmed(screen, row), "") << "row " << row;
  return options;
}

// Every option shown is one of the item's answers, whole, each once.
void ExpectWholeAnswers(const std::vector<std::string>& shown, const QuestionItem& item, int count) {
  EXPECT_EQ(static_cast<int>(shown.size()), count);
  const std::set<std::string> answers{item.right1, item.wrong[0], item.wrong[1], item.wrong[2],
                                      item.wrong[3]};
  for (const std::string& option : shown) EXPECT_EQ(answers.count(option), 1u) << option;
  EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), shown.size());
}

// A stem of words that takes exactly `rows` rows.
std::string StemOfRows(std::size_t rows) {
  std::string stem;
  for (int n = 1; StemRowsOf(stem + "word" + std::to_string(n)).size() <= rows; ++n) {
    stem += "word" + std::to_string(n) + " ";
  }
  return stem;
}

// The rows from row 7 down to the first empty one.
int RowsFromRow7(const Screen& screen) {
  int row = 7;
  while (row <= 19 && !Trimmed(screen, row).empty()) ++row;
  return row - 7;
}

TEST(LongStem, AskedDownEveryStyleInEveryModeWithinTheQuestionArea) {
  // The quotation leaves six rows for the second page; a stem of thirteen
  // rows leaves one, which the styles below the Student style must not
  // keep to.
  QuestionItem thirteen_rows = kQuotation;
  thirteen_rows.stem = StemOfRows(13);
  for (const QuestionItem& item : {kQuotation, thirteen_rows}) {
    const std::vector<std::string> stem = StemRowsOf(item.stem);
    SCOPED_TRACE(std::to_string(stem.size()) + " stem rows");
    ASSERT_GT(stem.size(), 12u);
    ASSERT_LE(stem.size(), 23u);  // two pages
    struct Mode {
      std::string reply;
      int options;
    };
    for (const Mode& mode : {Mode{"1", 3}, Mode{"2", 4}, Mode{"3", 5}}) {
      SCOPED_TRACE("mode " + mode.reply);
      LongStemFixture f;
      f.Prepare(mode.reply, item);
      f.lines.Add();  // the instructions
      const int first_page = f.lines.Add();
      const int report = f.lines.Add();
      const int scholar = f.lines.Add();
      const int scientist = f.lines.Add();
      const int pupil = f.lines.Add();
      const int tourist = f.lines.Add();
      EXPECT_THROW(InstructionsThenReview(f.program), ScriptExhausted);

      // The first page: the numbered stem in rows 7 to 18, the prompt for more.
      const Screen& page = f.lines.Seen(first_page);
      ExpectLabel(page, " Student ");
      for (int row = 7; row <= 18; ++row) {
        EXPECT_EQ(Trimmed(page, row), stem[static_cast<std::size_t>(row - 7)]) << "row " << row;
      }
      EXPECT_EQ(Trimmed(page, 19), "");
      EXPECT_EQ(page.Text(20, 1, 79), kRule);
      EXPECT_EQ(Trimmed(page, 21), "  Press <ENTER> key for more of the question?");

      // The rest of the stem over it at the REPORT prompt, under the
      // question's number and first row.
      const Screen& rest = f.lines.Seen(report);
      ExpectPanelAndRule(rest, page);
      ExpectLabel(rest, " Student ");
      EXPECT_EQ(Trimmed(rest, 7), stem[0] + " ...");
      int row = 8;
      for (std::size_t k = 12; k < stem.size(); ++k, ++row) EXPECT_EQ(Trimmed(rest, row), stem[k]);
      for (; row <= 19; ++row) EXPECT_EQ(Trimmed(rest, row), "") << "row " << row;
      EXPECT_EQ(rest.Text(21, 1, 7), "REPORT:");

      struct Style {
        int line;
        const char* label;
        bool visualized;
        bool letters;
      };
      for (const Style& style : {Style{scholar, " Scholar ", true, false},
                                 Style{scientist, "Scientist", false, true},
                                 Style{pupil, "  Pupil  ", false, true},
                                 Style{tourist, " Tourist ", false, false}}) {
        SCOPED_TRACE(style.label);
        const Screen& screen = f.lines.Seen(style.line);
        ExpectPanelAndRule(screen, page);
        ExpectLabel(screen, style.label);
        // The Tourist style keeps the letters of the Pupil style.
        const bool letters = style.letters || style.line == tourist;
        ExpectWholeAnswers(OptionsBelowTheStem(screen, stem, style.visualized, letters), item,
                           mode.options);
        // The stem takes every row the options leave: 12 rows less an empty
        // row and one row for each option.
        if (!style.visualized) {
          EXPECT_EQ(RowsFromRow7(screen), 12 - 1 - mode.options);
        }
      }
    }
  }
}

// The displays of the REPORT step under a stem that fills rows 7 to 18.
TEST(LongStem, AnswersShownAtTheReportPromptTakeTheRowsOfTheStem) {
  std::string twelve_rows;
  for (int n = 1; StemRowsOf(twelve_rows + "word" + std::to_string(n)).size() <= 12; ++n) {
    twelve_rows += "word" + std::to_string(n) + " ";
  }
  const std::vector<std::string> stem = StemRowsOf(twelve_rows);
  ASSERT_EQ(stem.size(), 12u);
  const QuestionItem choice{twelve_rows, "The Mill on the Floss", "", {"Great Expectations", "Middlemarch", "", ""}};
  const QuestionItem short_answer{twelve_rows, "The Mill on the Floss", "", {}};
  struct Case {
    const char* name;
    QuestionItem item;
    std::string reply;
    bool at_pause;                   // the screen at the pause of a message
    int kept;                        // the stem rows left standing, 12 for all
    std::vector<std::string> below;  // the rows after the stem and an empty row
  };
  const std::vector<Case> cases = {
      {"a wrong option hit", choice, "Middlemarch", true, 9,
       {"         Middlemarch", "", "      Wrong Hit.  One Tourist Point."}},
      {"two options hit", choice, "the Floss OR Middlemarch", true, 8,
       {"         The Mill on the Floss", "         Middlemarch", "", "         Duplicate Hits"}},
      {"too short", choice, "Mi", true, 12, {}},
      {"a short answer wrong", short_answer, "Adam Bede", false, 8,
       {"      Adam Bede", "", "      Right>  The Mill on the Floss"}},
      {"a short answer passed", short_answer, "", false, 10, {"         The Mill on the Floss"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " '" + c.reply + "'");
    LongStemFixture f;
    f.Prepare("1", c.item);
    f.lines.Add();
    const int report = f.lines.Add(c.reply);
    const int next = f.lines.Add();
    EXPECT_THROW(InstructionsThenReview(f.program), ScriptExhausted);
    const Screen& asked = f.lines.Seen(report);
    for (int row = 7; row <= 18; ++row) EXPECT_EQ(Trimmed(asked, row), stem[static_cast<std::size_t>(row - 7)]);

    const Screen& screen = c.at_pause ? f.keys.PauseSnapshots().at(0) : f.lines.Seen(next);
    ExpectPanelAndRule(screen, asked, c.at_pause);
    ExpectLabel(screen, " Student ");
    // The stem keeps the rows that leave room for the display below it.
    for (int row = 7; row < 7 + c.kept; ++row) {
      const std::string& expected = stem[static_cast<std::size_t>(row - 7)];
      const bool cut = c.kept < 12 && row == 6 + c.kept;
      EXPECT_EQ(Trimmed(screen, row), cut ? expected + " ..." : expected) << "row " << row;
    }
    int row = 7 + c.kept;
    EXPECT_EQ(Trimmed(screen, row++), "");
    for (const std::string& expected : c.below) EXPECT_EQ(Trimmed(screen, row++), expected);
    for (; row <= 19; ++row) EXPECT_EQ(Trimmed(screen, row), "") << "row " << row;
  }
}

TEST(LongStem, TheKeyTermMenuShowsThreeRowsOfTheStem) {
  const std::vector<std::string> stem = StemRowsOf(kQuotation.stem);
  LongStemFixture f;
  f.Prepare("2", kQuotation);
  f.lines.Add();
  f.lines.Add();  // the first page
  f.lines.Add("O");
  const int menu = f.lines.Add();  // ENTER: no search string
  const int again = f.lines.Add();
  EXPECT_THROW(InstructionsThenReview(f.program), ScriptExhausted);

  const Screen& help = f.lines.Seen(menu);
  EXPECT_EQ(Trimmed(help, 19), stem[0]);
  EXPECT_EQ(Trimmed(help, 20), stem[1]);
  EXPECT_EQ(Trimmed(help, 21), stem[2] + " ...");
  EXPECT_EQ(Trimmed(help, 22), "");
  EXPECT_EQ(Trimmed(help, 23), "      Enter a search string of key terms:");
  EXPECT_EQ(help.CursorRow(), 24);
  EXPECT_EQ(help.Text(17, 1, 79), kRule);

  // Back at the REPORT prompt the stem keeps to its rows (the first row and
  // the rest of the stem) and the rule stands.
  const Screen& report = f.lines.Seen(again);
  const int standing = static_cast<int>(stem.size()) - 12 + 1;
  for (int row = 7; row < 7 + standing; ++row) {
    const std::string& expected = stem[static_cast<std::size_t>(row - 7)];
    EXPECT_EQ(Trimmed(report, row), row < 6 + standing ? expected : expected + " ...") << "row " << row;
  }
  for (int row = 7 + standing; row <= 19; ++row) EXPECT_EQ(Trimmed(report, row), "") << "row " << row;
  EXPECT_EQ(report.Text(20, 1, 79), kRule);
  EXPECT_EQ(report.Text(21, 1, 7), "REPORT:");
}

}  // namespace
}  // namespace kv
