#include "console/text_lines.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "console/backend.h"
#include "basics/text_trim.h"

namespace kv {

namespace {

constexpr std::uint8_t kFirstPrintable = 32;
constexpr int kNearlyFullMargin = 10;

// The caret's index into its line (the caret stands on the first character
// even of an empty line).
std::size_t CaretIndex(const TextLines& text) {
  return static_cast<std::size_t>(std::max(text.position, 1) - 1);
}

void ToEndOfLineAbove(TextLines& text) {
  --text.line;
  text.position = std::max(text.CurrentLength(), 1);
}

}  // namespace

std::vector<std::string> HeldLines(const std::vector<std::string>& texts) {
  std::vector<std::string> held;
  held.reserve(texts.size());
  for (const std::string& t : texts) held.push_back(WithOneTrailingBlank(t));
  if (held.empty()) held.emplace_back(" ");
  return held;
}

void MoveUp(TextLines& text) {
  if (text.line <= 1) return;
  --text.line;
  text.position = std::clamp(text.position, 1, std::max(text.CurrentLength(), 1));
}

void MoveDown(TextLines& text) {
  if (text.line >= text.LineCount()) return;
  ++text.line;
  text.position = std::clamp(text.position, 1, std::max(text.CurrentLength(), 1));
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
  if (!text.AtLineEnd()) text.Current().erase(CaretIndex(text), 1);
}

void DeleteBeforeCursor(TextLines& text, BackspaceReach reach) {
  if (text.position <= 1 && text.line > 1) {
    ToEndOfLineAbove(text);
    while (reach == BackspaceReach::PastBlankLines && text.position <= 1 && text.line > 1) {
      ToEndOfLineAbove(text);
    }
  }
  if (text.position > 1) {
    text.Current().erase(static_cast<std::size_t>(text.position - 2), 1);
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
  return key.size() == 1 && static_cast<std::uint8_t>(key[0]) >= kFirstPrintable;
}

Typed TypeAtCaret(TextLines& text, char ch, const TypingLimits& limits) {
  if (text.AtLineEnd()) {
    text.position = std::max(text.CurrentLength(), 1);
    text.overwrite = false;
  }

  if (text.overwrite) {
    text.Current()[CaretIndex(text)] = ch;
    ++text.position;
    if (text.AtLineEnd()) {
      if (text.line < text.LineCount()) {
        ++text.line;
        text.position = 1;
      } else {
        text.overwrite = false;
        text.Current() += ' ';
      }
    }
    return {};
  }

  Typed typed;
  if (limits.bounded && text.CurrentLength() >= limits.width - 1) {
    typed.refused = true;
    return typed;
  }
  text.Current().insert(CaretIndex(text), 1, ch);
  ++text.position;
  typed.nearly_full = limits.warns && text.CurrentLength() > limits.width - kNearlyFullMargin;
  typed.too_long = text.CurrentLength() > limits.width;
  return typed;
}

int CutPoint(std::string_view line, int width, int first) {
  const int last = std::min(width, static_cast<int>(line.size()));
  for (int at = last; at >= std::max(first, 1); --at) {
    if (line[static_cast<std::size_t>(at - 1)] == ' ') return at;
  }
  return 0;
}

void CaretFollowsCut(TextLines& text, int k, int kept) {
  if (text.line == k && text.position > kept) {
    text.line = k + 1;
    text.position -= kept;
  }
}

void InsertLineAfter(TextLines& text, int k, std::string line) {
  text.lines.insert(text.lines.begin() + k, std::move(line));
  if (text.line > k) ++text.line;
}

}  // namespace kv
