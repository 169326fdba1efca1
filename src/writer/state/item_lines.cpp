#include "writer/state/item_lines.h"

#include <algorithm>
#include <utility>

#include "basics/text_trim.h"
#include "writer/state/item_table.h"

namespace kv {

namespace {

constexpr std::string_view kIndent = "   ";

// An answer option's first line in a formatted test question: "A) ...".
bool IsOptionLine(std::string_view line) { return line.size() >= 3 && line.substr(1, 2) == ") "; }

// The rest of a tabular option line, or of a line already indented under
// one, is indented by three blanks.
bool IndentsRest(const ItemLines& lines, int k) {
  if (!lines.Tabular()) return false;
  const std::string& line = lines.Line(k);
  return IsOptionLine(line) || line.starts_with(kIndent);
}

// A cut after `kept` characters also keeps the blanks that follow them:
// a run of blanks is never split between two lines, so joining the lines
// (each without its leading blanks) gives back every blank of the text.
std::size_t BlanksKeptAt(std::string_view text, std::size_t kept) {
  while (kept < text.size() && text[kept] == ' ') ++kept;
  return kept;
}

}  // namespace

std::vector<std::string> FieldLayoutLines(std::string_view text, int width) {
  const int limit = std::max(width, 1);
  std::vector<std::string> lines;
  do {
    std::size_t w = text.size();
    if (LineColumns(text) > limit) {
      int kept = CutPoint(text, limit, 1, true);
      // One word wider than the line: cut at the width, before a character
      // that would pass it (but never before the first).
      if (kept == 0) kept = std::max(CharacterCount(text.substr(0, FitLineColumns(text, limit))), 1);
      w = BlanksKeptAt(text, ByteOfPosition(text, kept + 1));
    }
    if (w >= text.size() || WithoutLeadingBlanks(text.substr(w)).empty()) {
      lines.push_back(WithOneTrailingBlank(text));
      break;
    }
    lines.emplace_back(text.substr(0, w));
    text = text.substr(w);
  } while (!text.empty());
  return lines;
}

void ClearItemLines(ItemLines& lines) {
  lines.lines.clear();
  lines.field_start.fill(0);
  lines.field_lines.fill(0);
  lines.line = 1;
  lines.position = 1;
  lines.first_shown = 1;
  lines.line_limit = kEditorLineLimit;
}

void AddFieldLines(ItemLines& lines, int field, const std::vector<std::string>& field_lines) {
  const std::size_t f = static_cast<std::size_t>(field);
  lines.field_start[f] = lines.LineCount() + 1;
  lines.lines.insert(lines.lines.end(), field_lines.begin(), field_lines.end());
  if (!lines.Tabular()) lines.field_lines[f] = static_cast<int>(field_lines.size());
}

int FieldOfLine(const ItemLines& lines, int k) {
  int field = 1;
  for (int f = 1; f <= std::min(lines.field_count, kItemFields); ++f) {
    const int start = lines.field_start[static_cast<std::size_t>(f)];
    if (start > 0 && start <= k) field = f;
  }
  return field;
}

int LastLineOfField(const ItemLines& lines, int field) {
  const std::size_t f = static_cast<std::size_t>(field);
  return lines.field_start[f] + lines.field_lines[f] - 1;
}

std::string FieldText(const ItemLines& lines, int field) {
  std::string text;
  const int first = lines.field_start[static_cast<std::size_t>(field)];
  if (first <= 0) return text;
  for (int k = first; k <= std::min(LastLineOfField(lines, field), lines.LineCount()); ++k) {
    text += WithoutLeadingBlanks(lines.Line(k));
  }
  return text;
}

bool FieldNeedsRewrap(const ItemLines& lines, int field) {
  const int first = lines.field_start[static_cast<std::size_t>(field)];
  for (int k = first; k > 0 && k < LastLineOfField(lines, field); ++k) {
    if (lines.WidthOf(k) < kShortLineLength) return true;
  }
  return false;
}

void WriteLinesBack(const ItemLines& lines, QuestionItem& item) {
  for (int f = 1; f <= kItemFields; ++f) {
    std::string text = FieldText(lines, f);
    ItemField(item, f) = text == lines.given[static_cast<std::size_t>(f)] ? ItemField(lines.before, f)
                                                                          : std::move(text);
  }
  CloseWrongAnswerGaps(item);
}

void SetLineLimit(ItemLines& lines) {
  lines.line_limit = lines.LineCount() > kEditorLineLimit ? 0 : kEditorLineLimit;
}

Wrapped WrapCaretLine(ItemLines& lines) {
  Wrapped wrapped;
  const int k = lines.line;
  std::string& text = lines.Current();
  if (lines.WidthOf(k) <= lines.width) return wrapped;
  const int cut = CutPoint(text, lines.width, 2, true);
  if (cut == 0) {
    wrapped.too_long = true;
    return wrapped;
  }
  // Blanks past the width stay on the cut line; a line that is only longer
  // by blanks stays as it is.
  const std::size_t kept_bytes = BlanksKeptAt(text, ByteOfPosition(text, cut + 1));
  if (kept_bytes >= text.size()) return wrapped;
  wrapped.cut_line = k;
  std::string rest = text.substr(kept_bytes);
  text.resize(kept_bytes);
  const int kept = CharacterCount(text);
  const int shift = IndentsRest(lines, k) ? static_cast<int>(kIndent.size()) : 0;
  if (shift > 0) rest.insert(0, kIndent);

  const int field = FieldOfLine(lines, k);
  const bool last = k == lines.LineCount();
  if (last || LineColumns(rest) + lines.WidthOf(k + 1) > kJoinLength ||
      FieldOfLine(lines, k + 1) != field) {
    InsertLineAfter(lines, k, std::move(rest));
    ++lines.field_lines[static_cast<std::size_t>(field)];
    for (int f = field + 1; f <= kItemFields; ++f) {
      int& start = lines.field_start[static_cast<std::size_t>(f)];
      if (start > 0) ++start;
    }
    wrapped.added_line = true;
  } else {
    lines.Line(k + 1).insert(0, rest);
  }
  CaretFollowsCut(lines, k, kept);
  if (lines.line == k + 1) lines.position += shift;
  return wrapped;
}

ItemTyped TypeIntoItem(ItemLines& lines, std::string_view ch) {
  const bool full = lines.line_limit > 0 && lines.LineCount() >= lines.line_limit;
  TypingLimits limits;
  limits.width = lines.width;
  limits.warns = full;
  auto type = [&](ItemLines& target) {
    ItemTyped result;
    result.typed = TypeAtCaret(target, ch, limits);
    if (result.typed.too_long) result.wrapped = WrapCaretLine(target);
    return result;
  };
  if (!full) return type(lines);

  // A full item takes the character only when its wrap adds no line.
  ItemLines trial = lines;
  ItemTyped result = type(trial);
  if (result.wrapped.added_line) {
    ItemTyped refused;
    refused.typed.refused = true;
    return refused;
  }
  lines = std::move(trial);
  return result;
}

EnterMove MoveForEnter(ItemLines& lines) {
  const int last_field_start = lines.field_start[kItemFields];
  const int before_last_field = last_field_start > 0 ? last_field_start : lines.LineCount() + 1;
  while (lines.line < lines.LineCount()) {
    MoveDown(lines);
    if (lines.CurrentLength() <= 1) return EnterMove::Stopped;
    if (lines.line >= before_last_field) return EnterMove::Finish;
  }
  return lines.AtLineEnd() ? EnterMove::End : EnterMove::Finish;
}

}  // namespace kv
