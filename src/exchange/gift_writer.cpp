/*
 * Builds a GIFT text from question items: heading lines as comments, then one paragraph an item,
 * set off by an empty line. An item's answers take one of three forms: the bare true/false
 * verdict, the options in fixed order under a marker comment, or right answers followed by wrong
 * ones. ReadGift looks for the same marker, option order and escapes, so both sides must change
 * together.
 */
#include "exchange/gift_writer.h"

#include "exchange/gift_reader.h"

namespace kv {

namespace {

bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

std::string TrimmedEnd(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// The option a fixed-order R1 ("**" and one character) names, 1 to 5, or 0.
int FixedOrderAnswer(const QuestionItem& item) {
  // **3, **C and **c all give 3, also with blanks after them.
  const std::string right = TrimmedEnd(item.right1);
  if (right.size() != 3 || !right.starts_with("**")) return 0;
  const char c = right[2];
  if (c >= '1' && c <= '5') return c - '0';
  if (c >= 'A' && c <= 'E') return c - 'A' + 1;
  if (c >= 'a' && c <= 'e') return c - 'a' + 1;
  return 0;
}

void PutAnswer(std::string& text, char mark, std::string_view answer) {
  text += ' ';
  text += mark;
  text += GiftEscaped(answer);
}

// The answers in braces, without the fixed-order form.
std::string PlainAnswers(const QuestionItem& item) {
  // The short form {TRUE} has no room for further answers, so wrong[0] must be the only other one.
  const bool no_other = item.right2.empty() && !item.wrong[0].empty() && item.wrong[1].empty() &&
                        item.wrong[2].empty() && item.wrong[3].empty();
  if (no_other && ((item.right1 == "TRUE" && item.wrong[0] == "FALSE") ||
                   (item.right1 == "FALSE" && item.wrong[0] == "TRUE"))) {
    return "{" + item.right1 + "}";
  }
  std::string answers = "{";
  PutAnswer(answers, '=', item.right1);
  if (!item.right2.empty()) PutAnswer(answers, '=', item.right2);
  for (const std::string& wrong : item.wrong) {
    if (!wrong.empty()) PutAnswer(answers, '~', wrong);
  }
  return answers + " }";
}

}  // namespace

std::string GiftEscaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    // 2+2=4 becomes 2+2\=4. The colon is here because :: opens a title, and the backslash so that
    // one in the text is not read as an escape.
    if (c == '\\' || c == '~' || c == '=' || c == '#' || c == '{' || c == '}' || c == ':') escaped.push_back('\\');
    escaped.push_back(c);
  }
  return escaped;
}

GiftWritten WriteGift(const QuestionHeading& heading, std::string_view source_name,
                      const std::vector<QuestionItem>& items) {
  GiftWritten written;
  std::string& text = written.text;
  for (const std::string* line : {&heading.title, &heading.author_date, &heading.comments}) {
    if (!line->empty()) text += "// " + *line + "\n";
  }
  text += "// Exported from " + std::string(source_name) + "\n";
  if (!IsBlank(heading.title)) text += "$CATEGORY: " + heading.title + "\n";
  for (const QuestionItem& item : items) {
    if (IsBlank(item.stem)) continue;
    text += "\n";
    ++written.items;
    const bool computed = item.stem.find("**") != std::string::npos;
    std::string answers;
    if (computed) {
      ++written.computed;
      text += std::string(kComputedComment) + "\n";
    } else if (const int named = FixedOrderAnswer(item); named != 0) {
      // Option 1 lies in right2 and options 2 to 5 in wrong, as ReadGift stores them. With **2,
      // Rome and Paris this gives { ~Rome =Paris }.
      const std::string* options[] = {&item.right2, &item.wrong[0], &item.wrong[1], &item.wrong[2], &item.wrong[3]};
      int count = 0;
      while (count < 5 && !options[count]->empty()) ++count;
      bool rest_empty = true;
      for (int k = count; k < 5; ++k) rest_empty = rest_empty && options[k]->empty();
      // A gap between the options or a marker past the last one rules this form out, as the number
      // would not match a place. `answers` then stays empty and the plain form is used.
      if (named <= count && rest_empty) {
        text += std::string(kFixedOrderComment) + TrimmedEnd(item.right1)[2] + "\n";
        answers = "{";
        for (int k = 0; k < count; ++k) PutAnswer(answers, k + 1 == named ? '=' : '~', *options[k]);
        answers += " }";
      }
    }
    if (answers.empty()) answers = PlainAnswers(item);
    text += GiftEscaped(item.stem) + " " + answers + "\n";
  }
  return written;
}

}  // namespace kv
