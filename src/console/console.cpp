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
// wrapping after column 80 like any writing and scrolling the view when the
// reply grows past its bottom row (the typing start moves up with it).
class ReplyField {
 public:
  explicit ReplyField(Screen& screen)
      : screen_(screen),
        start_row_(std::clamp(screen.CursorRow(), screen.ViewTop(), screen.ViewBottom())),
        start_column_(screen.CursorColumn()) {}

  // Shows `text` from the typing start, blanks the cells a longer text
  // shown before held, and puts the cursor before character `position`.
  void Show(std::string_view text, std::size_t position) {
    int far_row = RowOf(position);
    if (!text.empty()) far_row = std::max(far_row, RowOf(text.size() - 1));
    while (far_row > screen_.ViewBottom()) {
      screen_.ScrollUp();
      --start_row_;
      --far_row;
    }
    const std::uint8_t attr = screen_.Attribute();
    const std::size_t cells = std::max(text.size(), shown_);
    for (std::size_t i = 0; i < cells; ++i) {
      const int row = RowOf(i);
      if (row < screen_.ViewTop() || row > screen_.ViewBottom()) continue;
      const auto ch = i < text.size() ? static_cast<std::uint8_t>(text[i]) : std::uint8_t{' '};
      screen_.Put(row, ColumnOf(i), Cp437Cell(ch, attr));
    }
    shown_ = text.size();
    PlaceCursor(position);
  }

  // Column 1 of the row after the end of the text shown last.
  void Finish() {
    PlaceCursor(shown_ == 0 ? 0 : shown_ - 1);
    screen_.LineEnd();
  }

 private:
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
};

enum class EditKey { None, Character, Backspace, Delete, Left, Right, Home, End, Escape };

EditKey Classify(const std::string& key) {
  if (key.size() == 1) {
    const auto ch = static_cast<std::uint8_t>(key[0]);
    if (ch == kBackspaceCode) return EditKey::Backspace;
    if (ch == kEscapeCode) return EditKey::Escape;
    return ch < kFirstPrintable ? EditKey::None : EditKey::Character;
  }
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
    if (negative) {
      value = value < (LONG_MIN + digit) / 10 ? LONG_MIN : value * 10 - digit;
    } else {
      value = value > (LONG_MAX - digit) / 10 ? LONG_MAX : value * 10 + digit;
    }
  }
  return value;
}

// A typed character as the back end gives it (UTF-8) in the programs' code
// page 437 text: its byte, else the nearest letter the table has ("Á" is
// "á"). nullopt for a character beyond the table; "" for one whose glyph
// is a control code's, which would act as that key. Keys of one byte and
// the keys without a character pass as they are.
std::optional<std::string> TypedInCp437(std::string key) {
  if (key.size() < 2 || key[0] == '\0') return key;
  const Utf8Char ch = DecodeUtf8At(key, 0);
  if (IsStrayByte(ch.code_point)) return key;
  const auto byte = ch.length == key.size() ? NearestCp437(ch.code_point) : std::nullopt;
  if (!byte) return std::nullopt;
  if (*byte < kFirstPrintable || *byte == 0x7F) return std::string();
  return std::string(1, static_cast<char>(*byte));
}

// A combining mark typed alone: an accent typed after its letter.
bool IsTypedMark(const std::string& key) {
  if (key.size() < 2 || key[0] == '\0') return false;
  const Utf8Char ch = DecodeUtf8At(key, 0);
  return ch.length == key.size() && IsCombiningMark(ch.code_point);
}

// The code page 437 byte of a letter and the accent typed after it, when
// the composed character (NFC) has one there.
std::optional<char> ComposedCp437(char letter, std::string_view mark) {
  const std::string nfc = NormalizeNfc(std::string(Cp437ToUtf8(static_cast<std::uint8_t>(letter))) + std::string(mark));
  const Utf8Char ch = DecodeUtf8At(nfc, 0);
  if (ch.length != nfc.size()) return std::nullopt;
  const auto byte = UnicodeToCp437(ch.code_point);
  if (!byte || *byte < kFirstPrintable || Cp437GlyphCodePoint(*byte) != ch.code_point) return std::nullopt;
  return static_cast<char>(*byte);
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
  const int bells = screen_.Write(text);
  for (int i = 0; i < bells; ++i) Beep();
}

void Console::PutLine(std::string_view text) {
  PutText(text);
  screen_.LineEnd();
}

void Console::PutGlyphs(std::string_view text) {
  for (char ch : text) screen_.PutCp437(static_cast<std::uint8_t>(ch));
}

void Console::TabTo(int column) {
  column = std::clamp(column, 1, kScreenColumns);
  if (screen_.CursorColumn() == column) return;
  if (screen_.CursorColumn() > column) screen_.LineEnd();
  while (screen_.CursorColumn() < column) screen_.PutCodePoint(U' ');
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
      // The accent goes onto the letter before the cursor, where the
      // composed letter has a form; else it is refused.
      const auto composed =
          !showing_default && position > 0 ? ComposedCp437(reply[position - 1], key) : std::nullopt;
      if (composed) {
        reply[position - 1] = *composed;
        field.Show(reply, position);
      } else {
        Beep();
      }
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
        if (reply.size() >= static_cast<std::size_t>(kMaxReplyLength)) {
          Beep();
          continue;
        }
        reply.insert(position, 1, key[0]);
        ++position;
        break;
      case EditKey::Backspace:
        if (position > 0) reply.erase(--position, 1);
        break;
      case EditKey::Delete:
        if (position < reply.size()) reply.erase(position, 1);
        break;
      case EditKey::Left:
        if (position > 0) --position;
        break;
      case EditKey::Right:
        if (position < reply.size()) ++position;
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
  std::optional<std::string> default_text;
  if (default_reply) default_text = std::to_string(*default_reply);
  const std::string reply =
      ReadLine(prompt, form,
               default_text ? std::optional<std::string_view>(*default_text) : std::nullopt);
  if (reply.empty() && default_reply) return *default_reply;
  return LeadingWholeNumber(reply);
}

std::optional<std::string> Console::TakeTyped(std::string key) {
  std::optional<std::string> taken = TypedInCp437(std::move(key));
  if (!taken) Beep();
  return taken;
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

void Console::SaveScreen() { saved_ = screen_.SavePage(); }

void Console::RestoreScreen() {
  if (!saved_) return;
  const int row = screen_.CursorRow();
  const int column = screen_.CursorColumn();
  screen_.ClearView();
  screen_.RestorePage(*saved_);
  screen_.MoveCursor(row, column);
  saved_.reset();
}

}  // namespace kv
