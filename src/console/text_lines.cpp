#include "console/text_lines.h"

#include <algorithm>
#include <utility>

#include "console/backend.h"
#include "basics/text_trim.h"
#include "basics/unicode_text.h"

namespace kv {

namespace {

constexpr char32_t kFirstPrintable = 32;
constexpr char32_t kDeleteCode = 0x7F;
constexpr char32_t kFirstC1Control = 0x80;
constexpr char32_t kLastC1Control = 0x9F;
constexpr int kNearlyFullMargin = 10;

// The columns of one character on the screen: a control code is shown as
// its glyph, one column.
int CharColumns(char32_t code_point) {
  if (code_point < kFirstPrintable || code_point == kDeleteCode) return 1;
  return CharWidth(code_point);
}

// The byte offset of the character after the one at byte `at`: the
// zero-width marks after a letter go with it; a control code, shown as its
// glyph, is a character of its own.
std::size_t NextCharacter(std::string_view line, std::size_t at) {
  if (at >= line.size()) return line.size();
  at += DecodeUtf8At(line, at).length;
  while (at < line.size()) {
    const Utf8Char ch = DecodeUtf8At(line, at);
    if (CharColumns(ch.code_point) != 0) break;
    at += ch.length;
  }
  return at;
}

// The caret's byte offset into its line (the caret stands on the first
// character even of an empty line).
std::size_t CaretIndex(const TextLines& text) { return ByteOfPosition(text.Current(), text.position); }

// The bytes of the character starting at byte `at`, its marks included.
std::size_t CharBytes(std::string_view line, std::size_t at) { return NextCharacter(line, at) - at; }

// A combining mark alone: it goes onto the character before it.
bool IsLoneMark(std::string_view ch) {
  if (ch.empty()) return false;
  const Utf8Char first = DecodeUtf8At(ch, 0);
  return first.length == ch.size() && IsCombiningMark(first.code_point);
}

// The mark composed onto the character before the caret.
Typed PutMarkOnLetter(TextLines& text, std::string_view mark) {
  Typed typed;
  if (text.position <= 1) {
    typed.no_letter = true;
    return typed;
  }
  std::string& line = text.Current();
  const std::size_t at = ByteOfPosition(line, text.position - 1);
  const std::size_t length = CharBytes(line, at);
  line.replace(at, length, NormalizeNfc(line.substr(at, length) + std::string(mark)));
  return typed;
}

void ToEndOfLineAbove(TextLines& text) {
  --text.line;
  text.position = std::max(text.CurrentLength(), 1);
}

}  // namespace

int CharacterCount(std::string_view line) {
  int count = 0;
  for (std::size_t at = 0; at < line.size(); at = NextCharacter(line, at)) ++count;
  return count;
}

std::size_t ByteOfPosition(std::string_view line, int position) {
  std::size_t at = 0;
  for (int k = 1; k < position && at < line.size(); ++k) at = NextCharacter(line, at);
  return at;
}

std::size_t FitLineColumns(std::string_view text, int columns) {
  int width = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t next = NextCharacter(text, at);
    width += LineColumns(text.substr(at, next - at));
    if (width > columns) break;
    at = next;
  }
  return at;
}

int LineColumns(std::string_view text) { return GlyphTextWidth(text); }

int TextLines::CaretColumn() const {
  const std::string& text = Current();
  return 1 + LineColumns(std::string_view(text).substr(0, ByteOfPosition(text, position)));
}

std::vector<std::string> HeldLines(const std::vector<std::string>& texts) {
  std::vector<std::string> held;
  held.reserve(texts.size());
  for (const std::string& t : texts) held.push_back(WithOneTrailingBlank(t));
  if (held.empty()) held.emplace_back(" ");
  return held;
}

namespace {

// The caret onto line k at the column it stood at: on the character that
// takes that column, or the line's end when the line is shorter.
void ToLineAtColumn(TextLines& text, int k) {
  const int column = text.CaretColumn();
  text.line = k;
  const std::string& line = text.Current();
  int position = 1;
  int start = 1;  // the column of character `position`
  for (std::size_t at = 0; at < line.size(); ++position) {
    const std::size_t next = NextCharacter(line, at);
    start += LineColumns(std::string_view(line).substr(at, next - at));
    if (start > column) break;
    at = next;
  }
  text.position = std::clamp(position, 1, std::max(text.CurrentLength(), 1));
}

}  // namespace

void MoveUp(TextLines& text) {
  if (text.line > 1) ToLineAtColumn(text, text.line - 1);
}

void MoveDown(TextLines& text) {
  if (text.line < text.LineCount()) ToLineAtColumn(text, text.line + 1);
}

void MoveHome(TextLines& text) { text.position = 1; }

void MoveEnd(TextLines& text) { text.position = std::max(text.CurrentLength(), 1); }

void MoveLeft(TextLines& text) {
  if (text.position > 1) {
    --text.position;
  } else if (text.line > 1) {
    ToEndOfLineAbove(text);
  }
}

void MoveRight(TextLines& text) {
  if (text.position < text.CurrentLength()) {
    ++text.position;
  } else if (text.line < text.LineCount()) {
    ++text.line;
    text.position = 1;
  }
}

