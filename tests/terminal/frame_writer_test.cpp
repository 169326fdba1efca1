// The frame writer: from the screen sent last and the screen to come to
// the bytes that bring the terminal from one to the other, with the
// controls of an xterm-like terminal written out here.
#include "terminal/frame_writer.h"
#include "terminal/printable_bytes.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace kv {
namespace {

using testing::Printable;

// The base terminal of every test here. A test takes a fresh copy and alters single fields before
// it builds its writer, so the expected bytes depend on these values and on no installed terminfo
// entry. Changing one changes the expected bytes of many cases.
TerminalControls Xterm() {
  TerminalControls controls;
  // "%i" adds one to both parameters, so these are counted from zero: 11 and 39 give
  // "\x1b[12;40H". The same holds for the rows of csr.
  controls.cup = "\x1b[%i%p1%d;%p2%dH";
  controls.clear = "\x1b[H\x1b[2J";
  controls.el = "\x1b[K";
  controls.sgr0 = "\x1b[m";
  controls.bold = "\x1b[1m";
  controls.blink = "\x1b[5m";
  controls.rev = "\x1b[7m";
  controls.setaf = "\x1b[3%p1%dm";
  controls.setab = "\x1b[4%p1%dm";
  controls.smacs = "\x1b(0";
  controls.rmacs = "\x1b(B";
  // Pairs of a line-drawing name and the byte that draws it once smacs is sent. Here each name
  // stands for itself: q is "─", x is "│", l is "┌" and k is "┐".
  controls.acsc = "qqxxllkk";
  controls.civis = "\x1b[?25l";
  controls.cnorm = "\x1b[?25h";
  controls.csr = "\x1b[%i%p1%d;%p2%dr";
  controls.il1 = "\x1b[L";
  controls.dl1 = "\x1b[M";
  controls.colors = 8;
  controls.auto_margins = true;
  controls.late_wrap = true;
  controls.utf8 = true;
  return controls;
}

// Rows and columns count from 1. The attribute stays set on the screen after the call, while the
// cursor does not stay behind the text.
void Put(Screen& screen, int row, int column, std::u32string_view text, std::uint8_t attr = 0x07) {
  screen.SetAttribute(attr);
  screen.MoveCursor(row, column);
  for (const char32_t ch : text) screen.PutCodePoint(ch);
  // Parking the cursor at home gives the frames a known end: once a frame has written cells, it
  // has to close with "\x1b[1;1H".
  screen.MoveCursor(1, 1);
}

// Rows first..last of a text, from its line `from` on.
void Lines(Screen& screen, int first, int last, int from, bool long_lines = true) {
  for (int row = first; row <= last; ++row) {
    const std::string line = long_lines ? "Line " + std::to_string(from + row - first) + " of a text long enough to move"
                                        : std::to_string(from + row - first);
    Put(screen, row, 1, std::u32string(line.begin(), line.end()));
  }
}

// One step between two frames: `before` fills the screen for the first frame, `after` changes that
// same screen, and only the second frame's bytes are compared. `terminal` adjusts the controls
// before the writer exists.
struct FrameCase {
  const char* name;
  std::function<void(TerminalControls&)> terminal;
  std::function<void(Screen&)> before;
  std::function<void(Screen&)> after;
  std::string bytes;  // of the second frame
};

TEST(FrameWriter, SendsOnlyWhatChangedInTheTerminalsControls) {
  // The locale is set for the whole process and not put back, so tests that run later in this
  // program inherit it. Where it is not installed, the test stops here before any case.
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  const auto same = [](TerminalControls&) {};
  const auto nothing = [](Screen&) {};
  const std::vector<FrameCase> cases = {
      {"nothing changed", same, [](Screen& s) { Put(s, 3, 1, U"text"); }, [](Screen&) {}, ""},
      {"one cell", same, [](Screen& s) { Put(s, 12, 1, U"text"); }, [](Screen& s) { s.At(12, 40).ch = '*'; },
       "\x1b[12;40H*\x1b[1;1H"},
      {"nearby changes are one run", same, nothing, [](Screen& s) { Put(s, 5, 10, U"a   b"); },
       "\x1b[5;10Ha   b\x1b[1;1H"},
      {"distant changes are two", same, nothing,
       [](Screen& s) {
         // Between the two letters lie 19 unchanged cells, more than the 7 bytes of "\x1b[5;30H",
         // so a second cursor move is cheaper. In the case above the gap is only 3 cells, and
         // writing them again costs less than a move.
         Put(s, 5, 10, U"a");
         Put(s, 5, 30, U"b");
       },
       "\x1b[5;10Ha\x1b[5;30Hb\x1b[1;1H"},
      {"bright colours are bold with eight colours", same, nothing,
       [](Screen& s) { Put(s, 3, 3, U"x", MakeAttribute(14, 1)); }, "\x1b[3;3H\x1b[1m\x1b[33m\x1b[44mx\x1b[1;1H"},
      {"the normal look after a colour resets", same, [](Screen& s) { Put(s, 2, 1, U"ab", MakeAttribute(14, 1)); },
       [](Screen& s) { Put(s, 2, 1, U"cd"); }, "\x1b[2;1H\x1b[mcd\x1b[1;1H"},
      {"a coloured blank is reverse video", same, nothing,
       [](Screen& s) { Put(s, 4, 1, U"  ", MakeAttribute(0, 4)); }, "\x1b[4;1H\x1b[7m\x1b[31m\x1b[40m  \x1b[1;1H"},
      {"a blank on white is reverse of the own colours", same, nothing,
       [](Screen& s) { Put(s, 4, 1, U" ", MakeAttribute(0, 7)); }, "\x1b[4;1H\x1b[7m \x1b[1;1H"},
      {"blinking", same, nothing, [](Screen& s) { Put(s, 1, 2, U"!", MakeAttribute(7 + 16, 0)); },
       "\x1b[1;2H\x1b[5m!\x1b[1;1H"},
      {"a cleared end of a row is erased", same, [](Screen& s) { Put(s, 3, 1, U"hello world"); },
       [](Screen& s) { Put(s, 3, 1, U"           "); }, "\x1b[3;1H\x1b[K\x1b[1;1H"},
      {"a short cleared end is written", same, [](Screen& s) { Put(s, 3, 1, U"hello"); },
       [](Screen& s) { Put(s, 3, 4, U"  "); }, "\x1b[3;4H  \x1b[1;1H"},
      {"a wide character is written once for its two cells", same, nothing,
       [](Screen& s) { Put(s, 2, 5, U"日x"); }, "\x1b[2;5H日x\x1b[1;1H"},
      {"half of a wide character overwritten", same, [](Screen& s) { Put(s, 2, 5, U"日本"); },
       [](Screen& s) { Put(s, 2, 8, U"x"); }, "\x1b[2;7H x\x1b[1;1H"},
      {"line drawing on UTF-8", same, nothing, [](Screen& s) { Put(s, 1, 1, U"─│"); }, "─│\x1b[1;1H"},
      {"line drawing without UTF-8", [](TerminalControls& c) { c.utf8 = false; }, nothing,
       [](Screen& s) { Put(s, 1, 1, U"a─│b┌"); }, "a\x1b(0qx\x1b(Bb\x1b(0l\x1b(B\x1b[1;1H"},
      {"line drawing stand-ins", [](TerminalControls& c) { c.utf8 = false; c.smacs.clear(); }, nothing,
       [](Screen& s) { Put(s, 1, 1, U"─│┌é日"); }, "-|+e? \x1b[1;1H"},
      {"no colours: reverse and bold", [](TerminalControls& c) { c.colors = 0; }, nothing,
       [](Screen& s) { Put(s, 6, 1, U"a", MakeAttribute(15, 2)); }, "\x1b[6;1H\x1b[1m\x1b[7ma\x1b[1;1H"},
      {"sixteen colours", [](TerminalControls& c) { c.colors = 16; c.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e9%p1%{8}%-%d%;m"; },
       nothing, [](Screen& s) { Put(s, 6, 1, U"a", MakeAttribute(14, 1)); }, "\x1b[6;1H\x1b[93m\x1b[44ma\x1b[1;1H"},
      {"the older colour controls", [](TerminalControls& c) {
         // The two pairs number colours differently: setaf counts red as 1 and blue as 4, setf the
         // other way round. Attribute 6 on 1 therefore goes out unchanged as 36 and 41, while
         // setaf turns 14 on 1 into 33 and 44.
         c.setaf.clear(); c.setab.clear(); c.setf = "\x1b[3%p1%dm"; c.setb = "\x1b[4%p1%dm"; },
       nothing, [](Screen& s) { Put(s, 6, 1, U"a", MakeAttribute(6, 1)); }, "\x1b[6;1H\x1b[36m\x1b[41ma\x1b[1;1H"},
      {"the last cell is left where writing it would scroll", [](TerminalControls& c) { c.late_wrap = false; },
       nothing, [](Screen& s) { s.At(25, 79).ch = 'y'; s.At(25, 80).ch = 'z'; }, "\x1b[25;79Hy\x1b[1;1H"},
      {"the last cell is written where the terminal wraps late", same, nothing,
       [](Screen& s) { s.At(25, 79).ch = 'y'; s.At(25, 80).ch = 'z'; }, "\x1b[25;79Hyz\x1b[1;1H"},
      {"rows moved down are moved in a region", same, [](Screen& s) { Lines(s, 5, 9, 1); },
       [](Screen& s) {
         // The old rows 5 to 9 reappear at 6 to 10, which one inserted line at row 5 achieves. The
         // region may reach down to row 25 because the rows below the text are blank, so the row
         // pushed out at the bottom loses nothing.
         Lines(s, 6, 10, 1);
         Put(s, 5, 1, U"new");
         // Takes away what "new" leaves of the old 36-character line. The inserted row is already
         // blank on the terminal, so only "new" itself has to be sent.
         for (int c = 4; c <= 40; ++c) s.At(5, c).ch = ' ';
       },
       "\x1b[5;25r\x1b[5;1H\x1b[L\x1b[1;25r\x1b[5;1Hnew\x1b[1;1H"},
      {"rows moved up are moved in a region", same, [](Screen& s) { Lines(s, 5, 10, 1); },
       [](Screen& s) {
         // Rows 5 to 9 now hold what rows 6 to 10 held, so deleting row 5 brings them into place.
         // Row 10 receives the blank row 11, which matches the blanks put below, and no text is
         // sent at all.
         Lines(s, 5, 9, 2);
         Put(s, 10, 1, std::u32string(40, U' '));
       },
       "\x1b[5;25r\x1b[5;1H\x1b[M\x1b[1;25r\x1b[1;1H"},
      {"a move that saves little is written", same, [](Screen& s) { Lines(s, 5, 6, 1, false); },
       [](Screen& s) { Lines(s, 5, 7, 0, false); }, "\x1b[5;1H0\x1b[6;1H1\x1b[7;1H2\x1b[1;1H"},
      {"moved after a reset to the own colours", same,
       [](Screen& s) {
         Lines(s, 5, 9, 1);
         // Leaves a coloured look in force at the end of the first frame. It must be reset before
         // the move, since a terminal may fill an inserted line with the current background. The
         // row also limits the region to 1 to 11: row 12 must stay where it is, while the blank
         // rows above the text can slide down with it.
         Put(s, 12, 1, U"x", MakeAttribute(14, 1));
       },
       [](Screen& s) { Lines(s, 6, 10, 1); Put(s, 5, 1, std::u32string(40, U' ')); },
       "\x1b[m\x1b[1;11r\x1b[1;1H\x1b[L\x1b[1;25r\x1b[1;1H"},
      {"no move without the controls", [](TerminalControls& c) { c.il1.clear(); },
       [](Screen& s) { Lines(s, 5, 6, 1); }, [](Screen& s) { Lines(s, 6, 7, 1); Put(s, 5, 1, std::u32string(40, U' ')); },
       "\x1b[5;1H\x1b[K\x1b[6;6H1\x1b[7;1HLine 2 of a text long enough to move\x1b[1;1H"},
      {"cursor hidden and moved", same, nothing, [](Screen& s) { s.SetCursorVisible(false); s.MoveCursor(7, 9); },
       "\x1b[?25l\x1b[7;9H"},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalControls controls = Xterm();
    c.terminal(controls);
    // A new writer for each case knows nothing of the terminal, so its first frame draws
    // everything. That frame only sets the starting point and its bytes are not checked.
    FrameWriter writer(controls);
    Screen screen;
    c.before(screen);
    std::string first;
    writer.Frame(screen, first);
    c.after(screen);
    std::string second;
    writer.Frame(screen, second);
    // Both sides are made readable for the failure message. As the backslash is escaped too,
    // different bytes cannot turn into the same text.
    EXPECT_EQ(Printable(second), Printable(c.bytes));
  }
}

// On a terminal whose character set is not UTF-8, a character beyond the
// code page 437 table is drawn as "?" and noted; the table's own glyphs and
// stand-ins are not, nor is anything on a UTF-8 terminal.
TEST(FrameWriter, CharactersTheTerminalCannotShowAreNoted) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  struct Case {
    bool utf8;
    std::u32string text;
    bool noted;
  };
  const Case cases[] = {
      {false, U"a?\u00e9\u2500\u250c\u2591\u00bd", false},
      {false, U"\u03a9\u03bc\u03ad\u03b3\u03b1", true},
      {false, U"x\u65e5", true},
      {false, U"\u0416", true},
      {true, U"\u03a9\u03bc\u03ad\u03b3\u03b1\u65e5", false},
  };
  for (const Case& c : cases) {
    // Only a label for the case: narrowing keeps the low byte of each character, so U+65E5 reads
    // "\xE5".
    SCOPED_TRACE(Printable(std::string(c.text.begin(), c.text.end())));
    TerminalControls controls = Xterm();
    controls.utf8 = c.utf8;
    FrameWriter writer(controls);
    Screen screen;
    std::string out;
    writer.Frame(screen, out);
    // Checked on a blank screen first, so that a later note can only come from the case's text.
    EXPECT_FALSE(writer.DrewUnshowable());
    Put(screen, 10, 5, c.text);
    writer.Frame(screen, out);
    EXPECT_EQ(writer.DrewUnshowable(), c.noted);
  }
}

// A notice on the last row, which the programs never write: it stays while
// the screen model's row is as it was under it, and goes when the program
// writes that row or the terminal is drawn anew.
TEST(FrameWriter, ANoticeOnTheLastRowStaysUntilThatRowIsWritten) {
  TerminalControls controls = Xterm();
  controls.utf8 = false;
  FrameWriter writer(controls);
  Screen screen;
  Put(screen, 10, 1, U"\u03a9");
  std::string out;
  // A first frame clears the terminal, so it has to go out before the notice or it would wipe it.
  writer.Frame(screen, out);

  // Long enough that moving blank rows down over it would seem to save.
  const std::string text = "Some characters here cannot be shown on this terminal.";
  std::string notice;
  writer.ShowNotice(text, notice);
  EXPECT_EQ(Printable(notice), Printable("\x1b[25;1H" + text + "\x1b[K\x1b[1;1H"));

  std::string unchanged;
  // The model's row 25 is still blank while the terminal shows the notice there. An empty frame
  // proves that this difference is not put right.
  writer.Frame(screen, unchanged);
  EXPECT_EQ(unchanged, "");
  std::string elsewhere;
  Put(screen, 3, 1, U"ok");
  writer.Frame(screen, elsewhere);
  EXPECT_EQ(Printable(elsewhere), Printable("\x1b[3;1Hok\x1b[1;1H"));
  // Blank rows above it are not moved down over it either.
  std::string above;
  Put(screen, 11, 1, U"Moscow");
  writer.Frame(screen, above);
  EXPECT_EQ(Printable(above), Printable("\x1b[11;1HMoscow\x1b[1;1H"));

  // The program's own last row replaces it, whole.
  std::string written;
  // Only one cell of the model changes, yet 53 of the notice's 54 characters would remain after
  // the "x". Hence the erase to the end of the row.
  screen.At(25, 1).ch = 'x';
  writer.Frame(screen, written);
  EXPECT_EQ(Printable(written), Printable("\x1b[25;1Hx\x1b[K\x1b[1;1H"));

  // Drawn anew, the terminal shows only the screen model.
  screen.At(25, 1).ch = ' ';
  // Brings the terminal back to a blank last row, so that the next notice again covers a row the
  // model has empty.
  writer.Frame(screen, out);
  writer.ShowNotice(text, out);
  writer.Forget();
  std::string anew;
  writer.Frame(screen, anew);
  EXPECT_EQ(anew.find(text), std::string::npos);
  // The clear has already emptied the last row, so nothing may be addressed to it.
  EXPECT_EQ(anew.find("\x1b[25;"), std::string::npos);
  std::string after;
  writer.Frame(screen, after);
  EXPECT_EQ(after, "");
}

TEST(FrameWriter, FirstFrameAndAForgottenTerminalAreClearedAndDrawnWhole) {
  FrameWriter writer(Xterm());
  Screen screen;
  Put(screen, 2, 3, U"hi");
  std::string first;
  writer.Frame(screen, first);
  // The look is reset before the clear, because a terminal may clear with the current background.
  // After it only the cells that are not blank are sent, then the cursor's visibility and its
  // place.
  EXPECT_EQ(Printable(first), Printable("\x1b[m\x1b[H\x1b[2J\x1b[2;3Hhi\x1b[?25h\x1b[1;1H"));

  std::string unchanged;
  writer.Frame(screen, unchanged);
  EXPECT_EQ(unchanged, "");

  // A new size alone forces the whole drawing, although the screen has not changed since the empty
  // frame.
  writer.SetSize(30, 100);
  std::string resized;
  writer.Frame(screen, resized);
  // Unlike the first frame, this one has no "\x1b[?25h": the cursor's visibility is still known
  // after a resize, and the comparison below shows the same after Forget.
  EXPECT_EQ(Printable(resized), Printable("\x1b[m\x1b[H\x1b[2J\x1b[2;3Hhi\x1b[1;1H"));

  writer.Forget();
  std::string again;
  writer.Frame(screen, again);
  EXPECT_EQ(Printable(again), Printable(resized));
}

}  // namespace
}  // namespace kv
