// The lines and the caret of a small full-screen text editor, with the key
// rules every such editor of the system shares: the caret keys, Delete,
// Backspace, the Insert toggle, typing in insert or overwrite mode, and
// where an overlong line is cut. Nothing here sees a screen. An editor adds
// its own policies over it: its width, which lines may not grow, what
// becomes of a line that grows past the width, what Enter and Escape do,
// and how the lines are shown.
//
// The lines are UTF-8 text. Positions and lengths count characters (a
// letter with the zero-width marks after it is one, as the console's reply
// editing steps); widths count the columns the characters take on the
// screen, so a wide (East Asian) character takes two.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// The characters of a line (a letter and the zero-width marks after it
// are one; a control code is one of its own).
int CharacterCount(std::string_view line);
// The byte offset where character `position` (from 1) of a line starts;
// the line's size for a position past its end.
std::size_t ByteOfPosition(std::string_view line, int position);
// The columns a text takes on the screen: a wide character two, a
// zero-width mark none, a control code one (it is shown as its glyph).
int LineColumns(std::string_view text);
// The bytes of the longest start of `text` that fits in `columns`, ending
// between two whole characters (a wide character that would pass the edge
// is left out).
std::size_t FitLineColumns(std::string_view text, int columns);

// Every line normally ends with one blank, which counts in its length; the
// caret's position runs from 1 to the line's length in characters, so "at
// the line's end" is on that final blank.
struct TextLines {
  std::vector<std::string> lines;  // at least one; UTF-8
  int line = 1;                    // the caret's line, from 1
  int position = 1;                // the caret's character in it, from 1
  bool overwrite = false;          // typed characters replace instead of insert

  int LineCount() const { return static_cast<int>(lines.size()); }
  std::string& Line(int k) { return lines[static_cast<std::size_t>(k - 1)]; }
  const std::string& Line(int k) const { return lines[static_cast<std::size_t>(k - 1)]; }
  // Characters of line k.
  int LengthOf(int k) const { return CharacterCount(Line(k)); }
  // Screen columns of line k.
  int WidthOf(int k) const { return LineColumns(Line(k)); }
  std::string& Current() { return Line(line); }
  const std::string& Current() const { return Line(line); }
  int CurrentLength() const { return LengthOf(line); }
  bool AtLineEnd() const { return position >= CurrentLength(); }
  // The caret's column in its line, from 1: one more than the columns of
  // the characters before it.
  int CaretColumn() const;
};

// Texts as an editor holds them: each with one trailing blank; no texts at
// all give one line holding a single blank.
std::vector<std::string> HeldLines(const std::vector<std::string>& texts);

// Cursor keys.
// Up and Down keep the caret's column (on the character that takes it)
// unless the line reached is shorter (then its end); on the first or last
// line they do nothing.
void MoveUp(TextLines& text);
void MoveDown(TextLines& text);
void MoveHome(TextLines& text);
// To the line's end, on its final blank.
void MoveEnd(TextLines& text);
// One position left; from the start of a line to the end of the line above.
void MoveLeft(TextLines& text);
// One position right; from the end of a line to the start of the line below.
void MoveRight(TextLines& text);
// Delete: from a line's end first to the start of the following lines
// (passing lines that hold only their blank), then removes the character
// at the caret, never a line's final blank. Lines are never joined.
void DeleteAtCursor(TextLines& text);

// How far Backspace at the start of a line reaches up: one line (the
// catalogue editor), or on past lines that hold only their blank until it
// finds a character to remove (the item editor).
enum class BackspaceReach { LineAbove, PastBlankLines };
// Backspace: from a line's start first to the end of the line above (as
// `reach` says), then removes the character before the caret and moves
// left. Lines are never joined.
void DeleteBeforeCursor(TextLines& text, BackspaceReach reach);
// Insert: overwrite on (only before a line's end) or off.
void ToggleOverwrite(TextLines& text);

// The keys above by their key texts (console/backend.h): Up, Down, Home,
// End, Left, Right, Delete, Insert and Backspace. Returns false, changing
// nothing, for any other key.
bool ApplyEditingKey(TextLines& text, std::string_view key, BackspaceReach reach);

// A key that is a character to type: one character of any script and any
// byte count (a letter with its marks, a combining mark alone), not a
// control code.
bool IsTypedCharacter(std::string_view key);

// What an editor decides about the caret's line before a character is
// typed into it. Every limit counts columns.
struct TypingLimits {
  int width = 60;        // W: a line wider than this must be cut by the editor
  bool bounded = false;  // the line cannot pass words on: a character is refused
                         // when the line would take more than W - 1 columns
                         // (its blank included)
  bool warns = false;    // the line warns once an insert makes it wider than W - 10
};

// What typing one character did.
struct Typed {
  bool refused = false;      // not entered: the bounded line is full
  bool nearly_full = false;  // entered into a line that warns, now past W - 10
  bool too_long = false;     // entered, and the caret's line is now wider than W
  bool no_letter = false;    // a combining mark with no character before it: not entered
  // The bells both editors sound: three for a refused character, two for a
  // nearly full line, one for a mark that has no letter to go on.
  int Beeps() const { return refused ? 3 : nearly_full ? 2 : no_letter ? 1 : 0; }
};

// Types the character `ch` (its UTF-8 text, as a key delivers it) at the
// caret. A combining mark alone goes onto the character before the caret
// in either mode, composed with it (NFC) where Unicode has the composed
// letter, else kept after it in the same character; the caret stays after
// it. Otherwise: at a line's end overwrite is switched off first.
// Overwrite replaces the character and moves on; reaching the line's end
// it goes to the start of the next line, or on the last line switches
// overwrite off and lengthens the line by one blank. A wider character
// overwriting a narrower one is refused where an insert would be (a
// bounded line past W - 1 columns); where it makes the line wider than W,
// the caret stays after it on its line for the editor to cut. Insert puts
// the character in front of the caret and moves on, unless `limits` refuse
// it. A line that grows too wide is left to the editor to cut.
Typed TypeAtCaret(TextLines& text, std::string_view ch, const TypingLimits& limits);

// Where a line wider than `width` columns is cut: after the last blank
// that ends at or before column `width`, looking no further left than
// character `first`. With `wide_breaks`, also before or after a wide
// character (East Asian text breaks between any two of its characters),
// whichever comes last. Returns the number of characters kept (the blank
// stays with them), or 0 when there is no such place.
int CutPoint(std::string_view line, int width, int first = 1, bool wide_breaks = false);

// After the characters of line k from character `kept` + 1 on have been
// moved to the front of line k + 1, the caret follows its character there;
// a caret left of the cut stays.
void CaretFollowsCut(TextLines& text, int k, int kept);

// Puts a new line after line k; a caret below it moves down with its line.
void InsertLineAfter(TextLines& text, int k, std::string line);

}  // namespace kv
