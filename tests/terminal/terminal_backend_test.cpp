// The terminal back end on a real pseudo-terminal: each test runs the back
// end in a child process whose keyboard and screen are the terminal, types
// into it and reads what it draws.
#include "terminal/terminal_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <thread>

#include "console/console.h"
#include "basics/file_layer.h"
#include "console/report_sink.h"
#include "support/pty_child.h"
#include "support/temp_folder.h"
#include "terminal/printable_bytes.h"

namespace kv {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

using testing::Printable;

using testing::Report;

// The pseudo-terminal child with the test's checks: a child that cannot be
// started, or keys that cannot all be typed, fail the test.
class PtyChild : public testing::PtyChild {
 public:
  PtyChild(int rows, int columns, const std::function<int(int report_fd)>& body)
      : testing::PtyChild(rows, columns, body) {
    if (!Failure().empty()) ADD_FAILURE() << Failure();
  }

  void Type(std::string_view bytes) {
    ASSERT_EQ(testing::PtyChild::Type(bytes), static_cast<ssize_t>(bytes.size()));
  }
};

// Waits for keys until the terminal goes away; exit code 7 then.
int WaitUntilGone(int report_fd) {
  auto terminal = TerminalBackend::Start();
  Screen screen;
  screen.Write("waiting");
  try {
    for (;;) Report(report_fd, Printable(terminal->WaitKey(screen)));
  } catch (const TerminalGone&) {
    return 7;
  }
}

TEST(TerminalBackend, DrawsCodePage437AndDecodesTypedKeys) {
  PtyChild child(25, 80, [](int report_fd) {
    auto terminal = TerminalBackend::Start();
    Screen screen;
    screen.MoveCursor(9, 1);
    screen.Write("a\xC4" "b \x82t\xE9");
    screen.MoveCursor(10, 1);
    screen.WriteUtf8("日本語 Ωμέγα");
    for (int i = 0; i < 6; ++i) Report(report_fd, Printable(terminal->WaitKey(screen)));
    return 0;
  });
  EXPECT_TRUE(child.WaitForOutput("a─b étΘ")) << Printable(child.Output());
  // Wide characters go out whole, one after the other, with no blank
  // for their second cells.
  EXPECT_TRUE(child.WaitForOutput("日本語 Ωμέγα")) << Printable(child.Output());
  struct Typed {
    const char* bytes;
    const char* key;
  };
  const Typed typed[] = {
      {"x", "x"},
      {"\x1b[D", "\\x00K"},
      {"\x1b", "\\x1B"},  // Escape alone, after the short wait
      {"é", "\\xC3\\xA9"},
      {"Ω", "\\xCE\\xA9"},
      {"\r", "\\x0D"},
  };
  for (const Typed& t : typed) {
    SCOPED_TRACE(Printable(t.bytes));
    child.Type(t.bytes);
    EXPECT_EQ(child.NextReport(), t.key);
  }
  ASSERT_TRUE(child.WaitExit(3000));
  EXPECT_TRUE(WIFEXITED(child.Status()) && WEXITSTATUS(child.Status()) == 0);
}

TEST(TerminalBackend, TerminalModesAreRawDuringTheSessionAndRestoredAfter) {
  PtyChild child(25, 80, [](int report_fd) {
    auto terminal = TerminalBackend::Start();
    Screen screen;
    Report(report_fd, Printable(terminal->WaitKey(screen)));
    terminal->End();
    Report(report_fd, "ended");
    return 0;
  });
  ASSERT_TRUE(child.WaitForOutput("\x1b[2 q"));
  const termios during = child.TerminalModes();
  EXPECT_EQ(during.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(during.c_iflag & ICRNL, 0u);
  child.Type("q");
  EXPECT_EQ(child.NextReport(), "q");
  EXPECT_EQ(child.NextReport(), "ended");
  const termios after = child.TerminalModes();
  EXPECT_EQ(after.c_lflag & (ICANON | ECHO | ISIG), static_cast<tcflag_t>(ICANON | ECHO | ISIG));
  EXPECT_NE(after.c_iflag & ICRNL, 0u);
  EXPECT_TRUE(child.WaitExit(3000));
}

TEST(TerminalBackend, CursorShapeIsSentOnChangeOnlyAndResetAtTheEnd) {
  PtyChild child(25, 80, [](int report_fd) {
    auto terminal = TerminalBackend::Start();
    Screen screen;
    for (const CursorShape shape : {CursorShape::Block, CursorShape::Block, CursorShape::Underline}) {
      screen.SetCursorShape(shape);
      Report(report_fd, Printable(terminal->WaitKey(screen)));
    }
    return 0;
  });
  ASSERT_TRUE(child.WaitForOutput("\x1b[2 q"));
  child.Type("1");
  ASSERT_EQ(child.NextReport(), "1");
  child.Type("2");
  ASSERT_EQ(child.NextReport(), "2");
  ASSERT_TRUE(child.WaitForOutput("\x1b[4 q"));
  child.Type("3");
  ASSERT_EQ(child.NextReport(), "3");
  ASSERT_TRUE(child.WaitExit(3000));
  const std::string& output = child.Output();
  EXPECT_EQ(output.find("\x1b[2 q"), output.rfind("\x1b[2 q")) << "block cursor sent more than once";
  const std::size_t reset = output.rfind("\x1b[0 q");
  ASSERT_NE(reset, std::string::npos);
  EXPECT_GT(reset, output.find("\x1b[4 q"));
}

TEST(TerminalBackend, ClosedTerminalEndsTheWaitPromptlyWithoutSpinning) {
  PtyChild child(25, 80, WaitUntilGone);
  ASSERT_TRUE(child.WaitForOutput("waiting"));
  const auto closed = Clock::now();
  child.CloseTerminal();
  ASSERT_TRUE(child.WaitExit(2000)) << "still running after the terminal closed";
  EXPECT_LT(Clock::now() - closed, milliseconds(1000));
  EXPECT_TRUE(WIFEXITED(child.Status()) && WEXITSTATUS(child.Status()) == 7) << child.Status();
  EXPECT_LT(child.CpuSeconds(), 0.5);
}

TEST(TerminalBackend, TermSignalEndsTheSessionAndRestoresTheTerminal) {
  PtyChild child(25, 80, WaitUntilGone);
  ASSERT_TRUE(child.WaitForOutput("waiting"));
  const std::size_t before = child.Output().size();
  kill(child.Pid(), SIGTERM);
  ASSERT_TRUE(child.WaitExit(2000));
  EXPECT_TRUE(WIFEXITED(child.Status()) && WEXITSTATUS(child.Status()) == 7) << child.Status();
  const std::string after = child.Output().substr(before);
  EXPECT_NE(after.find("\x1b[0 q"), std::string::npos) << Printable(after);
  EXPECT_NE(after.find("\x1b[?1049l"), std::string::npos) << Printable(after);
}

TEST(TerminalBackend, FatalSignalRestoresTheTerminalAndStillEndsTheProcess) {
  PtyChild child(25, 80, WaitUntilGone);
  ASSERT_TRUE(child.WaitForOutput("waiting"));
  const std::size_t before = child.Output().size();
  kill(child.Pid(), SIGINT);
  ASSERT_TRUE(child.WaitExit(2000));
  EXPECT_TRUE(WIFSIGNALED(child.Status()) && WTERMSIG(child.Status()) == SIGINT) << child.Status();
  const std::string after = child.Output().substr(before);
  EXPECT_NE(after.find("\x1b[0 q"), std::string::npos) << Printable(after);
  EXPECT_NE(child.TerminalModes().c_lflag & ICANON, 0u);
}

TEST(TerminalBackend, PauseWaitsTheWholeTimeAndKeepsTypedKeys) {
  PtyChild child(25, 80, [](int report_fd) {
    auto terminal = TerminalBackend::Start();
    Screen screen;
    screen.Write("pausing");
    terminal->PollKey(screen);
    Report(report_fd, "ready");
    const auto start = Clock::now();
    terminal->Pause(screen, 0.4);
    Report(report_fd, Clock::now() - start >= milliseconds(400) ? "slept" : "woke early");
    Report(report_fd, Printable(terminal->PollKey(screen)));
    Report(report_fd, Printable(terminal->PollKey(screen)));
    return 0;
  });
  ASSERT_EQ(child.NextReport(), "ready");
  child.Type("k");
  EXPECT_EQ(child.NextReport(), "slept");
  EXPECT_EQ(child.NextReport(), "k");
  EXPECT_EQ(child.NextReport(), "");
  EXPECT_TRUE(child.WaitExit(3000));
}

TEST(TerminalBackend, SmallTerminalShowsANoticeUntilItIsEnlarged) {
  PtyChild child(20, 100, [](int report_fd) {
    auto terminal = TerminalBackend::Start();
    Screen screen;
    screen.Write("the screen");
    Report(report_fd, Printable(terminal->WaitKey(screen)));
    return 0;
  });
  ASSERT_TRUE(child.WaitForOutput("Please enlarge the terminal to at least 80 x 25 (now 100 x 20)."))
      << Printable(child.Output());
  EXPECT_EQ(child.Output().find("the screen"), std::string::npos);
  child.Type("q");  // dropped: typed while the screen cannot be seen
  std::this_thread::sleep_for(milliseconds(200));
  const std::size_t before = child.Output().size();
  child.Resize(25, 80);
  ASSERT_TRUE(child.WaitForOutput("the screen", before)) << Printable(child.Output().substr(before));
  child.Type("y");
  EXPECT_EQ(child.NextReport(), "y");
  EXPECT_TRUE(child.WaitExit(3000));
}

// Rows that did not change are not put again, but a resize erases the
// screen: every row shown before it must come back afterwards, whether
// the terminal grew or was too small for a while.
TEST(TerminalBackend, RowsShownBeforeAResizeComeBackAfterIt) {
  PtyChild child(25, 80, [](int report_fd) {
    auto terminal = TerminalBackend::Start();
    Screen screen;
    screen.Write("top row");
    screen.MoveCursor(13, 30);
    screen.Write("middle row");
    screen.MoveCursor(25, 1);
    screen.Write("bottom row");
    Report(report_fd, Printable(terminal->WaitKey(screen)));
    return 0;
  });
  ASSERT_TRUE(child.WaitForOutput("bottom row")) << Printable(child.Output());
  struct Size {
    int rows;
    int columns;
  };
  for (const Size size : {Size{30, 100}, Size{20, 70}, Size{25, 80}}) {
    SCOPED_TRACE(std::to_string(size.columns) + " x " + std::to_string(size.rows));
    const std::size_t before = child.Output().size();
    child.Resize(size.rows, size.columns);
    if (size.rows < 25) {
      EXPECT_TRUE(child.WaitForOutput("Please enlarge", before)) << Printable(child.Output().substr(before));
      continue;
    }
    for (const char* row : {"top row", "middle row", "bottom row"}) {
      EXPECT_TRUE(child.WaitForOutput(row, before)) << row << ": " << Printable(child.Output().substr(before));
    }
  }
  child.Type("y");
  EXPECT_EQ(child.NextReport(), "y");
  EXPECT_TRUE(child.WaitExit(3000));
}

// Bars of blanks in reverse video (black on white), inside a row and up to
// its end, drawn for terminal types that can erase with the background
// colour. The update that draws them must write their cells: the erase
// controls (ech "\x1b[nX", el "\x1b[K") paint without that colour inside
// tmux or screen, and the bars would vanish there.
TEST(TerminalBackend, ReverseBarsOfBlanksAreWrittenNeverErased) {
  for (const char* term : {"xterm", "xterm-256color", "linux"}) {
    SCOPED_TRACE(term);
    PtyChild child(25, 80, [term](int report_fd) {
      setenv("TERM", term, 1);
      auto terminal = TerminalBackend::Start();
      Screen screen;
      screen.Write("ready");
      terminal->PollKey(screen);
      Report(report_fd, "drawn");
      screen.SetAttribute(MakeAttribute(0, 7));
      screen.MoveCursor(12, 20);
      screen.Write(std::string(30, ' '));
      screen.MoveCursor(13, 51);
      screen.Write(std::string(30, ' '));
      screen.SetAttribute(MakeAttribute(7, 0));
      screen.MoveCursor(14, 1);
      screen.Write("bars");
      terminal->PollKey(screen);
      Report(report_fd, "bars");
      return 0;
    });
    ASSERT_EQ(child.NextReport(), "drawn");
    ASSERT_EQ(child.NextReport(), "bars");
    ASSERT_TRUE(child.WaitForOutput("bars"));
    const std::string& output = child.Output();
    const std::size_t from = output.find("ready") + 5;
    const std::string bars = output.substr(from, output.find("bars", from) - from);
    const std::regex erase("\x1b\\[[0-9]*X|\x1b\\[K");
    EXPECT_FALSE(std::regex_search(bars, erase)) << Printable(bars);
    EXPECT_TRUE(child.WaitExit(3000));
  }
}

// The terminal's scrolling region must be the whole terminal, from the
// start and after every resize: the rows moved as a block are moved inside
// a region of their own and the region is put back to that, and a program
// run in the foreground takes the region it finds. Setting the region
// moves the cursor home, so the cursor is put back right after it.
TEST(TerminalBackend, ScrollingRegionIsTheWholeTerminalFromTheStartAndAfterAResize) {
  PtyChild child(30, 100, [](int report_fd) {
    auto terminal = TerminalBackend::Start();
    Screen screen;
    screen.Write("first");
    for (int i = 0; i < 2; ++i) Report(report_fd, Printable(terminal->WaitKey(screen)));
    return 0;
  });
  // The last region set from `from` on, with what follows it.
  const auto last_region = [&child](std::size_t from) {
    const std::string output = child.Output().substr(from);
    const std::regex region("\x1b\\[[0-9]+;[0-9]+r(\x1b\\[[0-9;]*H)?");
    std::string last = "(none)";
    for (auto it = std::sregex_iterator(output.begin(), output.end(), region); it != std::sregex_iterator(); ++it) {
      last = it->str();
    }
    return Printable(last);
  };
  ASSERT_TRUE(child.WaitForOutput("first"));
  child.Type("a");
  ASSERT_EQ(child.NextReport(), "a");
  EXPECT_EQ(last_region(0), "\\x1B[1;30r\\x1B[1;6H");
  const std::size_t before = child.Output().size();
  child.Resize(26, 90);
  ASSERT_TRUE(child.WaitForOutput("r\x1b[1;6H", before)) << Printable(child.Output().substr(before));
  EXPECT_EQ(last_region(before), "\\x1B[1;26r\\x1B[1;6H");
  child.Type("b");
  EXPECT_EQ(child.NextReport(), "b");
  EXPECT_TRUE(child.WaitExit(3000));
}

TEST(TerminalBackend, OnlyChangedCellsAreSent) {
  PtyChild child(25, 80, [](int report_fd) {
    auto terminal = TerminalBackend::Start();
    Screen screen;
    for (int row = 1; row <= 24; ++row) {
      screen.MoveCursor(row, 1);
      screen.Write("Some text on every row of the screen, " + std::to_string(row));
    }
    terminal->PollKey(screen);
    const std::size_t drawn = terminal->BytesSent();
    terminal->PollKey(screen);
    const std::size_t unchanged = terminal->BytesSent();
    screen.At(12, 40).ch = '*';
    terminal->PollKey(screen);
    const std::size_t changed = terminal->BytesSent();
    Report(report_fd, std::to_string(drawn));
    Report(report_fd, std::to_string(unchanged - drawn));
    Report(report_fd, std::to_string(changed - unchanged));
    return 0;
  });
  EXPECT_GT(std::stoul(child.NextReport()), 24u * 38u);
  EXPECT_EQ(child.NextReport(), "0");
  const unsigned long one_cell = std::stoul(child.NextReport());
  EXPECT_GT(one_cell, 0u);
  EXPECT_LT(one_cell, 20u);
  EXPECT_TRUE(child.WaitExit(3000));
}

// The bytes of a frame after the first, in the controls of the terminal
// type's own terminfo entry: colours in the entry's form (sixteen where it
// has them, bold for the bright half where it has eight), the line-drawing
// set on a terminal without UTF-8, and nothing but the changed cells.
TEST(TerminalBackend, FramesAreWrittenInTheControlsOfTheTerminalType) {
  struct Case {
    const char* term;
    const char* locale;
    std::u32string text;
    std::uint8_t attr;
    std::string bytes;
  };
  const Case cases[] = {
      {"xterm-256color", "C.UTF-8", U"ab", MakeAttribute(14, 1), "\x1b[3;5H\x1b[93m\x1b[44mab\x1b[1;1H"},
      {"ansi", "C.UTF-8", U"ab", MakeAttribute(14, 1), "\x1b[3;5H\x1b[1m\x1b[33m\x1b[44mab\x1b[1;1H"},
      // A terminal type terminfo does not know is drawn as "ansi".
      {"no-such-terminal-type", "C.UTF-8", U"ab", MakeAttribute(14, 1), "\x1b[3;5H\x1b[1m\x1b[33m\x1b[44mab\x1b[1;1H"},
      {"xterm-256color", "C.UTF-8", U"\u2500\u00e9", 0x07, "\x1b[3;5H\u2500\u00e9\x1b[1;1H"},
      {"xterm-256color", "C", U"\u2500\u00e9", 0x07, "\x1b[3;5H\x1b(0q\x1b(Be\x1b[1;1H"},
      {"ansi", "C", U"\u2500", 0x07, "\x1b[3;5H\x1b[11m\xC4\x1b[10m\x1b[1;1H"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " " + c.locale);
    PtyChild child(25, 80, [&c](int report_fd) {
      setenv("TERM", c.term, 1);
      setenv("LC_ALL", c.locale, 1);
      auto terminal = TerminalBackend::Start();
      Screen screen;
      screen.Write("ready");
      terminal->PollKey(screen);
      Report(report_fd, std::to_string(terminal->BytesSent()));
      screen.SetAttribute(c.attr);
      screen.MoveCursor(3, 5);
      for (const char32_t ch : c.text) screen.PutCodePoint(ch);
      screen.MoveCursor(1, 1);
      terminal->PollKey(screen);
      Report(report_fd, std::to_string(terminal->BytesSent()));
      return 0;
    });
    const std::size_t first = std::stoul(child.NextReport());
    const std::size_t second = std::stoul(child.NextReport());
    ASSERT_TRUE(child.WaitExit(3000));
    ASSERT_GE(child.Output().size(), second);
    EXPECT_EQ(Printable(child.Output().substr(first, second - first)), Printable(c.bytes));
  }
}

// A terminal whose locale is not UTF-8 draws code page 437 as today, and
// says once in the run, on the last row, that characters beyond its
// character set cannot be shown, the first time one is drawn; a UTF-8
// terminal shows them and says nothing.
TEST(TerminalBackend, ATerminalWithoutUtf8SaysOnceThatItCannotShowACharacter) {
  const std::string notice = "Characters beyond this terminal's character set cannot be shown.";
  struct Case {
    const char* locale;
    const char* first;   // drawn at the first wait, then Greek at the second
    int notices;
  };
  const Case cases[] = {
      {"C", "Caf\xE9 \xC4\xC4", 1},
      {"C", "\xEA\xE6", 1},  // Ω and µ: code page 437's own Greek letters are shown
      {"C.UTF-8", "Caf\xE9", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + Printable(c.first));
    PtyChild child(25, 80, [&c](int report_fd) {
      setenv("TERM", "xterm-256color", 1);
      setenv("LC_ALL", c.locale, 1);
      auto terminal = TerminalBackend::Start();
      Screen screen;
      screen.MoveCursor(5, 1);
      screen.Write(c.first);
      terminal->PollKey(screen);
      Report(report_fd, std::to_string(terminal->BytesSent()));
      screen.MoveCursor(10, 1);
      screen.WriteUtf8("\u0391\u03b8\u03ae\u03bd\u03b1");
      terminal->PollKey(screen);
      screen.MoveCursor(11, 1);
      screen.WriteUtf8("\u041c\u043e\u0441\u043a\u0432\u0430 \u65e5\u672c");
      terminal->PollKey(screen);
      Report(report_fd, std::to_string(terminal->BytesSent()));
      return 0;
    });
    const std::size_t before_greek = std::stoul(child.NextReport());
    const std::size_t at_end = std::stoul(child.NextReport());
    ASSERT_TRUE(child.WaitExit(3000));
    ASSERT_GE(child.Output().size(), at_end);
    const std::string output = child.Output().substr(0, at_end);
    // Nothing before a character beyond the set was drawn.
    EXPECT_EQ(output.substr(0, before_greek).find(notice), std::string::npos);
    int notices = 0;
    for (std::size_t at = output.find(notice); at != std::string::npos; at = output.find(notice, at + 1)) ++notices;
    EXPECT_EQ(notices, c.notices) << Printable(output.substr(before_greek));
    if (c.notices > 0) {
      // On the last row, which the programs never write, and left there by
      // the frames that follow: no write on that row, no move of rows.
      const std::size_t at = output.find("\x1b[25;1H" + notice);
      ASSERT_NE(at, std::string::npos) << Printable(output.substr(before_greek));
      const std::string after = output.substr(at + 1);
      EXPECT_EQ(after.find("\x1b[25;"), std::string::npos) << Printable(after);
      EXPECT_EQ(after.find("\x1b[L"), std::string::npos) << Printable(after);
    }
  }
}

TEST(TerminalBackend, SuspendLendsTheTerminalInItsOwnModesAndResumeDrawsTheWholeScreen) {
  PtyChild child(25, 80, [](int report_fd) {
    auto terminal = TerminalBackend::Start();
    Screen screen;
    screen.SetCursorShape(CursorShape::Underline);
    screen.Write("the program's screen");
    Report(report_fd, Printable(terminal->WaitKey(screen)));
    terminal->Suspend();
    // What a program in the foreground does: write and read a whole line.
    const std::string shown = "\r\nfrom the command\r\n";
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, shown.data(), shown.size());
    Report(report_fd, "suspended");
    char line[64] = {};
    const ssize_t got = read(STDIN_FILENO, line, sizeof line - 1);
    Report(report_fd, Printable(std::string_view(line, got > 0 ? static_cast<std::size_t>(got) : 0)));
    terminal->Resume(screen);
    Report(report_fd, "resumed");
    Report(report_fd, Printable(terminal->WaitKey(screen)));
    return 0;
  });
  ASSERT_TRUE(child.WaitForOutput("the program's screen"));
  child.Type("a");
  ASSERT_EQ(child.NextReport(), "a");
  ASSERT_EQ(child.NextReport(), "suspended");
  const std::size_t suspended_at = child.Output().size();
  const termios lent = child.TerminalModes();
  EXPECT_EQ(lent.c_lflag & (ICANON | ECHO | ISIG), static_cast<tcflag_t>(ICANON | ECHO | ISIG));
  EXPECT_NE(lent.c_iflag & ICRNL, 0u);
  EXPECT_NE(child.Output().find("\x1b[?1049l"), std::string::npos) << "the terminal's own screen is back";
  EXPECT_NE(child.Output().find("\x1b[0 q"), std::string::npos) << "the default cursor is back";
  child.Type("dir\r");
  EXPECT_EQ(child.NextReport(), "dir\\x0A");  // a cooked line: CR read as LF
  ASSERT_EQ(child.NextReport(), "resumed");
  ASSERT_TRUE(child.WaitForOutput("the program's screen", suspended_at))
      << Printable(child.Output().substr(suspended_at));
  const std::string after = child.Output().substr(suspended_at);
  EXPECT_NE(after.find("\x1b[?1049h"), std::string::npos) << Printable(after);
  EXPECT_NE(after.find("\x1b[4 q"), std::string::npos) << "the cursor shape is sent again";
  const termios taken_back = child.TerminalModes();
  EXPECT_EQ(taken_back.c_lflag & (ICANON | ECHO | ISIG), 0u);
  child.Type("b");
  EXPECT_EQ(child.NextReport(), "b");
  EXPECT_TRUE(child.WaitExit(3000));
}

// A hang-up while the program waits for a printer command that never
// ends: the wait stops at once, the command is ended with it, and the
// program leaves within a second.
TEST(TerminalBackend, HangUpDuringAPrinterCommandEndsTheCommandAndTheProgram) {
  testing::TempFolder folder;
  const std::string pid_file = folder.File("printer.pid");
  PtyChild child(25, 80, [&](int report_fd) {
    auto terminal = TerminalBackend::Start();
    Console console(*terminal);
    auto files = MakeDiskFileLayer();
    try {
      auto sink = OpenReportSink("LPT1:", console, *files,
                                 PrinterSetting{"|echo $$ > " + pid_file + "; exec sleep 30"});
      sink->PutLine("a job");
      sink->Close();
      Report(report_fd, "printed");
    } catch (const TerminalGone&) {
      return 7;
    }
    return 0;
  });
  ASSERT_TRUE(child.WaitForOutput("One moment please.", 0, 5000)) << Printable(child.Output());
  const auto closed = Clock::now();
  child.CloseTerminal();
  ASSERT_TRUE(child.WaitExit(3000)) << "still running after the hang-up";
  EXPECT_LT(Clock::now() - closed, milliseconds(1000));
  EXPECT_TRUE(WIFEXITED(child.Status()) && WEXITSTATUS(child.Status()) == 7) << child.Status();

  std::ifstream in(pid_file);
  pid_t command = 0;
  ASSERT_TRUE(in >> command);
  EXPECT_TRUE(::kill(command, 0) != 0 && errno == ESRCH) << "the printer command still runs";
}

}  // namespace
}  // namespace kv
