// The console operations: writing, tabs, templates, the bell, pauses,
// keyboard reads with line editing, and the saved screen image.
#include "console/console.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "basics/cp437.h"
#include "basics/unicode_text.h"

namespace kv {

namespace {

constexpr std::uint8_t kRuleCharacter = 196;
constexpr std::uint8_t kBackspaceCode = 8;
constexpr std::uint8_t kEscapeCode = 27;
constexpr std::uint8_t kFirstPrintable = 32;

// The cells a reply occupies on the screen, from the typing start onwards,
// wrapping after column 80 like any writing (a wide character that would
// straddle column 80 starts the next row) and scrolling the view when the
// reply grows past its bottom row (the typing start moves up with it).
// Positions in the reply are byte offsets at the start of a character.
class ReplyField {
 public:
  // The cursor may stand outside the view; the typing start is brought to its nearest row, keeping
  // the column.
  explicit ReplyField(Screen& screen)
      : screen_(screen),
        start_row_(std::clamp(screen.CursorRow(), screen.ViewTop(), screen.ViewBottom())),
        start_column_(screen.CursorColumn()) {}

  // Shows `text` from the typing start, blanks the cells a longer text
  // shown before held, and puts the cursor before the character at byte
  // `position`.
  void Show(std::string_view text, std::size_t position) {
    LayOut(text, position);
    const Layout& layout = layout_;
    int far_row = RowOf(layout.cursor);
    if (layout.end > 0) far_row = std::max(far_row, RowOf(layout.end - 1));
    while (far_row > screen_.ViewBottom()) {
      screen_.ScrollUp();
      --start_row_;
      --far_row;
    }
    const std::uint8_t attr = screen_.Attribute();
    const std::size_t cells = std::max(layout.end, shown_);
    for (std::size_t i = 0; i < cells; ++i) PutCell(i, Cell{U' ', attr, 1});
    for (const Placed& placed : layout.characters) {
      PutCell(placed.offset, Cell{placed.ch, attr, static_cast<std::uint8_t>(placed.width)});
    }
    shown_ = layout.end;
    PlaceCursor(layout.cursor);
  }

  // Column 1 of the row after the end of the text shown last.
  void Finish() {
    // Starts from the last character, not from the place after it: when the text ends in column
    // 80, that place is already on the next row and the line end would leave an empty row.
    PlaceCursor(shown_ == 0 ? 0 : shown_ - 1);
    screen_.LineEnd();
  }

 private:
  struct Placed {
    std::size_t offset;  // cells from the typing start
    char32_t ch;
    int width;
  };
  struct Layout {
    std::vector<Placed> characters;
    std::size_t end = 0;     // the cell after the last character
    std::size_t cursor = 0;  // the cell of the character at `position`
  };

  // Lays out `text` into layout_, whose room is kept from one key to the
  // next.
  void LayOut(std::string_view text, std::size_t position) {
    Layout& layout = layout_;
    layout.characters.clear();
    layout.cursor = 0;
    std::size_t offset = 0;
    for (std::size_t at = 0; at < text.size();) {
      const auto byte = static_cast<unsigned char>(text[at]);
      if (byte >= kFirstPrintable && byte < 0x7F) {
        // Printable ASCII: one column, nothing to decode.
        if (at <= position) layout.cursor = offset;
        layout.characters.push_back(Placed{offset, byte, 1});
        ++offset;
        ++at;
        continue;
      }
      const Utf8Char ch = DecodeUtf8At(text, at);
      const char32_t shown =
          IsStrayByte(ch.code_point) ? Cp437GlyphCodePoint(static_cast<std::uint8_t>(text[at])) : ch.code_point;
      const int width = CharWidth(shown);
      if (width == 2 && (Offset(offset) + 1) % kScreenColumns == 0) ++offset;
      if (at <= position) layout.cursor = offset;
      if (width > 0) {
        layout.characters.push_back(Placed{offset, shown, width});
        offset += static_cast<std::size_t>(width);
      }
      at += ch.length;
    }
    if (position >= text.size()) layout.cursor = offset;
    layout.end = offset;
  }

  void PutCell(std::size_t i, Cell cell) {
    const int row = RowOf(i);
    if (row < screen_.ViewTop() || row > screen_.ViewBottom()) return;
    screen_.Put(row, ColumnOf(i), cell);
  }

  // Cells counted from column 1 of the starting row. With typing from column 75, character 5 has
  // offset 79 and lands in column 80; character 6 has offset 80 and lands in column 1 of the row
  // below.
  std::size_t Offset(std::size_t i) const { return static_cast<std::size_t>(start_column_ - 1) + i; }
  int RowOf(std::size_t i) const {
    return start_row_ + static_cast<int>(Offset(i) / kScreenColumns);
  }
  int ColumnOf(std::size_t i) const { return static_cast<int>(Offset(i) % kScreenColumns) + 1; }

