// The console operations both programs call: screen, keyboard, bell and
// pauses, over the in-memory Screen and a Backend.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/backend.h"
#include "console/screen.h"
#include "basics/using_template.h"

namespace kv {

enum class CursorMode { Block, Underline, Hidden };

// How ReadLine asks: `ItemWithQuestion` writes "? " after the prompt,
// `Item` writes nothing after it, `Verbatim` takes the whole typed line for
// free texts. The reply is returned exactly as typed in every form.
enum class ReadForm { ItemWithQuestion, Item, Verbatim };

inline constexpr int kMaxReplyLength = 255;

class Console {
 public:
  explicit Console(Backend& backend) : backend_(backend) {}

  Screen& GetScreen() { return screen_; }
  const Screen& GetScreen() const { return screen_; }

  void SetView(int top, int bottom) { screen_.SetView(top, bottom); }
  void ClearView() { screen_.ClearView(); }
  // Clears rows top..bottom and keeps the view the caller had; the cursor
  // goes to column 1 of `top`.
  void ClearRows(int top, int bottom) {
    const int view_top = screen_.ViewTop();
    const int view_bottom = screen_.ViewBottom();
    screen_.SetView(top, bottom);
    screen_.ClearView();
    screen_.SetView(view_top, view_bottom);
  }
  void MoveCursor(int row, int column) { screen_.MoveCursor(row, column); }
  void MoveCursorRow(int row) { screen_.MoveCursor(row, screen_.CursorColumn()); }
  void MoveCursorColumn(int column) { screen_.MoveCursor(screen_.CursorRow(), column); }
  // Shows the cursor with a shape, or hides it; showing it again after
  // hiding with the shape it had keeps that shape.
  void SetCursorVisible(CursorMode mode);
  // Foreground 0..15 (16 added for blinking), background 0..7.
  void SetColors(int foreground, int background);
  int CursorRow() const { return screen_.CursorRow(); }
  int CursorColumn() const { return screen_.CursorColumn(); }

  // Writes text at the cursor; code 7 sounds the bell, 28 to 31 move the
  // cursor right, left, up and down.
  void PutText(std::string_view text);
  // PutText, then a line end.
  void PutLine(std::string_view text = {});
  // Writes every byte as its code page 437 glyph, control codes included:
  // for text from a file, which must never move the cursor or ring.
  void PutGlyphs(std::string_view text);
  // Writes blanks up to `column` of the current row; when the cursor is
  // already right of it, goes to that column of the next row.
  void TabTo(int column);
  // Writes values through a template at the cursor.
  void PutUsing(std::string_view pattern, std::span<const TemplateValue> values);
  // A rule of `length` characters of code 196 at the cursor (no line end).
  void PutRule(int length = 79);

  void Beep();
  // Shows the screen on the terminal now (otherwise it is shown at the
  // next wait for a key or a pause).
  void Flush() { backend_.Present(screen_); }
  // Waits whole seconds; keys typed meanwhile wait for the next read.
  void Pause(double seconds);
  // Lends the terminal to a program run in the foreground (normal modes,
  // the terminal's own screen) and takes it back; the whole screen is
  // then shown again.
  void SuspendTerminal() { backend_.Suspend(); }
  void ResumeTerminal() { backend_.Resume(screen_); }

  // Writes the prompt (with "? " for ItemWithQuestion) and reads a reply,
  // echoing and editing it on the screen: Backspace, Left, Right, Home,
  // End, Delete; control characters are never inserted; at most 255
  // characters. Typed characters are taken as PollKey takes them, and an
  // accent typed after its letter is put onto it (the composed letter, as
  // NFC has it). A default is written where typing starts and the cursor is
  // an underline while it shows; an empty reply still returns "" (the
  // caller gives it the default's meaning, and can tell it apart). Enter
  // ends the reply and the cursor goes to column 1 of the next row.
  std::string ReadLine(std::string_view prompt, ReadForm form,
                       std::optional<std::string_view> default_reply = std::nullopt);
  // The same with a whole-number target: the reply's leading decimal
  // number ("" and a reply without digits give 0; "12x" gives 12); an
  // empty reply gives the default when there is one.
  long ReadWholeNumber(std::string_view prompt, ReadForm form,
                       std::optional<long> default_reply = std::nullopt);

  // A waiting key, or "" when none waits (see backend.h for key texts). A
  // typed character comes in the programs' code page 437: its byte or the
  // nearest letter there; one beyond the table is refused with the bell.
  std::string PollKey();
  // Waits for the next key without spinning (typed characters as PollKey).
  std::string WaitKey();

  // The text page image is kept in memory (one per running program).
  void SaveScreen();
  // Clears the view, puts the saved image back on the whole screen and
  // forgets it. Does nothing when no image is saved.
  void RestoreScreen();
  // Forgets a saved image without restoring it.
  void DiscardSavedScreen() { saved_.reset(); }
  bool HasSavedScreen() const { return saved_.has_value(); }

 private:
  // A key from the back end as PollKey gives it; nullopt (after the bell)
  // for a refused character, "" for one that is no key.
  std::optional<std::string> TakeTyped(std::string key);

  Backend& backend_;
  Screen screen_;
  std::optional<PageImage> saved_;
};

}  // namespace kv
