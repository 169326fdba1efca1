// kv stats from the command line to its tables: the words it takes, and
// the report over a log in the current folder with the stems read from the
// question file, as text within 80 columns and as CSV and TSV.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "basics/file_layer.h"
#include "launcher/command_line.h"
#include "launcher/stats_command.h"
#include "questions/answer_log_line.h"
#include "questions/item_key.h"
#include "support/temp_folder.h"

namespace kv {
namespace {

// File names and options may be mixed: B.QST is still taken as a file although it follows the
// value of --since.
TEST(StatsCommandLine, TheWordsAfterStatsAreItsFilesAndItsOptionsItsOwn) {
  const ParsedCommandLine parsed =
      ParseCommandLine(std::vector<std::string>{"stats", "A.QST", "--since", "2027-01-04", "B.QST", "--learner",
                                                "Ann Lee", "--all-attempts", "--tsv"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.line.action, LauncherAction::Stats);
  EXPECT_EQ(parsed.line.stats_files, (std::vector<std::string>{"A.QST", "B.QST"}));
  EXPECT_EQ(parsed.line.since, "2027-01-04");
  EXPECT_EQ(parsed.line.learner, "Ann Lee");
  EXPECT_TRUE(parsed.line.all_attempts);
  EXPECT_EQ(parsed.line.table_format, "tsv");

  struct Bad {
    std::vector<std::string> words;
    std::string error;
  };
  // The two dates fail for different reasons: the first has the wrong shape, the second the right
  // shape but a month 13. An option of stats is refused both beside another action and with no
  // action at all, so --csv alone does not imply stats.
  const Bad bad[] = {
      {{"stats", "--csv", "--tsv"}, "give only one of --csv and --tsv"},
      {{"stats", "--since", "4.1.2027"}, "--since takes a date as YYYY-MM-DD, not \"4.1.2027\""},
      {{"stats", "--since", "2027-13-01"}, "--since takes a date as YYYY-MM-DD, not \"2027-13-01\""},
      {{"review", "--learners"}, "--learners belongs to stats"},
      {{"--csv"}, "--csv belongs to stats"},
      {{"review", "stats"}, "give only one of review, write, init, import, export, print and stats"},
      {{"stats", "--all-attempts=yes"}, "--all-attempts takes no value"},
  };
  for (const Bad& c : bad) EXPECT_EQ(ParseCommandLine(c.words).error, c.error) << c.words.back();
}

// Runs the report on a small class of four learners and two items, whose results can be worked out
// by hand.
class StatsCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> lines = {"Capitals", "A. Author", "Europe"};
    for (const auto& [stem, right] : kItems) {
      // Eight lines make up an item: the stem, the right answer and two wrong ones, with blank
      // lines at fixed places between and after them. With the three lines above, the file has 19
      // lines.
      for (const std::string& line : {std::string(stem), std::string(), std::string(right), std::string(),
                                      std::string("Lyon, \"the old\""), std::string("Nice"), std::string(),
                                      std::string()}) {
        lines.push_back(line);
      }
    }
    folder.WriteLines("EUROPE.QST", lines);
    std::string log = std::string(AnswerLogHeading()) + "\r\n";
    for (int learner = 1; learner <= 4; ++learner) {
      for (int item = 1; item <= 2; ++item) {
        AnswerLogEntry e;
        e.time = "2027-01-04T10:00:00Z";
        e.name = "Learner " + std::to_string(learner);
        e.site = "Hill School";
        e.file = "EUROPE.QST";
        // Built from the same stem and right answer as the question file, so that a log entry and
        // its item agree; the CSV test computes the key in the same way.
        e.key = ItemKey(kItems[item - 1].first, kItems[item - 1].second);
        e.item = item;
        e.mode = "TEST";
        e.style = "Student";
        // Learners 1 to 3 get item 1 right, which gives 3/4 = 0.75; learners 1 and 2 get item 2
        // right, which gives 2/4 = 0.50. The expected figures in the tests below rest on this
        // line.
        const bool right = item == 1 ? learner != 4 : learner <= 2;
        e.verdict = right ? "RIGHT" : "WRONG";
        e.level = "2";
        e.credit = "1";
        e.seconds = 5 * learner;
        // The wrong answer holds a comma and quotation marks on purpose, so that the CSV test
        // meets a text that must be quoted.
        e.chosen = right ? kItems[item - 1].second : "Lyon, \"the old\"";
        e.judgment = "50";
        log += AnswerLogLine(e) + "\r\n";
      }
    }
    folder.WriteBytes("ANSWERS.LOG", log);
  }