  void PlaceCursor(std::size_t i) {
    screen_.MoveCursor(std::clamp(RowOf(i), screen_.ViewTop(), screen_.ViewBottom()), ColumnOf(i));
  }

  Screen& screen_;
  int start_row_;
  int start_column_;
  std::size_t shown_ = 0;
  Layout layout_;
};

enum class EditKey { None, Character, Backspace, Delete, Left, Right, Home, End, Escape };

EditKey Classify(const std::string& key) {
  if (key.size() == 1) {
    const auto ch = static_cast<std::uint8_t>(key[0]);
    if (ch == kBackspaceCode) return EditKey::Backspace;
    if (ch == kEscapeCode) return EditKey::Escape;
    return ch < kFirstPrintable ? EditKey::None : EditKey::Character;
  }
  if (key.size() >= 2 && key[0] != '\0') return EditKey::Character;  // one UTF-8 character
  if (key.size() == 2 && key[0] == '\0') {
    switch (key[1]) {
      case 'K': return EditKey::Left;
      case 'M': return EditKey::Right;
      case 'G': return EditKey::Home;
      case 'O': return EditKey::End;
      case 'S': return EditKey::Delete;
      default: return EditKey::None;
    }
  }
  return EditKey::None;
}

// The keys that replace a default on show. Cursor keys and Escape are not among them, so they
// leave it standing.
bool EditsLine(EditKey key) {
  return key == EditKey::Character || key == EditKey::Backspace || key == EditKey::Delete;
}

// The leading decimal number of a text: blanks, an optional sign, digits.
// No digits gives 0; a number beyond the range of long is held at its end.
long LeadingWholeNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    // A negative number is built downwards from 0 ("-12" goes -1, -12), so the lowest long is
    // reached without negating a value that has no positive counterpart. The limit is tested
    // before multiplying, since signed overflow is undefined; once held at an end, further digits
    // leave it there.
    if (negative) {
      value = value < (LONG_MIN + digit) / 10 ? LONG_MIN : value * 10 - digit;
    } else {
      value = value > (LONG_MAX - digit) / 10 ? LONG_MAX : value * 10 + digit;
    }
  }
  return value;
}

// A combining mark typed alone: an accent typed after its letter.
bool IsTypedMark(const std::string& key) {
  if (key.size() < 2 || key[0] == '\0') return false;
  const Utf8Char ch = DecodeUtf8At(key, 0);
  return ch.length == key.size() && IsCombiningMark(ch.code_point);
}

}  // namespace

void Console::SetCursorVisible(CursorMode mode) {
  switch (mode) {
    case CursorMode::Block:
      screen_.SetCursorShape(CursorShape::Block);
      screen_.SetCursorVisible(true);
      break;
    case CursorMode::Underline:
      screen_.SetCursorShape(CursorShape::Underline);
      screen_.SetCursorVisible(true);
      break;
    case CursorMode::Hidden:
      screen_.SetCursorVisible(false);
      break;
  }
}

void Console::SetColors(int foreground, int background) {
  screen_.SetAttribute(MakeAttribute(foreground, background));
}

void Console::PutText(std::string_view text) {
  const int bells = screen_.WriteUtf8(text);
  for (int i = 0; i < bells; ++i) Beep();
}

void Console::PutLine(std::string_view text) {
  PutText(text);
  screen_.LineEnd();
}

void Console::PutGlyphs(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char ch = DecodeUtf8At(text, at);
    if (IsStrayByte(ch.code_point) || ch.code_point < kFirstPrintable || ch.code_point == 0x7F) {
      screen_.PutCp437(static_cast<std::uint8_t>(text[at]));
    } else {
      screen_.PutCodePoint(ch.code_point);
    }
    at += ch.length;
  }
}

void Console::TabTo(int column) {
  column = std::clamp(column, 1, kScreenColumns);
  if (screen_.CursorColumn() == column) return;
  if (screen_.CursorColumn() > column) screen_.LineEnd();
  // Blanks up to the column, written as one run.
  static constexpr std::string_view kBlanks =
      "                                                                                ";
  static_assert(kBlanks.size() == kScreenColumns);
  const int blanks = column - screen_.CursorColumn();
  if (blanks > 0) screen_.WriteUtf8(kBlanks.substr(0, static_cast<std::size_t>(blanks)));
}

void Console::PutUsing(std::string_view pattern, std::span<const TemplateValue> values) {
  PutText(UsingTemplate(pattern, values));
}

