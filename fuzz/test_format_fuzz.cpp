// Fuzzes the formatting of a printed test question and its cut rules: a
// fuzzed item formatted with a fuzzed option count, question number,
// layout and random draws, and fuzzed text cut at fuzzed widths. A cut
// loses nothing but the blanks where it cuts, keeps every line within its
// width and never ends a line after an option's letter and ")"; a test
// question gives the file no line wider than the page, it has no more
// options than its count allows, and its right letter is one of them.
//
// Input: one byte each for the option count, the layout, the first and the
// later width of the free cut, two for the question number; the random
// draws (a byte each) up to a zero byte; the fields Q1, R1, R2, W1 to W4
// each up to a zero byte; then the free text to cut.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "basics/random.h"
#include "basics/text_trim.h"
#include "fuzz_input.h"
#include "questions/answer_options.h"
#include "questions/question_file.h"
#include "writer/state/item_lines.h"
#include "writer/items/test_format.h"
#include "writer/select/test_file.h"

using namespace kv;

namespace {

constexpr std::size_t kPageWidth = 80;
constexpr std::size_t kFirstLineLimit = 75;
constexpr std::size_t kLineLimit = 70;

// The lines are the text cut at blanks: each line is the text where the
// one before it ended, the blanks at the cut gone; each within its limit;
// none ending after an option's letter and ")".
void CheckCut(const std::string& text, const std::vector<std::string>& lines, std::size_t first_limit,
              std::size_t limit) {
  if (lines.empty()) fuzz::Finding("a cut of no lines");
  std::size_t at = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.size() > (i == 0 ? first_limit : limit)) fuzz::Finding("a cut line wider than its limit");
    if (text.compare(at, line.size(), line) != 0) fuzz::Finding("a cut changed the text");
    at += line.size();
    if (i + 1 == lines.size()) break;
    if (line.empty()) fuzz::Finding("a cut made an empty line");
    const std::size_t n = line.size();
    if (n >= 4 && line[n - 1] == ' ' && line[n - 2] == ')' && line[n - 4] == ' ') {
      fuzz::Finding("a cut left an option's letter at a line end: \"" + line + "\"");
    }
    while (at < text.size() && text[at] == ' ') ++at;
  }
  if (at != text.size()) fuzz::Finding("a cut lost the end of the text");
}

// The options an item may get at a count: the count (2 to 5), at least 4
// when its answers, numbers filled in, hold two "of the above" phrases,
// and every answer for an answer in fixed order. `random` draws what the
// formatting will draw.
int OptionsAllowed(const QuestionItem& row, int option_count, ScriptedRandom random) {
  QuestionItem item{row.stem, row.right1, row.right2, {}};
  for (std::size_t w = 0; w < item.wrong.size(); ++w) {
    const std::string& wrong = row.wrong[w];
    if (!TrimBlanks(wrong).empty()) item.wrong[w] = wrong;
  }
  const GeneratedItem generated = GenerateNumbers(item, random, true);
  int allowed = std::clamp(option_count, 2, kMaxOptions);
  int phrases = 0;
  for (const std::string& answer : generated.answers) {
    for (const char* phrase : {"all of the above", "none of the above"}) {
      phrases += answer.find(phrase) != std::string::npos ? 1 : 0;
    }
  }
  if (phrases == 2) allowed = std::max(allowed, 4);
  const std::string_view code = WithoutTrailingBlanks(item.right1);
  if (!generated.numbers_generated && code.size() == 3 && code.starts_with("**")) allowed = kMaxOptions;
  return allowed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const int option_count = input.Byte() % 8;
  const TestLayoutStyle style =
      input.Byte() % 2 == 0 ? TestLayoutStyle::String : TestLayoutStyle::Tabular;
  const std::size_t first_limit = 1 + input.Byte() % 120;
  const std::size_t limit = 1 + input.Byte() % 120;
  const int low = input.Byte();
  const int number = 1 + ((input.Byte() << 8) | low) % 999;
  ScriptedRandom random;
  for (const char draw : input.Part()) random.Queue(static_cast<unsigned char>(draw) / 256.0);
  QuestionItem row;
  for (int field = 1; field <= kItemFields; ++field) {
    ItemField(row, field) = std::string(input.Part());
  }
  const std::string free_text(input.Rest());

  CheckCut(free_text, CutTestText(free_text, first_limit, limit), first_limit, limit);
  CheckCut(free_text, CutTestText(free_text), kFirstLineLimit, kLineLimit);

  const int allowed = OptionsAllowed(row, option_count, random);
  const TestQuestion question = FormatTestItem(row, option_count, random, number, style);
  const FormattedItem& item = question.item;
  if (item.options.size() > static_cast<std::size_t>(allowed)) {
    fuzz::Finding("more options than the count allows");
  }
  if (item.right_letter != ' ' &&
      (item.right_letter < 'A' || item.right_letter >= 'A' + static_cast<int>(item.options.size()))) {
    fuzz::Finding("a right letter of no option");
  }
  if (!item.no_wrong_answers && item.answer_key_entry != std::string(1, item.right_letter)) {
    fuzz::Finding("an answer key entry that is not the right letter");
  }
  if (item.AcceptText().empty()) fuzz::Finding("nothing to accept");

  // The running text of the question, cut as a whole in the string layout
  // and up to the options in the tabular one.
  std::string running = TestNumberText(number) + item.stem;
  if (style == TestLayoutStyle::String && !item.no_wrong_answers) {
    for (std::size_t k = 0; k < item.options.size(); ++k) {
      running += "  " + std::string(1, static_cast<char>('A' + k)) + ") " + item.options[k];
    }
    CheckCut(running, question.lines, kFirstLineLimit, kLineLimit);
  } else if (style == TestLayoutStyle::String) {
    CheckCut(running, question.lines, kFirstLineLimit, kLineLimit);
  }
  for (const std::string& line : question.lines) {
    if (line.size() > kLineLimit && &line != &question.lines.front()) fuzz::Finding("a test line too wide");
  }
  for (const std::string& line : fuzz::Lines(TestQuestionText(question.lines))) {
    if (line.size() >= kPageWidth) fuzz::Finding("a test file line wider than the page");
  }
  return 0;
}
