// WrapPrint: the lines a text is cut into at a width, and the same lines
// printed on the screen and into a text file.
#include "console/wrap_print.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/console.h"
#include "basics/file_layer.h"
#include "console/report_sink.h"
#include "console/scripted_backend.h"
#include "support/screen_rows.h"
#include "support/temp_folder.h"

namespace kv {
namespace {

using Lines = std::vector<std::string>;

std::string Word(char ch, int count) { return std::string(static_cast<std::size_t>(count), ch); }

// The expected lines are given as cut, before the layout's column adds its indent, so one table
// serves both the pure split and the two printed forms.
struct WrapCase {
  const char* name;
  std::string text;
  WrapLayout layout;
  Lines lines;
};

// The standing cases turn on a width of 70. Text of 30 + 1 + 39 = 70 characters is already split
// at its blank, 69 stay on one line, and 70 ending in a blank stay whole because the last blank is
// the cut itself. Headings turn on 50, counted after trimming.
std::vector<WrapCase> WrapCases() {
  // The 66 characters are cut after 44 + 6 = 50, just behind "yyyy ". The three blanks after "zzz"
  // lie inside the second line and must survive.
  const std::string words44 = Word('x', 44) + " yyyy zzz   " + Word('w', 10);
  return {
      {"ShorterThanTheWidthIsOneLine", "A short text", kStandingWrap, {"A short text"}},
      {"ExactlyTheWidthIsSplitAtItsLastBlank", Word('a', 30) + " " + Word('b', 39), kStandingWrap,
       {Word('a', 30) + " ", Word('b', 39)}},
      {"OneShortOfTheWidthIsOneLine", Word('a', 30) + " " + Word('b', 38), kStandingWrap,
       {Word('a', 30) + " " + Word('b', 38)}},
      {"ExactlyTheWidthEndingInABlankIsOneLine", Word('a', 69) + " ", kStandingWrap,
       {Word('a', 69) + " "}},
      {"AWordLongerThanTheWidthBreaksAtTheWidth", Word('w', 75) + " end", kStandingWrap,
       {Word('w', 70), "wwwww end"}},
      {"TheRestLosesItsLeadingBlanks", Word('a', 60) + "     " + Word('b', 20), kStandingWrap,
       {Word('a', 60) + "     ", Word('b', 20)}},
      {"AtTheStandingColumnEndBlanksStay", "  centred  ", kStandingWrap, {"  centred  "}},
      {"AnEmptyTextIsOneEmptyLine", "", kStandingWrap, {""}},
      {"HeadingsLoseTheBlanksAtBothEnds", "  centred  ", kHeadingWrap, {"centred"}},
      {"HeadingsAtFifty", "   " + words44 + "  ", kHeadingWrap,
       {Word('x', 44) + " yyyy ", "zzz   " + Word('w', 10)}},
      {"HeadingOfFiftyAfterTrimmingIsSplit", "  " + Word('h', 20) + " " + Word('i', 29) + "   ",
       kHeadingWrap, {Word('h', 20) + " ", Word('i', 29)}},
      {"HeadingOfBlanksIsOneEmptyLine", "     ", kHeadingWrap, {""}},
  };
}

TEST(WrapPrintLines, SplitAtTheLastBlankThatFits) {
  for (const WrapCase& c : WrapCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WrapPrintLines(c.text, c.layout), c.lines);
  }
}

TEST(WrappedLines, NeverHangsOnANarrowWidth) {
  // Each line has to take at least one character or the cutting would make no progress; width 0
  // therefore gives the same result as width 1.
  EXPECT_EQ(WrappedLines("abc", 1), (Lines{"a", "b", "c"}));
  EXPECT_EQ(WrappedLines("ab", 0), (Lines{"a", "b"}));
}

// The lines a printed text should show: each at the layout's column, an
// empty line without blanks.
Lines AtColumn(const Lines& lines, int column) {
  Lines shown;
  for (const std::string& line : lines) {
    // Columns count from 1, so column 1 gives no indent. A column below 1 would turn negative and
    // become a huge size in the cast.
    const std::string indent(static_cast<std::size_t>(column - 1), ' ');
    shown.push_back(line.empty() ? line : indent + line);
  }
  return shown;
}

class WrapPrintTest : public ::testing::Test {
 protected:
  // The console holds on to the scripted back end, so keys_ is declared before console_: it is
  // built first and destroyed last.
  WrapPrintTest() : console_(keys_) {}

  // The rows the text takes on a cleared screen, blanks at their ends removed.
  Lines OnScreen(const std::string& text, WrapLayout layout) {
    console_.SetView(1, 24);
    console_.ClearView();
    console_.MoveCursor(1, 1);
    WrapPrint(console_, text, layout);
    Lines rows;
    // Printing leaves the cursor on the row below the last line, so the rows above it are the
    // printed ones, and an empty text still counts as one row. This holds while the text fits the
    // view without scrolling.
    for (int row = 1; row < console_.CursorRow(); ++row) {
      rows.push_back(testing::TrimmedRow(console_.GetScreen(), row));
    }
    return rows;
  }

  // The lines of the text file the text is printed into.
  Lines InFile(const std::string& text, WrapLayout layout) {
    const std::string path = folder_.File("WRAP.TXT");
    // Every case prints to the same path; without append the earlier case's lines are gone.
    std::unique_ptr<ReportSink> sink =
        OpenReportSink(path, console_, *files_, PrinterSetting{}, /*append=*/false);
    WrapPrint(*sink, text, layout);
    sink->Close();
    Lines lines;
    std::string bytes = folder_.Read(path);
    // Each pass takes the text before the first CR LF and erases it with its two end bytes:
    // "ab\r\n\r\n" gives "ab", then "", and leaves nothing. Bytes still there afterwards mean a
    // last line without its ending.
    for (std::size_t end = bytes.find("\r\n"); end != std::string::npos; end = bytes.find("\r\n")) {
      lines.push_back(bytes.substr(0, end));
      bytes.erase(0, end + 2);
    }
    EXPECT_EQ(bytes, "") << "every line ends with CR LF";
    return lines;
  }

  testing::TempFolder folder_;
  ScriptedBackend keys_;
  Console console_;
  std::unique_ptr<FileLayer> files_ = MakeDiskFileLayer();
};

TEST_F(WrapPrintTest, TheScreenAndAFileGetTheSameLines) {
  for (const WrapCase& c : WrapCases()) {
    SCOPED_TRACE(c.name);
    const Lines expected = AtColumn(c.lines, c.layout.column);
    EXPECT_EQ(InFile(c.text, c.layout), expected);
    Lines trimmed;  // the screen does not keep a line's trailing blanks apart
    for (std::string line : expected) {
      // For an empty or all-blank line the search returns npos, and npos + 1 wraps to 0, so the
      // whole line is erased as wanted.
      line.erase(line.find_last_not_of(' ') + 1);
      trimmed.push_back(line);
    }
    EXPECT_EQ(OnScreen(c.text, c.layout), trimmed);
  }
}

}  // namespace
}  // namespace kv