void Console::PutRule(int length) {
  for (int i = 0; i < length; ++i) screen_.PutCp437(kRuleCharacter);
}

void Console::Beep() { backend_.Beep(); }

void Console::Pause(double seconds) { backend_.Pause(screen_, seconds); }

std::string Console::ReadLine(std::string_view prompt, ReadForm form,
                              std::optional<std::string_view> default_reply) {
  PutText(prompt);
  if (form == ReadForm::ItemWithQuestion) PutText("? ");
  SetCursorVisible(default_reply ? CursorMode::Underline : CursorMode::Block);

  ReplyField field(screen_);
  bool showing_default = default_reply.has_value();
  field.Show(showing_default ? *default_reply : std::string_view{}, 0);

  std::string reply;
  std::size_t position = 0;
  for (std::string key = backend_.WaitKey(screen_); key != keys::kEnter; key = backend_.WaitKey(screen_)) {
    if (IsTypedMark(key)) {
      // The accent goes onto the letter before the cursor: the reply holds
      // the composed letter (NFC) where there is one.
      if (showing_default || position == 0) {
        Beep();
        continue;
      }
      const std::size_t letter = PreviousCharStart(reply, position);
      const std::string composed = NormalizeNfc(reply.substr(letter, position - letter) + key);
      reply.replace(letter, position - letter, composed);
      position = letter + composed.size();
      field.Show(reply, position);
      continue;
    }
    std::optional<std::string> typed = TakeTyped(std::move(key));
    if (!typed || typed->empty()) continue;
    key = std::move(*typed);
    const EditKey edit = Classify(key);
    if (edit == EditKey::None) continue;
    if (showing_default) {
      // The default stays until the first key that changes the line.
      if (!EditsLine(edit)) continue;
      showing_default = false;
    }
    switch (edit) {
      case EditKey::Character:
        if (CountCharacters(reply) >= static_cast<std::size_t>(kMaxReplyLength)) {
          Beep();
          continue;
        }
        reply.insert(position, key);
        position += key.size();
        break;
      case EditKey::Backspace:
        if (position > 0) {
          const std::size_t before = PreviousCharStart(reply, position);
          reply.erase(before, position - before);
          position = before;
        }
        break;
      case EditKey::Delete:
        if (position < reply.size()) reply.erase(position, NextCharStart(reply, position) - position);
        break;
      case EditKey::Left:
        if (position > 0) position = PreviousCharStart(reply, position);
        break;
      case EditKey::Right:
        if (position < reply.size()) position = NextCharStart(reply, position);
        break;
      case EditKey::Home:
        position = 0;
        break;
      case EditKey::End:
        position = reply.size();
        break;
      case EditKey::Escape:
        reply.clear();
        position = 0;
        break;
      case EditKey::None:
        break;
    }
    field.Show(reply, position);
  }

  field.Finish();
  // An empty reply stays empty: the caller gives it the default's meaning.
  return reply;
}

long Console::ReadWholeNumber(std::string_view prompt, ReadForm form,
                              std::optional<long> default_reply) {
  // Holds the digits for the whole call, as ReadLine receives only a view of them.
  std::optional<std::string> default_text;
  if (default_reply) default_text = std::to_string(*default_reply);
  const std::string reply =
      ReadLine(prompt, form,
               default_text ? std::optional<std::string_view>(*default_text) : std::nullopt);
  // Only a truly empty reply takes the default: with a default of 5, Enter alone gives 5, but a
  // blank or "abc" gives 0.
  if (reply.empty() && default_reply) return *default_reply;
  return LeadingWholeNumber(reply);
}

std::optional<std::string> Console::TakeTyped(std::string key) {
  // A typed character arrives as UTF-8 and is taken as it is: any
  // character can be typed.
  return key;
}

std::string Console::PollKey() {
  // A refused character counts as no key waiting.
  std::optional<std::string> key = TakeTyped(backend_.PollKey(screen_));
  return key ? std::move(*key) : std::string();
}

std::string Console::WaitKey() {
  for (;;) {
    std::optional<std::string> key = TakeTyped(backend_.WaitKey(screen_));
    if (key && !key->empty()) return std::move(*key);
  }
}

// Saving again replaces the image kept before.
void Console::SaveScreen() { saved_ = screen_.SavePage(); }

void Console::RestoreScreen() {
  if (!saved_) return;
  // Read before the view is cleared and set again last, so the caller's cursor stays where it was
  // and does not return to its place at the time of saving.
  const int row = screen_.CursorRow();
  const int column = screen_.CursorColumn();
  screen_.ClearView();
  screen_.RestorePage(*saved_);
  screen_.MoveCursor(row, column);
  saved_.reset();
}

}  // namespace kv