  // With learners set, the report has a row for a learner's day instead of one for an item.
  StatsOutcome Run(StatsFormat format, bool learners = false) {
    StatsRequest request;
    request.format = format;
    request.learners = learners;
    return RunStats(request, *files);
  }

  static constexpr std::pair<const char*, const char*> kItems[] = {
      {"Which city, on the Seine, has been the capital of France since the Middle Ages?", "Paris"},
      {"Which city is the capital of Spain?", "Madrid"}};
  // The request made by Run names no folder or file, so the log is looked for in the current
  // folder, which has to be this one.
  testing::TempFolder folder{testing::TempFolder::Current::Enter};
  std::unique_ptr<FileLayer> files = MakeDiskFileLayer();
};

TEST_F(StatsCommandTest, TheTextReportFitsEightyColumnsWithTheStemsCut) {
  const StatsOutcome outcome = Run(StatsFormat::Text);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  const std::string& report = outcome.report;
  std::size_t start = 0;
  while (start < report.size()) {
    const std::size_t end = report.find('\n', start);
    const std::string line = report.substr(start, end - start);
    std::size_t characters = 0;
    // Counts characters, not bytes: UTF-8 continuation bytes have 10 as their top two bits and are
    // skipped. The ellipsis that ends a cut stem takes three bytes but counts as one.
    for (const char ch : line) characters += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    EXPECT_LE(characters, 80u) << line;
    start = end + 1;
  }
  // Item 1: three of four right (easy), item 2 two of four.
  EXPECT_NE(report.find("   1 Which city, on the Seine\u2026     4   0.75"), std::string::npos) << report;
  // Both stems are cut after 24 characters, and the ellipsis makes 25.
  EXPECT_NE(report.find("   2 Which city is the capita\u2026     4   0.50"), std::string::npos) << report;
  EXPECT_NE(report.find(" easy\n"), std::string::npos) << report;
  // This is item 1, where one learner of four chose Lyon; for item 2 the share would be 50%.
  EXPECT_NE(report.find("     Wrong: Lyon, \"the old\" 25%\n"), std::string::npos) << report;
  // The search text stops before the value of alpha, so this checks the counts of learners and
  // items but not the coefficient.
  EXPECT_NE(report.find("  Tests of 4 learners, 2 items: alpha "), std::string::npos) << report;
}

TEST_F(StatsCommandTest, CsvAndTsvHoldTheWholeTextsForSpreadsheets) {
  const StatsOutcome csv = Run(StatsFormat::Csv);
  ASSERT_TRUE(csv.ok);
  EXPECT_TRUE(csv.report.starts_with("file,item,key,stem,attempts,facility,sd,discrimination,efficiency,"
                                     "median_seconds,wrong_answers,flags,file_alpha,file_standard_error\n"));
  // The 0.500000 is the standard deviation with n - 1 as divisor: for three ones and a zero the
  // squares sum to 0.75, and the root of 0.75 / 3 is 0.5. Dividing by 4 would give 0.433.
  EXPECT_NE(csv.report.find("\nEUROPE.QST,1," + ItemKey(kItems[0].first, kItems[0].second) +
                            ",\"Which city, on the Seine, has been the capital of France since the Middle Ages?\","
                            "4,0.750000,0.500000,"),
            std::string::npos)
      << csv.report;
  // A field with a comma or quotation mark is enclosed in quotation marks and those inside it are
  // doubled. Here the share is a fraction, and the flag appears because 0.75 is above 0.7.
  EXPECT_NE(csv.report.find(",\"Lyon, \"\"the old\"\" 0.250000\",facility above 0.7,"), std::string::npos)
      << csv.report;

  const StatsOutcome tsv = Run(StatsFormat::Tsv, true);
  ASSERT_TRUE(tsv.ok);
  // Takes the text up to and including the second line break, that is, the heading and the first
  // learner. Learner 1 got both items right, hence 2 answers and 2 right.
  EXPECT_EQ(tsv.report.substr(0, tsv.report.find('\n', tsv.report.find('\n') + 1) + 1),
            "name\tsite\tday\tanswers\tright\tlevel\nLearner 1\tHill School\t2027-01-04\t2\t2\t2.000000\n");
}

TEST_F(StatsCommandTest, AFolderWithoutALogSaysSo) {
  // SetUp has already written the log, so it is taken away again; the question file stays, which
  // shows that it is the log that is missed.
  std::filesystem::remove(folder.Path() / "ANSWERS.LOG");
  const StatsOutcome outcome = Run(StatsFormat::Text);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.error, "ANSWERS.LOG: No such file or directory");
}

}  // namespace
}  // namespace kv
