// Learners sharing one folder: records appended under the lock while game
// scores rewrite OLDREPRT.REC are never lost, doubled or broken.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "basics/file_condition.h"
#include "basics/file_layer.h"
#include "questions/answer_log_file.h"
#include "questions/answer_log_line.h"
#include "review/engine/game_score_rules.h"
#include "review/reports/game_scores.h"
#include "review/reports/report_records.h"
#include "review/review_fixture.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;

// Cuts at each LF and drops one CR before it, so "a\r\n\r\nb" gives "a", "" and "b". Text that
// ends in a line end yields no extra empty line, while an unfinished last line is kept, so the
// tests can see a torn one.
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
  // Loading and writing are separate steps, so another process may append between them. The
  // concurrency test below expects such a record to survive the write.
  GameScoreTable table = LoadGameScores(files.ReadWholeFile(kReportRecordsFile));
  RankGameScores(table);
  const GameScoresWriteOutcome outcome = WriteGameScoresFile(files, table);
  // An exception turns a failed write into exit status 1 in a forked visitor and into a failed
  // test in the parent.
  if (outcome.result != GameScoresWrite::Written) throw std::runtime_error(outcome.reason);
}

class RecordsConcurrencyTest : public ::testing::Test {
 protected:
  // Declared before the file layer, so the folder is already the current one when the layer is
  // made. The bare file names in the tests, and in the processes they fork, rely on that.
  testing::TempFolder folder{testing::TempFolder::Current::Enter};
  std::unique_ptr<FileLayer> files = MakeDiskFileLayer();
};

