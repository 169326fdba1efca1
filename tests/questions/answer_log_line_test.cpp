// The answer log's lines: one tab-separated UTF-8 line per answer whose
// texts can hold any character without splitting a column or a line, and
// the "KEY old new" line, both read back as written.
#include <gtest/gtest.h>

#include <string>

#include "questions/answer_log_line.h"

namespace kv {
namespace {

AnswerLogEntry Entry() {
  AnswerLogEntry e;
  e.time = "2027-01-01T09:30:05Z";
  e.name = "Ann Lee";
  e.site = "Hill School";
  e.file = "BASICS.QST";
  e.key = "0123456789ab";
  e.item = 7;
  e.mode = "TEST";
  e.style = "Pupil";
  e.level = "1";
  e.verdict = "WRONG";
  e.credit = "1";
  e.seconds = 12;
  e.chosen = "Lyon";
  e.judgment = "70";
  return e;
}

TEST(AnswerLogLine, WritesEveryColumnInTheHeadingsOrder) {
  EXPECT_EQ(AnswerLogLine(Entry()),
            "2027-01-01T09:30:05Z\tAnn Lee\tHill School\tBASICS.QST\t0123456789ab\t7\tTEST\tPupil\t1\tWRONG\t1\t12\t"
            "Lyon\t70");
  EXPECT_EQ(AnswerLogHeading(),
            "time\tname\tsite\tfile\tkey\titem\tmode\tstyle\tlevel\tverdict\tcredit\tseconds\tchosen\tjudgment");
  // A pass in a review without a self-judgment leaves its columns empty,
  // the tabs standing.
  AnswerLogEntry pass = Entry();
  pass.mode = "CRAM";
  pass.level = pass.credit = pass.chosen = pass.judgment = "";
  pass.verdict = "PASS";
  EXPECT_EQ(AnswerLogLine(pass), "2027-01-01T09:30:05Z\tAnn Lee\tHill School\tBASICS.QST\t0123456789ab\t7\tCRAM\t"
                                 "Pupil\t\tPASS\t\t12\t\t");
}

TEST(AnswerLogLine, TextsWithTabsLineEndsAndBackslashesStayInTheirColumn) {
  struct Case {
    std::string text;
    std::string written;
  };
  for (const Case& c : {Case{"a\tb", "a\\tb"}, Case{"two\r\nlines", "two\\r\\nlines"},
                        Case{"C:\\KV\\", "C:\\\\KV\\\\"}, Case{"bell\x07", "bell\\x07"},
                        Case{"\\t typed", "\\\\t typed"}, Case{"être", "être"}}) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(EscapeLogText(c.text), c.written);
    EXPECT_EQ(UnescapeLogText(c.written), c.text);
    AnswerLogEntry e = Entry();
    e.chosen = c.text;
    e.name = c.text;
    const std::string line = AnswerLogLine(e);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
    LogFields fields;
    ASSERT_TRUE(SplitLogFields(line, fields));
    const AnswerLogRead read = ReadAnswerLogLine(line + "\r");
    ASSERT_EQ(read.kind, AnswerLogRead::Kind::Answer);
    EXPECT_EQ(read.entry, e);
  }
}

TEST(AnswerLogLine, ReadsKeyLinesAndPassesOverWhatIsNoAnswer) {
  EXPECT_EQ(KeyChangeLine("0123456789ab", "ba9876543210"), "KEY 0123456789ab ba9876543210");
  const AnswerLogRead key = ReadAnswerLogLine("KEY 0123456789ab ba9876543210\r");
  ASSERT_EQ(key.kind, AnswerLogRead::Kind::KeyChange);
  EXPECT_EQ(key.old_key, "0123456789ab");
  EXPECT_EQ(key.new_key, "ba9876543210");

  const std::string whole = AnswerLogLine(Entry());
  for (const std::string& line :
       {std::string(AnswerLogHeading()), std::string(), whole.substr(0, whole.size() / 2), whole + "\textra",
        std::string("KEY onlyone"), std::string("KEY  b"), std::string("2027\tAnn\tHill\tF\tk\tseven\tTEST\tPupil\t1\t"
                                                                        "RIGHT\t1\t3\tx\t50")}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(ReadAnswerLogLine(line).kind, AnswerLogRead::Kind::Other);
  }
}

TEST(AnswerLogLine, CodePage437TextsBecomeUtf8) {
  EXPECT_EQ(LogTextFromCp437("\x88tre \x82t\x82 \x9c" "5"), "être été £5");
  // Control codes stay themselves, for the escaping to write.
  EXPECT_EQ(EscapeLogText(LogTextFromCp437("a\tb")), "a\\tb");
  // An identity line given on a command line is UTF-8 already.
  EXPECT_EQ(LogTextFromIdentity("José"), "José");
  EXPECT_EQ(LogTextFromIdentity("Jos\x82"), "José");
}

}  // namespace
}  // namespace kv
