/*
 * Takes the learner through one round: a question file, the answering mode, for a test the
 * self-judgment level and sample, then the review and its record. ReviewSetup sets the order, and
 * the two Ask functions redraw their screens until a reply is accepted or BYE ends the round. The
 * choices travel in program.settings, which the reply functions help to fill and the later steps
 * read. The pool is filled before the first question about the mode, and the tally is reset just
 * before the review.
 */
#include "review/shell/review_setup.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "basics/file_condition.h"
#include "basics/file_helpers.h"
#include "basics/text_trim.h"
#include "basics/shipped_files.h"
#include "basics/using_template.h"
#include "console/wrap_print.h"
#include "review/catalogue/heading_line.h"
#include "review/shell/instruction_screens.h"
#include "review/catalogue/question_file_menu.h"
#include "review/engine/sample_selection.h"
#include "review/session/question_loop.h"
#include "review/engine/question_pool.h"
#include "review/engine/scoring.h"
#include "review/reports/progress_graph.h"
#include "review/reports/report_records.h"

namespace kv {
namespace {

// The rows the three heading texts may take together on the Answering
// Options screen, so that its reply is read on row 24 at the latest and
// nothing scrolls its title away.
constexpr int kHeadingRows = 6;

// The rows each heading text gets: the rows it needs while the three fit
// together, else one row each and the rest shared out one by one, in
// order, to those that need more.
std::array<int, 3> HeadingRowShares(const std::array<int, 3>& needed) {
  // Each text starts with one row, so three of the six are left to share. With needs of 4, 1 and 5
  // the first round gives a row to the first and third texts, the second round gives the last row
  // to the first, and the shares are 3, 1 and 2.
  std::array<int, 3> shares{1, 1, 1};
  for (int left = kHeadingRows - 3; left > 0;) {
    bool given = false;
    for (std::size_t i = 0; i < shares.size() && left > 0; ++i) {
      if (shares[i] < needed[i]) {
        ++shares[i];
        --left;
        given = true;
      }
    }
    // A round that gives no row means that all needs are met; without this the loop would never
    // end while rows are left over.
    if (!given) break;
  }
  return shares;
}

// WriteHeadingLine in at most `rows` rows; a text that needs more ends
// its last row with " ...".
void WriteHeadingRows(Console& console, std::string_view text, int rows) {
  std::vector<std::string> lines = WrapPrintLines(text, kHeadingWrap);
  if (static_cast<int>(lines.size()) <= rows) {
    WriteHeadingLine(console, text);
    return;
  }
  // The shares start at 1, so at least one line remains and back() has a line to work on.
  lines.resize(static_cast<std::size_t>(rows));
  lines.back() = std::string(WithoutTrailingBlanks(lines.back())) + " ...";
  for (const std::string& line : lines) {
    console.MoveCursorColumn(kHeadingWrap.column);
    console.PutLine(line);
  }
}

// The title, author and comments lines at column 10, each followed by its
// heading text.
void WriteHeadings(const ReviewProgram& program) {
  Console& console = program.console;
  const QuestionHeading& heading = program.bank.heading;
  const std::array<std::string_view, 3> texts{heading.title, heading.author_date, heading.comments};
  std::array<int, 3> needed{};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Counted with the same wrap that WriteHeadingRows uses, so that the shares fit the lines it
    // writes.
    needed[i] = static_cast<int>(WrapPrintLines(texts[i], kHeadingWrap).size());
  }
  const std::array<int, 3> shares = HeadingRowShares(needed);
  const std::array<const char*, 3> labels{"Title:          ", "Author & Date:  ", "Comments:       "};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The first label needs no tab, because the caller has already put the cursor at column 10.
    if (i > 0) console.TabTo(10);
    console.PutText(labels[i]);
    WriteHeadingRows(console, texts[i], shares[i]);
  }
}

