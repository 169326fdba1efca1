// Learners sharing one folder: records appended under the lock while game
// scores rewrite OLDREPRT.REC are never lost, doubled or broken.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "basics/file_condition.h"
#include "basics/file_layer.h"
#include "review/engine/game_score_rules.h"
#include "review/reports/game_scores.h"
#include "review/reports/report_records.h"
#include "review/review_fixture.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;

Lines SplitLines(const std::string& text) {
  Lines lines;
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// A test record (qualifying) or a CRAM record (dropped by game scores).
std::string Record(const std::string& label, bool test, int score_percent) {
  ReportRecordFields fields;
  fields.completed = 40;
  fields.item_count = 60;
  fields.review_name = "BASICS.QST";
  fields.mode_tag = test ? "PUP" : "CRM";
  fields.total_answers = 40;
  fields.percent_right = 80;
  fields.score_percent = score_percent;
  fields.level_figure = 1.5f;
  fields.time_text = "10:04:00";
  fields.date_text = "12-20-2026";
  fields.label = label;
  return ReportRecordLine(fields);
}

// One visit of the game scores without its screens: OLDREPRT.REC written
// back, the records it leaves out set aside in OLDREPRT.OLD.
void VisitGameScores(FileLayer& files) {
  GameScoreTable table = LoadGameScores(files.ReadWholeFile(kReportRecordsFile));
  RankGameScores(table);
  const GameScoresWriteOutcome outcome = WriteGameScoresFile(files, table);
  if (outcome.result != GameScoresWrite::Written) throw std::runtime_error(outcome.reason);
}

class RecordsConcurrencyTest : public ::testing::Test {
 protected:
  testing::TempFolder folder{testing::TempFolder::Current::Enter};
  std::unique_ptr<FileLayer> files = MakeDiskFileLayer();
};

TEST_F(RecordsConcurrencyTest, RewriteHandsOverTheCurrentContentsAndReplacesThem) {
  folder.WriteLines("OLDREPRT.REC", {"old"});
  std::string seen;
  files->RewriteUnderLock("oldreprt.rec", [&](std::string_view current) {
    seen = current;
    return std::string("new\r\n");
  });
  EXPECT_EQ(seen, "old\r\n");
  EXPECT_EQ(folder.Read("OLDREPRT.REC"), "new\r\n");
  EXPECT_EQ(files->ReadWholeFile("OLDREPRT.REC"), "new\r\n");

  // A rewrite that fails while building leaves the file as it was, and no
  // temporary file behind.
  EXPECT_THROW(files->RewriteUnderLock("OLDREPRT.REC",
                                       [](std::string_view) -> std::string { throw std::runtime_error("x"); }),
               std::runtime_error);
  EXPECT_EQ(folder.Read("OLDREPRT.REC"), "new\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                          std::filesystem::directory_iterator()),
            1);

  try {
    files->RewriteUnderLock("MISSING.REC", [](std::string_view) { return std::string(); });
    ADD_FAILURE() << "a missing file was rewritten";
  } catch (const FileError& error) {
    EXPECT_EQ(error.Condition(), FileCondition::FileNotFound);
  }
  EXPECT_FALSE(files->FileExists("MISSING.REC"));
}

TEST_F(RecordsConcurrencyTest, AppendWaitingForTheLockFollowsTheFileToItsNewPlace) {
  folder.WriteLines("OLDREPRT.REC", {"old"});
  const int holder = ::open("OLDREPRT.REC", O_RDONLY);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  std::thread append([&] { files->AppendRecord("OLDREPRT.REC", "record\r\n"); });
  std::this_thread::sleep_for(std::chrono::milliseconds(150));  // the append waits for the lock
  // As a rewrite does: a new file renamed over the old one, then unlock.
  folder.WriteLines("replacement", {"new"});
  std::filesystem::rename(folder.Path() / "replacement", folder.Path() / "OLDREPRT.REC");
  ::flock(holder, LOCK_UN);
  ::close(holder);
  append.join();
  EXPECT_EQ(folder.Read("OLDREPRT.REC"), "new\r\nrecord\r\n");
}

TEST_F(RecordsConcurrencyTest, AppendsDuringRepeatedRewritesAreAllKeptOnce) {
  constexpr int kWriters = 20;
  constexpr int kRecordsEach = 200;
  const std::string heading = "Ann Lee     Hill School\r\n\r\n" + std::string(ReportColumnHeads()) + "\r\n";
  files->AppendRecord(kReportRecordsFile, Record("seed", true, 60) + "\r\n", heading);

  // Two learners visiting the game scores, each in a process of its own,
  // until told to stop.
  std::vector<pid_t> visitors;
  for (int v = 0; v < 2; ++v) {
    const pid_t visitor = ::fork();
    ASSERT_GE(visitor, 0);
    if (visitor == 0) {
      int visits = 0;
      try {
        auto own = MakeDiskFileLayer();
        while (!own->FileExists("STOP")) {
          VisitGameScores(*own);
          if (++visits == 1) own->AppendRecord("READY", "ready\r\n");
        }
      } catch (...) {
        ::_exit(1);
      }
      ::_exit(visits > 1 ? 0 : 2);
    }
    visitors.push_back(visitor);
  }
  while (SplitLines(files->FileExists("READY") ? folder.Read("READY") : "").size() < 2) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  std::vector<pid_t> writers;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      try {
        auto own = MakeDiskFileLayer();
        for (int r = 0; r < kRecordsEach; ++r) {
          // Every fifth record is a CRAM review, which the visits drop.
          const std::string label = "w" + std::to_string(w) + " r" + std::to_string(r);
          own->AppendRecord(kReportRecordsFile, Record(label, r % 5 != 0, 51 + (r * 7 + w) % 49) + "\r\n",
                            heading);
        }
      } catch (...) {
        ::_exit(1);
      }
      ::_exit(0);
    }
    writers.push_back(writer);
  }
  for (const pid_t writer : writers) {
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  files->AppendRecord("STOP", "stop\r\n");
  for (const pid_t visitor : visitors) {
    int status = 0;
    ASSERT_EQ(::waitpid(visitor, &status, 0), visitor);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "visitor status " << status;
  }

  VisitGameScores(*files);  // the last visit judges what came after the others

  const Lines lines = SplitLines(folder.Read("OLDREPRT.REC"));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Ann Lee     Hill School");
  std::map<std::string, int> seen;
  std::int64_t previous = INT64_MIN;
  for (std::size_t i = 3; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string label = Columns(line, 83, 101);
    const std::optional<std::int64_t> score = StoredScore(line);
    ASSERT_TRUE(score.has_value()) << "broken line " << i << ": " << line;
    EXPECT_EQ(line.substr(0, 101).substr(21, 3), "PUP");
    EXPECT_EQ(line, ScoredLine(line.substr(0, 101), *ScoreRecord(line.substr(0, 101))));
    EXPECT_GE(*score, previous) << "not lowest score first at line " << i;
    previous = *score;
    ++seen[label.substr(0, label.find_last_not_of(' ') + 1)];
  }
  std::set<std::string> expected = {"seed"};
  for (int w = 0; w < kWriters; ++w) {
    for (int r = 0; r < kRecordsEach; ++r) {
      if (r % 5 != 0) expected.insert("w" + std::to_string(w) + " r" + std::to_string(r));
    }
  }
  EXPECT_EQ(seen.size(), expected.size());
  for (const std::string& label : expected) {
    EXPECT_EQ(seen[label], 1) << label;
  }

  // Every CRAM review stands once in OLDREPRT.OLD, under the heading of
  // OLDREPRT.REC, and nothing else does.
  const Lines old_lines = SplitLines(folder.Read("OLDREPRT.OLD"));
  ASSERT_GE(old_lines.size(), 3u);
  EXPECT_EQ(old_lines[0], "Ann Lee     Hill School");
  EXPECT_EQ(old_lines[2], ReportColumnHeads());
  std::map<std::string, int> set_aside;
  for (std::size_t i = 3; i < old_lines.size(); ++i) {
    const std::string& line = old_lines[i];
    ASSERT_EQ(line.size(), 101u) << "broken line " << i << ": " << line;
    EXPECT_EQ(line.substr(21, 3), "CRM");
    const std::string label = Columns(line, 83, 101);
    ++set_aside[label.substr(0, label.find_last_not_of(' ') + 1)];
  }
  std::size_t crams = 0;
  for (int w = 0; w < kWriters; ++w) {
    for (int r = 0; r < kRecordsEach; r += 5) {
      ++crams;
      EXPECT_EQ(set_aside["w" + std::to_string(w) + " r" + std::to_string(r)], 1) << w << " " << r;
    }
  }
  EXPECT_EQ(set_aside.size(), crams);
}

}  // namespace
}  // namespace kv