TEST_F(RecordsConcurrencyTest, RewriteHandsOverTheCurrentContentsAndReplacesThem) {
  folder.WriteLines("OLDREPRT.REC", {"old"});
  std::string seen;
  // The name is given in lower case on purpose: the rewrite has to reach the existing
  // OLDREPRT.REC.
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
  // One entry also shows that the lower-case name above made no second file.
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
  // An flock lock belongs to the opened file, not to its name. After the rename below, this
  // descriptor still locks the old file, which no longer has a name.
  const int holder = ::open("OLDREPRT.REC", O_RDONLY);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  std::thread append([&] { files->AppendRecord("OLDREPRT.REC", "record\r\n"); });
  // If the thread were slower than this, it would append to the new file straight away: the test
  // would still pass, but without the wait it is about.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));  // the append waits for the lock
  // As a rewrite does: a new file renamed over the old one, then unlock.
  folder.WriteLines("replacement", {"new"});
  // The waiting append may already have the old file open. Once it gets the lock it must notice
  // that the name now leads elsewhere and open that file, or its record would go into a file
  // nobody can read again.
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
  // The seed creates the file with its three heading lines before a visitor loads it. At 60
  // percent in a test it qualifies, so it has to be found once at the end.
  files->AppendRecord(kReportRecordsFile, Record("seed", true, 60) + "\r\n", heading);

  // Two learners visiting the game scores, each in a process of its own,
  // until told to stop.
  std::vector<pid_t> visitors;
  for (int v = 0; v < 2; ++v) {
    const pid_t visitor = ::fork();
    ASSERT_GE(visitor, 0);
    // The child leaves through _exit, so neither the remaining tests nor the fixture's destructors
    // run in it. Status 1 means an exception, 2 that it made fewer than two visits.
    if (visitor == 0) {
      int visits = 0;
      try {
        // A layer of its own opens its files after the fork. A descriptor inherited through fork
        // would share its flock lock with the parent, and the two would not keep each other out.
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
  // Each visitor adds its line to READY after its first visit only, so two lines mean that both
  // are rewriting before the first writer starts.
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
          // The score runs from 51 to 99, always above 50, so every test record qualifies. For w =
          // 3 and r = 11 it is 51 + 80 % 49 = 82.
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
  // Written only after all writers have been waited for, so the visitors go on rewriting for as
  // long as records are appended.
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
  // The heading takes three lines: name and site, an empty one, and the column heads. A heading
  // repeated further down would fail the score check as a broken line.
  for (std::size_t i = 3; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string label = Columns(line, 83, 101);
    const std::optional<std::int64_t> score = StoredScore(line);
    ASSERT_TRUE(score.has_value()) << "broken line " << i << ": " << line;
    EXPECT_EQ(line.substr(0, 101).substr(21, 3), "PUP");
    // The first 101 characters are the record as appended, and the score stands after them.
    // Working the score out again and rebuilding the line catches both a damaged record and a
    // score that belongs to another one.
    EXPECT_EQ(line, ScoredLine(line.substr(0, 101), *ScoreRecord(line.substr(0, 101))));
    EXPECT_GE(*score, previous) << "not lowest score first at line " << i;
    previous = *score;
    // The label is padded with spaces to its column width, so they are trimmed before counting.
    // For an all-blank label find_last_not_of gives npos, and npos + 1 is 0, which leaves an empty
    // string.
    ++seen[label.substr(0, label.find_last_not_of(' ') + 1)];
  }
  std::set<std::string> expected = {"seed"};
  for (int w = 0; w < kWriters; ++w) {
    for (int r = 0; r < kRecordsEach; ++r) {
      if (r % 5 != 0) expected.insert("w" + std::to_string(w) + " r" + std::to_string(r));
    }
  }
  // Compared before the loop, because seen[label] adds a missing label with count 0 and would
  // change the size. Expected are 20 x 160 test records and the seed, 3201 in all.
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
    // A record set aside carries no score, so its length is exactly 101.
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
  // The lookups above have added any missing label, which already failed there with count 0. What
  // this size still catches is a label beyond the 20 x 40 = 800 expected.
  EXPECT_EQ(set_aside.size(), crams);
}

// One answer of a learner, its chosen text long enough that the line
// crosses pages of the file.
std::string LoggedAnswer(int learner, int answer) {
  AnswerLogEntry e;
  e.time = "2027-01-04T10:00:00Z";
  e.name = "learner " + std::to_string(learner);
  e.site = "Hill School";
  e.file = "BASICS.QST";
  e.key = "0123456789ab";
  e.item = answer;
  e.mode = "TEST";
  e.style = "Pupil";
  e.verdict = answer % 3 == 0 ? "WRONG" : "RIGHT";
  e.seconds = answer;
  // Between 200 and 1099 characters, fixed by the two numbers: learner 1, answer 1 gives 200 + 48
  // = 248 times 'b'. Nothing here may vary between calls, as WholeAnswer builds the line again to
  // compare.
  e.chosen = std::string(static_cast<std::size_t>(200 + (learner * 37 + answer * 11) % 900), 'a' + learner % 26);
  e.judgment = "70";
  return AnswerLogLine(e);
}

// Whether `line` is one whole answer that LoggedAnswer wrote; its learner
// and answer then.
bool WholeAnswer(const std::string& line, int& learner, int& answer) {
  // Parsing only finds out which answer the line claims to be; the comparison with a freshly built
  // line decides. The two outputs may therefore be set even when the result is false.
  const AnswerLogRead read = ReadAnswerLogLine(line);
  if (read.kind != AnswerLogRead::Kind::Answer || !read.entry.name.starts_with("learner ")) return false;
  learner = std::stoi(read.entry.name.substr(8));
  answer = read.entry.item;
  return line == LoggedAnswer(learner, answer);
}

TEST_F(RecordsConcurrencyTest, TwoHundredFiftyLearnersLogEveryAnswerOnceBesideTheirRecords) {
  constexpr int kLearners = 250;
  constexpr int kAnswersEach = 40;
  const std::string heading = "Ann Lee     Hill School\r\n\r\n" + std::string(ReportColumnHeads()) + "\r\n";
  std::vector<pid_t> learners;
  for (int l = 0; l < kLearners; ++l) {
    const pid_t learner = ::fork();
    ASSERT_GE(learner, 0);
    if (learner == 0) {
      try {
        auto own = MakeDiskFileLayer();
        for (int a = 1; a <= kAnswersEach; ++a) {
          // No learner creates the log beforehand, so all 250 compete to start it, and its heading
          // must still be written once.
          AppendToAnswerLog(*own, {LoggedAnswer(l, a)});
          // Every tenth answer ends a review, whose record follows.
          if (a % 10 == 0) {
            own->AppendRecord(kReportRecordsFile,
                              Record("l" + std::to_string(l) + " r" + std::to_string(a), true, 60) + "\r\n", heading);
          }
        }
      } catch (...) {
        ::_exit(1);
      }
      ::_exit(0);
    }
    learners.push_back(learner);
  }
  for (const pid_t learner : learners) {
    int status = 0;
    ASSERT_EQ(::waitpid(learner, &status, 0), learner);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  const Lines lines = SplitLines(folder.Read(kAnswerLogFile));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], AnswerLogHeading());
  std::map<std::pair<int, int>, int> seen;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    int learner = 0, answer = 0;
    // A second heading fails here too, since it does not read as an answer.
    ASSERT_TRUE(WholeAnswer(lines[i], learner, answer)) << "torn line " << i;
    ++seen[{learner, answer}];
  }
  EXPECT_EQ(seen.size(), std::size_t{kLearners * kAnswersEach});
  for (const auto& [answer, count] : seen) EXPECT_EQ(count, 1) << answer.first << " " << answer.second;

  const Lines records = SplitLines(folder.Read(kReportRecordsFile));
  // Four records from each learner, after answers 10, 20, 30 and 40: 3 + 1000 lines. No game
  // scores run here, so the records keep their bare 101 characters.
  ASSERT_EQ(records.size(), 3u + kLearners * kAnswersEach / 10);
  std::set<std::string> labels;
  for (std::size_t i = 3; i < records.size(); ++i) {
    ASSERT_EQ(records[i].size(), 101u) << "broken record " << i;
    labels.insert(Columns(records[i], 83, 101));
  }
  EXPECT_EQ(labels.size(), records.size() - 3);
}

TEST_F(RecordsConcurrencyTest, WhatAKilledAppendLeftIsTakenAwayByTheNext) {
  // A kill between two pages of a write leaves the start of a line; the
  // records keep a last line typed without its end, the log drops it.
  const std::string head = std::string(AnswerLogHeading()) + "\r\n";
  const std::string whole = LoggedAnswer(1, 1) + "\r\n";
  struct Case {
    std::string before, after;
  };
  // In turn: a line cut after 100 characters; a full line with its CR but no LF, which still
  // counts as unfinished; a heading cut short, which is written anew; and a clean end, where
  // nothing is removed.
  const Case cases[] = {
      {head + whole + LoggedAnswer(2, 1).substr(0, 100), head + whole + LoggedAnswer(3, 1) + "\r\n"},
      {head + whole + LoggedAnswer(2, 1) + "\r", head + whole + LoggedAnswer(3, 1) + "\r\n"},
      {head.substr(0, 10), head + LoggedAnswer(3, 1) + "\r\n"},
      {head + whole, head + whole + LoggedAnswer(3, 1) + "\r\n"},
  };
  for (const Case& c : cases) {
    folder.WriteBytes(kAnswerLogFile, c.before);
    AppendToAnswerLog(*files, {LoggedAnswer(3, 1)});
    EXPECT_EQ(folder.Read(kAnswerLogFile), c.after) << c.before.size();
  }
  folder.WriteBytes(kReportRecordsFile, "typed by hand");
  files->AppendRecord(kReportRecordsFile, "record\r\n");
  EXPECT_EQ(folder.Read(kReportRecordsFile), "typed by hand\r\nrecord\r\n");
}

TEST_F(RecordsConcurrencyTest, LearnersKilledWhileAppendingLeaveWholeLinesOnly) {
  // Learners append without end until killed; each kill may come in the
  // middle of a write. The next append takes away what a killed one left.
  constexpr int kRounds = 6;
  constexpr int kLearners = 8;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<pid_t> learners;
    for (int l = 0; l < kLearners; ++l) {
      const pid_t learner = ::fork();
      ASSERT_GE(learner, 0);
      if (learner == 0) {
        auto own = MakeDiskFileLayer();
        // Numbers run on across the rounds, 0 to 47, because the answers start at 1 again in each.
        // Without that, the check for doubled answers at the end would fail on good lines.
        for (int a = 1;; ++a) AppendToAnswerLog(*own, {LoggedAnswer(round * kLearners + l, a)});
      }
      learners.push_back(learner);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30 + 15 * round));
    for (const pid_t learner : learners) ::kill(learner, SIGKILL);
    // All are reaped before the next round, so no process of an earlier round is still writing.
    // WIFSIGNALED shows that each was still appending when killed and had not ended by itself.
    for (const pid_t learner : learners) {
      int status = 0;
      ASSERT_EQ(::waitpid(learner, &status, 0), learner);
      EXPECT_TRUE(WIFSIGNALED(status));
    }
  }
  // One more answer after the last kills: it stands on a line of its own.
  AppendToAnswerLog(*files, {LoggedAnswer(999, 1)});

  const std::string text = folder.Read(kAnswerLogFile);
  ASSERT_TRUE(text.ends_with(LoggedAnswer(999, 1) + "\r\n"));
  const Lines lines = SplitLines(text);
  // More than the heading and the last answer, so at least one line comes from a killed learner.
  ASSERT_GT(lines.size(), 2u);
  EXPECT_EQ(lines[0], AnswerLogHeading());
  std::set<std::pair<int, int>> seen;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    int learner = 0, answer = 0;
    ASSERT_TRUE(WholeAnswer(lines[i], learner, answer)) << "torn line " << i << ": " << lines[i].substr(0, 80);
    // Only doubled and torn lines are looked for. How many answers each learner got written before
    // its kill is not known, so no total is checked.
    EXPECT_TRUE(seen.insert({learner, answer}).second);
  }
}

}  // namespace
}  // namespace kv