// The Answering Options screen and its reply, until one is accepted.
// Returns false on BYE.
bool AskAnsweringOptions(ReviewProgram& program) {
  Console& console = program.console;
  for (;;) {
    console.SetView(1, 24);
    console.ClearView();
    console.MoveCursor(2, 30);
    console.PutText("Answering Options");
    console.MoveCursor(4, 1);
    console.PutRule();
    console.MoveCursor(6, 10);
    WriteHeadings(program);
    console.PutLine();
    console.PutRule();
    console.PutLine();
    console.PutLine();
    for (const char* line : {"CRAM:   sequential, error-repeating review  (1)",
                             "PRACTICE:   random, error-repeating review  (2)",
                             "TEST:       random, pass if not sure        (3)"}) {
      console.TabTo(10);
      console.PutLine(line);
      console.PutLine();
    }
    console.TabTo(13);
    console.PutLine("(d = delay error-repeat to end of review)");
    console.PutLine();
    console.PutRule();
    console.PutLine();
    std::string reply = console.ReadLine("                            Enter 1, 1d, 2, 2d, or 3",
                                         ReadForm::ItemWithQuestion, "1");
    if (reply == "BYE" || reply == "bye") {
      program.settings.mode_reply.clear();
      return false;
    }
    if (auto settings = SettingsForModeReply(reply, program.bank.ItemCount())) {
      // The new settings come with the default level of 50, so the level already held is carried
      // over before they replace the old ones as a whole.
      settings->judgment_level = program.settings.judgment_level;
      program.settings = *settings;
      return true;
    }
  }
}

// The SELF-JUDGMENT screen of a test. Returns false on BYE.
bool AskSelfJudgment(ReviewProgram& program) {
  Console& console = program.console;
  for (;;) {
    console.SetView(1, 24);
    console.ClearView();
    console.MoveCursor(2, 34);
    console.PutLine("SELF-JUDGMENT");
    console.PutRule();
    console.PutLine();
    const char* pairs[][2] = {
        {"Self-judgment    the skill of knowing your own abilities",
         "                 acquired by practice."},
        {"Responsibility   the skill level you elect.  50% = answering",
         "                 correctly half of the questions you select."},
        {"Minimum answers  the portion of the test file you must select",
         "                 for a standard score."},
        {"Game factor      game score weight.  The higher the",
         "                 responsibility, the higher the weight."},
    };
    bool first = true;
    for (const auto& pair : pairs) {
      if (!first) console.PutLine();
      first = false;
      console.TabTo(10);
      console.PutLine(pair[0]);
      console.TabTo(10);
      console.PutLine(pair[1]);
    }
    console.PutRule();
    console.PutLine();
    console.TabTo(10);
    console.PutLine("Self-Judgment  Responsibility  Minimum Answers  Game Factor");
    console.PutRule();
    console.PutLine();
    console.PutLine();
    for (const char* row : {"1 Pupil             50%               50%           X1",
                            "2 Student           70%               70%           X2",
                            "3 Professional      90%               90%           X4"}) {
      console.TabTo(10);
      console.PutLine(row);
    }
    console.PutLine();
    console.PutRule();
    console.PutLine();
    std::string reply =
        console.ReadLine("                 Enter 1, 2, 3, or BYE", ReadForm::ItemWithQuestion, "1");
    // BYE must be tested before the level: both spellings sort after "4", so JudgmentLevelForReply
    // would refuse them and the screen would come back.
    if (reply == "BYE" || reply == "bye") return false;
    if (auto level = JudgmentLevelForReply(reply)) {
      program.settings.judgment_level = *level;
      return true;
    }
  }
}

}  // namespace

