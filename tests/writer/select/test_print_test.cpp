// "Print it now (Y/N)" after a test's key is written: Y runs kv print on
// the test just written (not the tests the file held before) with the data
// file's title, to the launcher's printer; its failure is shown.
#include "writer/select/test_print.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "writer/writer_fixture.h"

namespace kv {
namespace {

// Records what kv print would be run with, and the file it was given.
class RecordingPrinter : public TestPrintRunner {
 public:
  // An empty answer stands for a print that worked; other text is the reason that the writer
  // shows.
  explicit RecordingPrinter(std::string answer = {}) : answer_(std::move(answer)) {}
  std::string Run(const std::vector<std::string>& words) override {
    runs.push_back(words);
    // The file must be read during the call, because it is a temporary one that is gone once the
    // writer is done. With fewer than three words, at() throws.
    std::ifstream in(words.at(2), std::ios::binary);
    printed = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return answer_;
  }
  std::vector<std::vector<std::string>> runs;
  // Holds the bytes of the latest run only, while runs grows with each call.
  std::string printed;

 private:
  std::string answer_;
};

// The first line is the title expected after --title, and the fourth (index 3) is the item's stem.
const std::vector<std::string> kDataFile = {"Sun and ice", "Ann Author, 2026", "Two facts",
                                            "The sun is a star.", "", "TRUE", "", "FALSE", "", "", ""};
const std::string kTest = "  1. The sun is a star.  A) true  B) false\r\n\r\n 1  A\r\n";

struct PrintRun : testing::WriterFixture {
  // The block is settled before the base is built, so a test that needs another printer must set
  // it up first and pass it in.
  explicit PrintRun(HandOverBlock block = testing::TestBlock()) : WriterFixture(std::move(block)) {
    InstallMenuFile();
    folder.WriteLines("DATA.QST", kDataFile);
    // The program keeps a pointer to the member, so a test may assign a new RecordingPrinter to it
    // later and the program still calls the same object.
    program.test_print_runner = &printer;
  }
  // Task "1" on KVTEST.FIL with every default, the item taken, "M".
  void MakeTest() { Replies({"4", "DATA.QST", "", "", "", "", "", "", "", "S", "S", "M"}); }
  RecordingPrinter printer;
};

TEST(TestPrint, YesPrintsTheTestJustWrittenWithTheTitleToTheLaunchersPrinter) {
  HandOverBlock block = testing::TestBlock();
  block.printer = "|lp -d office";
  PrintRun run(block);
  // The file already holds a test, so the new one is appended and the two can be told apart in
  // what is printed.
  run.folder.WriteBytes("KVTEST.FIL", "  1. An older test.\r\n\r\n 1  Yes\r\n");
  run.MakeTest();
  run.Reply("y");
  run.Reply("Bye");
  ASSERT_TRUE(run.Run().has_value());

  EXPECT_EQ(testing::WriterFixture::RowOf(run.AtReply(12), run.console.CursorRow()).find("Print it now (Y/N)"),
            std::string::npos);  // the screen moved on
  ASSERT_EQ(run.printer.runs.size(), 1u);
  const std::vector<std::string>& words = run.printer.runs[0];
  // Seven words: the program, "print", the file, then two options with their values.
  ASSERT_EQ(words.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(words.begin() + 3, words.end()),
            (std::vector<std::string>{"--printer", "|lp -d office", "--title", "Sun and ice"}));
  EXPECT_EQ(words[1], "print");
  EXPECT_EQ(run.printer.printed, kTest) << "only the new test, byte for byte";
  EXPECT_FALSE(std::filesystem::exists(words[2])) << "the temporary file is gone";
  EXPECT_EQ(run.folder.Read("KVTEST.FIL"), "  1. An older test.\r\n\r\n 1  Yes\r\n" + kTest);
  bool asked = false;
  // The question's row is not fixed here, so all 24 rows are searched for the exact text.
  for (int row = 1; row <= 24; ++row) {
    asked = asked || testing::WriterFixture::RowOf(run.AtReply(12), row) == "  Print it now (Y/N)?";
  }
  EXPECT_TRUE(asked);
  EXPECT_EQ(run.keys.KeysLeft(), 0u);
}

TEST(TestPrint, ACodePage437BanksTestIsPrintedInCodePage437) {
  PrintRun run;
  std::vector<std::string> data = kDataFile;
  // The literal is split because a hex escape takes every hex digit after it: unsplit, the "be" of
  // "ber" would become part of the escape.
  data[3] = "\x9A" "ber uns ist die Sonne.";
  run.folder.WriteLines("DATA.QST", data);
  run.MakeTest();
  run.Reply("Y");
  run.Reply("Bye");
  ASSERT_TRUE(run.Run().has_value());
  const std::string test = "  1. \x9A" "ber uns ist die Sonne.  A) true  B) false\r\n\r\n 1  A\r\n";
  EXPECT_EQ(run.folder.Read("KVTEST.FIL"), test);
  EXPECT_EQ(run.printer.printed, test) << "as the test file got it";
}

TEST(TestPrint, OnlyYPrintsAndAStrayReplyAsksAgain) {
  // An empty reply counts as no. "x" and "maybe" are neither yes nor no, so those cases need a
  // second reply to settle the question.
  const struct {
    std::vector<std::string> replies;
    bool printed;
  } cases[] = {{{"N"}, false}, {{""}, false}, {{"x", "n"}, false}, {{"maybe", "Y"}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.replies.front());
    PrintRun run;
    run.MakeTest();
    for (const std::string& reply : c.replies) run.Reply(reply);
    run.Reply("Bye");
    ASSERT_TRUE(run.Run().has_value());
    EXPECT_EQ(run.printer.runs.size(), c.printed ? 1u : 0u);
    EXPECT_EQ(run.folder.Read("KVTEST.FIL"), kTest);
    // No keys left means that the stray reply and the one after it were both consumed.
    EXPECT_EQ(run.keys.KeysLeft(), 0u);
  }
}

TEST(TestPrint, APrintThatFailsSaysWhyAndWaitsForEnter) {
  PrintRun run;
  run.printer = RecordingPrinter("lp: The printer or class does not exist.");
  run.MakeTest();
  // The empty reply is the Enter that dismisses the message, so reply 13 is the one that sees the
  // failure on screen.
  run.Replies({"Y", ""});
  run.Reply("Bye");
  ASSERT_TRUE(run.Run().has_value());
  const Screen& told = run.AtReply(13);
  bool why = false, what = false;
  for (int row = 1; row <= 24; ++row) {
    const std::string text = testing::WriterFixture::RowOf(told, row);
    what = what || text == "  The test could not be printed:";
    why = why || text == "  lp: The printer or class does not exist.";
  }
  EXPECT_TRUE(what);
  EXPECT_TRUE(why);
  EXPECT_EQ(run.folder.Read("KVTEST.FIL"), kTest) << "the test file stays as written";
  EXPECT_EQ(run.keys.KeysLeft(), 0u);
}

// The real runner on stand-ins for kv: its status and its first line on the
// standard error; a child left holding that pipe does not keep it waiting.
TEST(KvPrintRunner, GivesTheStatusAndTheFirstErrorLineAndWaitsForTheProgramOnly) {
  KvPrintRunner runner;
  // A leading "kv: " is dropped from the error line, and a failure without any output gets a
  // general text. In the last case the background sleep holds the pipe for 20 seconds, so a runner
  // that read to the end of the pipe would break the 5 second limit below.
  const struct {
    const char* script;
    std::string said;
  } cases[] = {
      {"exit 0", ""},
      {"echo 'kv: lp: no such printer' >&2; echo more >&2; exit 1", "lp: no such printer"},
      {"exit 3", "kv print failed"},
      {"(sleep 20 >&2 &); exit 0", ""},
  };
  for (const auto& c : cases) {
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(runner.Run({"/bin/sh", "-c", c.script}), c.said) << c.script;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << c.script;
  }
  // rfind from position 0 tests for a prefix, which leaves the rest of the message open.
  EXPECT_EQ(runner.Run({"/nonexistent/kv", "print"}).rfind("kv could not be started", 0), 0u);
  EXPECT_EQ(runner.Run({""}), "kv is not found");
}

TEST(TestPrintWords, GiveTheFileAsOneWordAndTheTitleOnlyWhenThereIsOne) {
  // The blank and the semicolon stay inside one word, and the empty title drops --title along with
  // its value.
  EXPECT_EQ(TestPrintWords("/usr/bin/kv", "/tmp/a b;c", "", "LPT1.PRN"),
            (std::vector<std::string>{"/usr/bin/kv", "print", "/tmp/a b;c", "--printer", "LPT1.PRN"}));
  EXPECT_EQ(TestPrintWords("kv", "f", "T", "|lp").back(), "T");
}

}  // namespace
}  // namespace kv