void DeleteAtCursor(TextLines& text) {
  while (text.AtLineEnd() && text.line < text.LineCount()) {
    ++text.line;
    text.position = 1;
  }
  if (!text.AtLineEnd()) {
    const std::size_t at = CaretIndex(text);
    text.Current().erase(at, CharBytes(text.Current(), at));
  }
}

void DeleteBeforeCursor(TextLines& text, BackspaceReach reach) {
  if (text.position <= 1 && text.line > 1) {
    ToEndOfLineAbove(text);
    while (reach == BackspaceReach::PastBlankLines && text.position <= 1 && text.line > 1) {
      ToEndOfLineAbove(text);
    }
  }
  if (text.position > 1) {
    std::string& line = text.Current();
    const std::size_t at = ByteOfPosition(line, text.position - 1);
    line.erase(at, CharBytes(line, at));
    --text.position;
  }
}

void ToggleOverwrite(TextLines& text) {
  if (text.overwrite) {
    text.overwrite = false;
  } else if (!text.AtLineEnd()) {
    text.overwrite = true;
  }
}

bool ApplyEditingKey(TextLines& text, std::string_view key, BackspaceReach reach) {
  if (key == keys::kUp) {
    MoveUp(text);
  } else if (key == keys::kDown) {
    MoveDown(text);
  } else if (key == keys::kHome) {
    MoveHome(text);
  } else if (key == keys::kEnd) {
    MoveEnd(text);
  } else if (key == keys::kLeft) {
    MoveLeft(text);
  } else if (key == keys::kRight) {
    MoveRight(text);
  } else if (key == keys::kDelete) {
    DeleteAtCursor(text);
  } else if (key == keys::kInsert) {
    ToggleOverwrite(text);
  } else if (key == keys::kBackspace) {
    DeleteBeforeCursor(text, reach);
  } else {
    return false;
  }
  return true;
}

bool IsTypedCharacter(std::string_view key) {
  if (key.empty() || NextCharacter(key, 0) != key.size()) return false;
  const char32_t code = DecodeUtf8At(key, 0).code_point;
  // Delete and the C1 control codes are controls too; a byte that is not
  // UTF-8 (a code page 437 letter) is typed.
  const bool c1_control = code >= kFirstC1Control && code <= kLastC1Control;
  return code >= kFirstPrintable && code != kDeleteCode && !c1_control;
}

Typed TypeAtCaret(TextLines& text, std::string_view ch, const TypingLimits& limits) {
  if (IsLoneMark(ch)) return PutMarkOnLetter(text, ch);
  if (text.AtLineEnd()) {
    text.position = std::max(text.CurrentLength(), 1);
    text.overwrite = false;
  }

  Typed typed;
  const int columns = LineColumns(ch);
  if (text.overwrite) {
    std::string& line = text.Current();
    const std::size_t at = CaretIndex(text);
    const std::size_t replaced = CharBytes(line, at);
    const int replaced_columns = LineColumns(std::string_view(line).substr(at, replaced));
    const int width = text.WidthOf(text.line) - replaced_columns + columns;
    const bool wider = columns > replaced_columns;
    if (wider && limits.bounded && width > limits.width - 1) {
      typed.refused = true;
      return typed;
    }
    line.replace(at, replaced, ch);
    ++text.position;
    if (wider && width > limits.width) {
      typed.too_long = true;  // the editor cuts the caret's line
      return typed;
    }
    if (text.AtLineEnd()) {
      if (text.line < text.LineCount()) {
        ++text.line;
        text.position = 1;
      } else {
        text.overwrite = false;
        text.Current() += ' ';
      }
    }
    return typed;
  }

  const int width = text.WidthOf(text.line) + columns;
  if (limits.bounded && width > limits.width - 1) {
    typed.refused = true;
    return typed;
  }
  text.Current().insert(CaretIndex(text), ch);
  ++text.position;
  typed.nearly_full = limits.warns && width > limits.width - kNearlyFullMargin;
  typed.too_long = width > limits.width;
  return typed;
}

int CutPoint(std::string_view line, int width, int first, bool wide_breaks) {
  int kept = 0;
  int columns = 0;
  int count = 0;  // characters before `at`
  for (std::size_t at = 0; at < line.size(); at = NextCharacter(line, at)) {
    const Utf8Char ch = DecodeUtf8At(line, at);
    const int next = LineColumns(line.substr(at, CharBytes(line, at)));
    const bool wide = wide_breaks && CharWidth(ch.code_point) == 2;
    if (wide && count >= first) kept = count;  // before it, even where it would pass the width
    if (columns + next > width) break;
    columns += next;
    ++count;
    if ((ch.code_point == U' ' || wide) && count >= first) kept = count;
  }
  return kept;
}

void CaretFollowsCut(TextLines& text, int k, int kept) {
  // With 8 characters kept, a caret at 10 moves to position 2 of the next line. If a line is also
  // inserted after k, that comes first, since InsertLineAfter would push the moved caret down a
  // second time.
  if (text.line == k && text.position > kept) {
    text.line = k + 1;
    text.position -= kept;
  }
}

void InsertLineAfter(TextLines& text, int k, std::string line) {
  // As k counts from 1, this offset lies just past line k; 0 inserts at the front.
  text.lines.insert(text.lines.begin() + k, std::move(line));
  if (text.line > k) ++text.line;
}

}  // namespace kv