std::optional<ReviewSettings> SettingsForModeReply(const std::string& reply, int items_loaded) {
  std::string digit = reply;
  bool delayed = false;
  // The "d" is taken off two-character replies alone: "2d" becomes "2" with delay, while "d" by
  // itself stays whole and is refused below.
  if (reply.size() == 2 && (reply[1] == 'd' || reply[1] == 'D')) {
    digit = reply.substr(0, 1);
    delayed = true;
  }
  // What a mode does not set keeps its default, so CRAM has 3 options and both CRAM and PRACTICE
  // have a repeat cap of 2.
  ReviewSettings settings;
  settings.mode_reply = digit;
  settings.review_size = items_loaded;
  // An empty reply means CRAM, like "1", but mode_reply stays empty.
  if (digit.empty() && !delayed) {
    settings.review_mode = ReviewMode::Cram;
  } else if (digit == "1") {
    settings.review_mode = ReviewMode::Cram;
  } else if (digit == "2") {
    settings.review_mode = ReviewMode::Practice;
    settings.option_count = 4;
  } else if (digit == "3") {
    settings.review_mode = ReviewMode::Test;
    settings.option_count = 5;
    settings.repeat_cap = 1;
  } else {
    return std::nullopt;
  }
  // With as many misses allowed to wait as there are items, repeats are held back: for 20 items
  // "1d" gives a limit of 20, where "1" keeps 3. A test gets this limit without the "d".
  if (delayed || settings.review_mode == ReviewMode::Test) settings.miss_limit = items_loaded;
  return settings;
}

// Replies that sort before "4" and are not exactly "2" or "3" give 50, so an empty reply, "1",
// "10" and "22" all choose the lowest level.
std::optional<int> JudgmentLevelForReply(std::string_view reply) {
  if (reply >= std::string("4")) return std::nullopt;  // byte order: "10" < "4" <= "5", "A"
  if (reply == "2") return 70;
  if (reply == "3") return 90;
  return 50;
}

void FillQuestionPool(ReviewProgram& program) {
  FillPool(program.review.pool, program.bank.ItemCount());
  // The size is read from the pool, so the pool has to be filled first.
  SetReviewSize(program.tally, program.review.pool.PoolSize());
}

void ReviewSetup(ReviewProgram& program) {
  Console& console = program.console;
  ResetCreditsAndPercents(program.tally);
  program.settings.mode_reply.clear();
  // CRAM and PRACTICE never reach the SELF-JUDGMENT screen, so this is the level their tally is
  // reset with; it also clears the level of an earlier test.
  program.settings.judgment_level = 50;

  // The End Menu reply "1" keeps the loaded bank and goes past the file menu; other replies lead
  // to a choice of file, and the round ends if that returns false.
  if (program.end_menu_reply == "1") {
    console.SetView(1, 24);
    console.ClearView();
    console.MoveCursor(5, 25);
    console.PutLine(NumberText(program.bank.ItemCount()) + "questions reset.");
    console.Pause(1);
  } else if (!ChooseQuestionFile(program)) {
    return;
  }
  // Needed on both paths: a repeated file must start again with all its items, whatever an earlier
  // review left in the pool.
  FillQuestionPool(program);

  // Leaving here or at the two test steps returns before the start time is set and before
  // WriteReportRecord, so no record is written for a round that never began.
  if (!AskAnsweringOptions(program)) return;
  if (program.settings.review_mode == ReviewMode::Test) {
    if (!AskSelfJudgment(program)) return;
    if (SelectTestSample(program) == GoOnOrStop::Stop) return;
  }

  // The tally is cleared before the instructions, so a review left there
  // with BYE shows and records itself, not the review before it.
  ResetTally(program.tally, program.settings.judgment_level);
  console.ClearView();
  // Taken before the mode's instructions are shown, so the time spent reading them falls after the
  // start.
  program.review_start_seconds = SecondsSinceMidnight(program.clock);
  if (!program.test_graph_read) ReadTestGraphTemplate(program);
  // The argument is worked out first, so the instructions are shown before RunReview begins, and
  // it receives their Stop or GoOn. The record follows in either case.
  RunReview(program, ShowModeInstructions(program));
  WriteReportRecord(program);
}

}  // namespace kv
