// The lines and the caret of a small full-screen text editor, with the key
// rules every such editor of the system shares: the caret keys, Delete,
// Backspace, the Insert toggle, typing in insert or overwrite mode, and
// where an overlong line is cut. Nothing here sees a screen. An editor adds
// its own policies over it: its width, which lines may not grow, what
// becomes of a line that grows past the width, what Enter and Escape do,
// and how the lines are shown.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// Every line normally ends with one blank, which counts in its length; the
// caret's position runs from 1 to the line's length, so "at the line's end"
// is on that final blank.
struct TextLines {
  std::vector<std::string> lines;  // at least one
  int line = 1;                    // the caret's line, from 1
  int position = 1;                // the caret's character in it, from 1
  bool overwrite = false;          // typed characters replace instead of insert

  int LineCount() const { return static_cast<int>(lines.size()); }
  std::string& Line(int k) { return lines[static_cast<std::size_t>(k - 1)]; }
  const std::string& Line(int k) const { return lines[static_cast<std::size_t>(k - 1)]; }
  int LengthOf(int k) const { return static_cast<int>(Line(k).size()); }
  std::string& Current() { return Line(line); }
  const std::string& Current() const { return Line(line); }
  int CurrentLength() const { return LengthOf(line); }
  bool AtLineEnd() const { return position >= CurrentLength(); }
};

// Texts as an editor holds them: each with one trailing blank; no texts at
// all give one line holding a single blank.
std::vector<std::string> HeldLines(const std::vector<std::string>& texts);

// Cursor keys.
// Up and Down keep the position unless the line reached is shorter (then
// its end); on the first or last line they do nothing.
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

// A key that is a character to type: one character, not a control code.
bool IsTypedCharacter(std::string_view key);

// What an editor decides about the caret's line before a character is
// typed into it.
struct TypingLimits {
  int width = 60;        // W: a line longer than this must be cut by the editor
  bool bounded = false;  // the line cannot pass words on: an insert is refused
                         // once it holds W - 1 characters (its blank included)
  bool warns = false;    // the line warns once an insert makes it longer than W - 10
};

// What typing one character did.
struct Typed {
  bool refused = false;      // not entered: the bounded line is full
  bool nearly_full = false;  // entered into a line that warns, now past W - 10
  bool too_long = false;     // entered, and the caret's line is now longer than W
  // The bells both editors sound: three for a refused character, two for a
  // nearly full line.
  int Beeps() const { return refused ? 3 : nearly_full ? 2 : 0; }
};

// Types `ch` at the caret. At a line's end overwrite is switched off
// first. Overwrite replaces the character and moves on; reaching the line's
// end it goes to the start of the next line, or on the last line switches
// overwrite off and lengthens the line by one blank. Insert puts the
// character in front of the caret and moves on, unless `limits` refuse it.
// A line that grows too long is left to the editor to cut.
Typed TypeAtCaret(TextLines& text, char ch, const TypingLimits& limits);

// Where a line longer than `width` is cut: after the last blank at or
// before position `width`, looking no further left than position `first`.
// Returns the number of characters kept (the blank stays with them), or 0
// when there is no such blank.
int CutPoint(std::string_view line, int width, int first = 1);

// After the characters of line k from position `kept` + 1 on have been
// moved to the front of line k + 1, the caret follows its character there;
// a caret left of the cut stays.
void CaretFollowsCut(TextLines& text, int k, int kept);

// Puts a new line after line k; a caret below it moves down with its line.
void InsertLineAfter(TextLines& text, int k, std::string line);

}  // namespace kv
