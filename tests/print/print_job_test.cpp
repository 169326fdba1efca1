/*
 * Runs whole print jobs in a temporary folder and examines what they deliver: a PDF, the input of
 * a printer command, or a printer file. PDFs are read back with pdftotext and pdfinfo, and the
 * expected words and page counts come from putting the same bytes through ReadDocuments and
 * LayOutDocuments. The PDF tests are skipped where the build or the machine lacks what they need;
 * the printer tests run either way.
 */
#include "print/print_job.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "print/page_layout.h"
#include "print/pdf_pages.h"
#include "printed_tests.h"
#include "support/temp_folder.h"

namespace kv {
namespace {

using testing::TempFolder;

// The standard output of a shell command line (the test's own, with no
// outside text in it).
std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  // A command that cannot be started gives the same empty text as one that prints nothing. The
  // exit status is dropped too, so callers judge a command by its output alone.
  if (pipe == nullptr) return out;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

// The shell's `command -v` prints a path or name for a tool it finds and nothing for one it does
// not, so empty output means the tool is missing.
bool HaveTool(const std::string& tool) { return !Output("command -v " + tool).empty(); }

// Runs of blanks and line ends as one blank, so a PDF's text and the file's
// compare by their words.
std::string Words(const std::string& text) {
  // Reading by words also swallows form feeds, which pdftotext writes between pages. "  5.
  // Jupiter\r\n" becomes "5. Jupiter".
  std::istringstream in(text);
  std::string word, words;
  while (in >> word) words += (words.empty() ? "" : " ") + word;
  return words;
}

// The options of question n end in its number and the right letter moves on with n, so a key entry
// can be traced back to its question.
std::string LongTest(int questions, int words, int first = 1) {
  std::vector<QuestionToPrint> asked;
  for (int n = first; n < first + questions; ++n) asked.push_back(LongQuestion(n, words));
  return WrittenTest(asked, first);
}

// This is a macro because GTEST_SKIP returns from the function it stands in: inside a helper
// function it would leave only the helper, and the test would go on. It belongs at the top of a
// test, before any job is run.
#define SKIP_WITHOUT_PDF_TOOLS()                                                      \
  if (!PdfAvailable()) GTEST_SKIP() << "this build writes no PDF";                   \
  if (!HaveTool("pdftotext") || !HaveTool("pdfinfo")) GTEST_SKIP() << "no poppler-utils"

// Writes the same T.TXT and out.pdf on each call, so a test that prints several files into one
// folder must read the PDF before it prints the next.
PrintOutcome PrintToPdf(const TempFolder& folder, const std::string& bytes, Paper paper,
                        const std::string& title = "") {
  PrintRequest request;
  request.file = folder.WriteBytes("T.TXT", bytes);
  request.pdf_path = folder.File("out.pdf");
  request.title = title;
  request.paper = paper;
  return RunPrintJob(request);
}

TEST(PrintToPdf, GivesTheHeaderNameLineEveryQuestionAndTheKeyWithAnswerTextsInOrder) {
  SKIP_WITHOUT_PDF_TOOLS();
  TempFolder folder;
  std::vector<QuestionToPrint> asked;
  for (int n = 1; n <= 30; ++n) asked.push_back(LongQuestion(n, 25));
  // Index 4 is question 5. It becomes a short-answer item, so its key line shows the entry itself
  // with no letter.
  asked[4] = {"Largest planet?", {}, 'A', "Jupiter  ::  jupiter"};
  const std::string file = WrittenTest(asked);
  const PrintOutcome outcome = PrintToPdf(folder, file, Paper::A4, "Biology, first term");
  ASSERT_TRUE(outcome.ok) << outcome.error;
  const std::string text = Words(Output("pdftotext -layout " + folder.File("out.pdf") + " -"));

  std::vector<std::string> expected = {"Biology, first term", "Name: ", " Date: "};
  const std::vector<SourceDocument> source = ReadDocuments(DecodePrintFile(file).lines);
  for (const PrintedQuestion& question : source.at(0).questions) {
    std::string lines;
    // The lines can be joined and looked for as one piece because a question stands whole on one
    // page: no page number or title comes between them in the PDF's text.
    for (const std::string& line : question.lines) lines += line + "\n";
    expected.push_back(Words(lines));
  }
  expected.push_back("Answer key");
  for (const KeyEntry& entry : source.at(0).key) expected.push_back(Words(KeyEntryLine(entry)));
  // The search goes on from the end of the last match, so a part that is present but stands too
  // early fails like a missing one.
  std::size_t from = 0;
  for (const std::string& part : expected) {
    const std::size_t at = text.find(part, from);
    ASSERT_NE(at, std::string::npos) << "missing or out of order: " << part;
    from = at + part.size();
  }
  // Question 3 has the right letter 'A' + 3 % 4, which is D, the fourth option.
  EXPECT_NE(text.find("3. D fourth option of 3"), std::string::npos);
  EXPECT_NE(text.find("5. Jupiter :: jupiter"), std::string::npos);
}

TEST(PrintToPdf, HasTheLaidOutPagesOnTheChosenPaper) {
  SKIP_WITHOUT_PDF_TOOLS();
  TempFolder folder;
  const struct {
    Paper paper;
    const char* size;
  } cases[] = {{Paper::A4, "595.28 x 841.89 pts (A4)"}, {Paper::Letter, "612 x 792 pts (letter)"}};
  const std::string file = LongTest(30, 40) + LongTest(2, 3);
  for (const auto& c : cases) {
    PageSetup setup;
    setup.lines_per_page = LinesPerPage(c.paper);
    std::size_t pages = 0;
    // Laid out here with the same lines per page as the job should use, so the PDF's page count is
    // checked against the layout and not against a fixed number.
    for (const PagedDocument& d : LayOutDocuments(ReadDocuments(DecodePrintFile(file).lines), setup)) {
      pages += d.pages.size();
    }
    ASSERT_TRUE(PrintToPdf(folder, file, c.paper).ok);
    const std::string info = Output("pdfinfo " + folder.File("out.pdf"));
    // The line end after the count keeps a shorter number from matching the start of a longer one,
    // as 1 would match 12.
    EXPECT_NE(info.find("Pages:           " + std::to_string(pages) + "\n"), std::string::npos) << info;
    EXPECT_NE(info.find(c.size), std::string::npos) << info;
    // Each test starts on a page of its own with its own page numbers.
    const std::string text = Output("pdftotext " + folder.File("out.pdf") + " -");
    EXPECT_NE(text.find("Page 1 of 2"), std::string::npos);
  }
}

// A test in Greek and Cyrillic (a UTF-8 file) and one in code page 437 with
// its drawing characters: the PDF's text is the file's text.
TEST(PrintToPdf, ShowsGreekCyrillicAndCodePage437TextAsWritten) {
  SKIP_WITHOUT_PDF_TOOLS();
  TempFolder folder;
  std::vector<std::string> files = {
      WrittenTest({{"\xCE\xA0\xCE\xBF\xCE\xB9\xCE\xBF\xCF\x82 \xCE\xB5\xCE\xAF\xCE\xBD\xCE\xB1\xCE\xB9;",
                    {"\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0"},
                    'A', ""}}),
      WrittenTest({{"Which box is \xC9\xCD\xBB \xE1?", {"\xDA\xC4\xBF", "\xB0\xB1\xB2"}, 'B', ""}}),
  };
  // The Chinese test is added only where fc-list names a font for it; without fc-list the output
  // is empty and the case is left out as well.
  if (!Output("fc-list :lang=zh").empty()) {
    files.push_back(WrittenTest({{"\xE4\xB8\xAD\xE6\x96\x87 test?", {"\xE6\x98\xAF", "no"}, 'A', ""}}));
  }
  for (const std::string& file : files) {
    ASSERT_TRUE(PrintToPdf(folder, file, Paper::A4).ok);
    const std::string text = Words(Output("pdftotext " + folder.File("out.pdf") + " -"));
    // The expected lines are the decoded ones, so the code page 437 file is compared in UTF-8, not
    // by its raw bytes.
    const SourceDocument test = ReadDocuments(DecodePrintFile(file).lines).at(0);
    for (const std::string& line : test.questions.at(0).lines) {
      EXPECT_NE(text.find(Words(line)), std::string::npos) << "missing: " << line << "\nin: " << text;
    }
    EXPECT_NE(text.find(Words(KeyEntryLine(test.key.at(0)))), std::string::npos) << text;
  }
}

TEST(PrintToPrinter, GivesACommandThePdfAndAFileTheTextWithFormFeeds) {
  TempFolder folder;
  // A file name that a shell would take apart is never given to one.
  const std::string file = folder.WriteBytes("a b;touch hacked", LongTest(3, 5));
  PrintRequest request;
  request.file = file;
  // A leading bar makes the printer a command that reads the job on its standard input; without
  // one, as further down, the name is a file to append to.
  request.printer = "|cat > " + folder.File("job");
  const PrintOutcome to_command = RunPrintJob(request);
  ASSERT_TRUE(to_command.ok) << to_command.error;
  // Without PDF the command gets the paged text, headed by the file's name.
  EXPECT_EQ(folder.Read("job").substr(0, 5), PdfAvailable() ? "%PDF-" : "a b;t");
  EXPECT_FALSE(folder.Exists("hacked"));

  request.printer = folder.File("LPT1.PRN");
  ASSERT_TRUE(RunPrintJob(request).ok);
  ASSERT_TRUE(RunPrintJob(request).ok);
  const std::string printed = folder.Read("LPT1.PRN");
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 4) << "two pages, appended twice";
  // The printer file gets paged text whether or not this build can write PDF, so this test needs
  // no skip.
  EXPECT_NE(printed.find("\r\nAnswer key\r\n"), std::string::npos);
}

TEST(PrintToPrinter, ReportsACommandThatFailsOrHangsAndAFileThatCannotBeRead) {
  TempFolder folder;
  PrintRequest request;
  request.file = folder.WriteBytes("T.TXT", LongTest(1, 3));
  // The command reads all its input before it exits, so what is reported is its status 3 and not a
  // pipe closed early.
  request.printer = "|cat >/dev/null; exit 3";
  PrintOutcome outcome = RunPrintJob(request);
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.error, "the printer command failed with status 3");

  request.printer = "|sleep 30";
  // The command would sleep for 30 seconds. A job that ends within 5 was stopped by the limit of
  // 0.3 seconds, with room left for a slow machine.
  request.command_limit = std::chrono::milliseconds(300);
  const auto started = std::chrono::steady_clock::now();
  outcome = RunPrintJob(request);
  EXPECT_FALSE(outcome.ok);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));

  request.file = folder.File("MISSING.TXT");
  request.printer = folder.File("LPT1.PRN");
  outcome = RunPrintJob(request);
  EXPECT_FALSE(outcome.ok);
  EXPECT_NE(outcome.error.find("MISSING.TXT"), std::string::npos);
  // The source must be read before the printer file is opened, or a failed job would leave an
  // empty file behind.
  EXPECT_FALSE(folder.Exists("LPT1.PRN"));
}

}  // namespace
}  // namespace kv
