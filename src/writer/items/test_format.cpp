#include "writer/items/test_format.h"

#include <algorithm>
#include <cstddef>

#include "basics/unicode_text.h"
#include "basics/using_template.h"
#include "questions/answer_options.h"
#include "questions/question_file.h"

namespace kv {
namespace {

constexpr std::size_t kFirstLineLimit = 75;
constexpr std::size_t kLineLimit = 70;
constexpr std::size_t kOptionLineLimit = 70;
constexpr const char* kOptionIndent = "   ";

bool OnlyBlanks(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

std::string WithoutLeadingBlanks(const std::string& text) {
  const std::size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : text.substr(start);
}

// The bytes of the longest start of `text` within `columns` (at least one
// whole character, however wide).
std::size_t FittingBytes(std::string_view text, std::size_t columns) {
  const std::size_t fit = FitGlyphColumns(text, static_cast<int>(columns)).size();
  return fit > 0 ? fit : NextCharStart(text, 0);
}

std::string OptionLead(std::size_t k) { return std::string(1, static_cast<char>('A' + k)) + ") "; }

// The option lines of the tabular style: an option wider than the line is
// broken at its last blank within the width (or at the width, for a word
// without one), and each rest goes on three blanks in.
void AddTabularOption(std::string line, std::vector<std::string>& lines) {
  // The blank of the letter's "A) " and the indent of a rest are never a
  // place to break: a word without a blank is cut at the width.
  constexpr std::size_t kTextStart = 3;
  while (GlyphTextWidth(line) > static_cast<int>(kOptionLineLimit)) {
    std::size_t cut = FittingBytes(line, kOptionLineLimit);  // bytes on this line
    const std::size_t blank = line.rfind(' ', cut - 1);
    if (blank != std::string::npos && blank >= kTextStart) cut = blank + 1;
    lines.push_back(line.substr(0, cut));
    line = kOptionIndent + WithoutLeadingBlanks(line.substr(cut));
  }
  lines.push_back(line);
}

}  // namespace

std::string FormattedItem::AcceptText() const {
  if (no_wrong_answers && options.size() == 2) return "BOTH";
  return std::string(1, right_letter);
}

FormattedItem FormatItem(const QuestionItem& held, int option_count, RandomSource& random) {
  QuestionItem item = held;
  for (std::string& wrong : item.wrong) {
    if (OnlyBlanks(wrong)) wrong.clear();
  }
  OptionPresentation p;
  PrepareOptions(item, std::clamp(option_count, 2, kMaxOptions), random, p);

  FormattedItem formatted;
  formatted.stem = p.numbers_generated ? p.generated_stem : item.stem;
  for (int k = 1; k <= p.option_total; ++k) {
    formatted.options.push_back(p.option_text[static_cast<std::size_t>(k)]);
  }
  formatted.right_letter = p.right_option > 0 ? p.right_letter : ' ';
  formatted.right_answer_text = p.right_answer_text;
  formatted.no_wrong_answers = IsShortAnswer(item);
  formatted.no_answers = OnlyBlanks(item.right1);
  if (formatted.no_wrong_answers) {
    // The options of a short-answer item are its processed right answers.
    formatted.answer_key_entry = formatted.options.empty() ? std::string() : formatted.options[0];
    if (formatted.options.size() > 1) formatted.answer_key_entry += "  ::  " + formatted.options[1];
  } else {
    formatted.answer_key_entry = std::string(1, formatted.right_letter);
  }
  return formatted;
}

std::string TestNumberText(int number) {
  std::string text = NumberText(number);
  text.pop_back();  // the trailing blank
  if (number < 10) return " " + text + ". ";
  if (number < 100) return text + ". ";
  return WithoutLeadingBlanks(text) + " ";
}

std::vector<std::string> CutTestText(const std::string& text) {
  return CutTestText(text, kFirstLineLimit, kLineLimit);
}

std::vector<std::string> CutTestText(const std::string& text, std::size_t first_limit,
                                     std::size_t later_limit) {
  std::vector<std::string> lines;
  std::string rest = text;
  std::size_t limit = first_limit;
  while (GlyphTextWidth(rest) > static_cast<int>(limit)) {
    std::size_t cut = FittingBytes(rest, limit);  // bytes on this line
    const std::size_t blank = rest.rfind(' ', cut - 1);
    if (blank != std::string::npos) {
      cut = blank + 1;
      // "  B) " at the end: the line ends before the option's letter, and
      // again before one that then stands at its end ("A) B) ").
      while (cut >= 4 && rest[cut - 2] == ')' && rest[cut - 4] == ' ') cut -= 3;
    }
    lines.push_back(rest.substr(0, cut));
    rest = WithoutLeadingBlanks(rest.substr(cut));
    limit = later_limit;
  }
  lines.push_back(rest);
  return lines;
}

std::vector<std::string> FormatTestLines(int number, const FormattedItem& item,
                                         TestLayoutStyle style) {
  std::string running = TestNumberText(number) + item.stem;
  const bool with_options = !item.no_wrong_answers;
  if (style == TestLayoutStyle::String) {
    if (with_options) {
      for (std::size_t k = 0; k < item.options.size(); ++k) {
        running += "  " + OptionLead(k) + item.options[k];
      }
    }
    return CutTestText(running);
  }
  std::vector<std::string> lines = CutTestText(running);
  if (with_options) {
    for (std::size_t k = 0; k < item.options.size(); ++k) {
      AddTabularOption(OptionLead(k) + item.options[k], lines);
    }
  }
  return lines;
}

TestQuestion FormatTestItem(const QuestionItem& held, int option_count, RandomSource& random, int number,
                            TestLayoutStyle style) {
  TestQuestion question;
  question.item = FormatItem(held, option_count, random);
  question.lines = FormatTestLines(number, question.item, style);
  return question;
}

}  // namespace kv
