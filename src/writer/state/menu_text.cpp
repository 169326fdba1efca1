#include "writer/state/menu_text.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "basics/unicode_text.h"

namespace kv {

namespace {

constexpr int kScreenWidth = 80;
// Numbers of a layout string are kept within this size, so that sums of
// a base line and a relative line never overflow.
constexpr double kNumberLimit = 1'000'000;

// The leading decimal number of a token part, taken to the nearest whole
// number (halves away from zero); text that is not a number is 0.
int LayoutNumber(std::string_view text) {
  std::size_t i = 0;
  double sign = 1;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') sign = -1;
    ++i;
  }
  double value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = std::min(value * 10 + (text[i] - '0'), kNumberLimit);
  }
  if (i < text.size() && text[i] == '.') {
    double scale = 0.1;
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      value += (text[i] - '0') * scale;
      scale /= 10;
    }
  }
  return static_cast<int>(std::round(sign * value));
}

// Rows a text of `length` characters takes when written from `column`
// and then ended: writing column 80 already moves to the next row.
int RowsTaken(int column, int length) { return 1 + (column - 1 + length) / kScreenWidth; }

// The same for a line of text as the screen writes it, in its columns: a
// wide character that would straddle column 80 goes whole to the next row.
int RowsTaken(int column, std::string_view text) {
  int rows = 1;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char ch = DecodeUtf8At(text, at);
    at += ch.length;
    const int width = GlyphTextWidth(text.substr(at - ch.length, ch.length));
    if (column + width - 1 > kScreenWidth) {
      ++rows;
      column = 1;
    }
    column += width;
    if (column > kScreenWidth) {
      ++rows;
      column = 1;
    }
  }
  return rows;
}

}  // namespace

MenuText::MenuText(std::vector<std::string> file_lines) {
  if (file_lines.size() > static_cast<std::size_t>(kMenuLinesKept)) {
    file_lines.resize(kMenuLinesKept);
  }
  lines_.reserve(file_lines.size() + 1);
  for (std::string& line : file_lines) lines_.push_back(std::move(line));
}

std::string_view MenuText::Line(int number) const {
  if (number < 1 || number > LineCount()) return {};
  return lines_[static_cast<std::size_t>(number)];
}

std::vector<LayoutStep> ParseLayout(std::string_view layout) {
  std::vector<LayoutStep> steps;
  int base = 0;
  int column = 0;
  bool more = true;
  while (more) {
    const std::size_t blank = layout.find(' ');
    const std::string_view token = layout.substr(0, blank);
    more = blank != std::string_view::npos;
    if (more) layout.remove_prefix(blank + 1);

    if (token == "$") {
      steps.push_back(LayoutStep{LayoutStep::Kind::Rule, 0, 0, 0});
      continue;
    }
    const std::size_t dash = token.find('-');
    const std::string_view head = token.substr(0, dash);
    const int last = dash == std::string_view::npos ? 0 : LayoutNumber(token.substr(dash + 1));
    const std::size_t slash = head.find('/');
    int first = 0;
    if (slash == std::string_view::npos) {
      first = LayoutNumber(head);
    } else {
      column = LayoutNumber(head.substr(0, slash));
      first = LayoutNumber(head.substr(slash + 1));
    }
    if (base == 0) {
      base = first;
      first = 0;
    }
    steps.push_back(LayoutStep{LayoutStep::Kind::Lines, column, base + first,
                               base + (last == 0 ? first : last)});
  }
  return steps;
}

std::vector<LayoutPlacement> LayoutRows(std::string_view layout, const MenuText& menu, int row,
                                        int column) {
  std::vector<LayoutPlacement> placements;
  column = std::clamp(column, 1, kScreenWidth);
  for (const LayoutStep& step : ParseLayout(layout)) {
    if (step.kind == LayoutStep::Kind::Rule) {
      placements.push_back(LayoutPlacement{LayoutPlacement::Kind::Rule, row, column, 0, {}});
      row += RowsTaken(column, kLayoutRuleLength);
      column = 1;
      continue;
    }
    const int target = std::clamp(step.column, 1, kScreenWidth);
    const int first = std::max(step.first, 0);
    const int last = std::min(step.last, kMenuLinesKept);
    for (int line = first; line <= last; ++line) {
      if (column > target) ++row;
      const std::string_view text = menu.Line(line);
      placements.push_back(
          LayoutPlacement{LayoutPlacement::Kind::Text, row, target, line, std::string(text)});
      row += RowsTaken(target, text);
      column = 1;
    }
  }
  return placements;
}

}  // namespace kv
