// Turning a question item into the options of one presentation: the drawn
// number and the operators, the rounding and money rules, and the placing
// of the right and wrong answers in options A to E.
#include "questions/answer_options.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "basics/capitals.h"
#include "basics/random.h"
#include "basics/using_template.h"

namespace kv {

namespace {

constexpr std::string_view kAllOfTheAbove = "all of the above";
constexpr std::string_view kNoneOfTheAbove = "none of the above";
constexpr std::string_view kAllTag = " 1";
constexpr std::string_view kNoneTag = " 2";

// A source that keeps naming wrong answers already placed (a scripted one
// whose draws have run round) must not hold the review forever: after this
// many draws the first unused wrong answer is taken.
constexpr int kMostWrongAnswerDraws = 64;

// The leading number of a text, the way numbers are read from texts: blanks
// in front skipped, a sign, digits with one point, an exponent; anything
// after the number is ignored and a text without one reads as 0. Values are
// kept within single precision.
double NumberValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  bool digits = false;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    number += text[i++];
    digits = true;
  }
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      number += text[i++];
      digits = true;
    }
  }
  if (!digits) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    bool exponent_digits = false;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
      exponent += text[j++];
      exponent_digits = true;
    }
    if (exponent_digits) number += exponent;  // "1.5E+" reads as 1.5
  }
  const double value = std::strtod(number.c_str(), nullptr);
  if (std::isnan(value)) return 0;
  return std::clamp(value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX));
}

// The text from `start` up to the next blank (or the end), and where the
// blank stands (npos when none follows).
std::string_view TokenFrom(std::string_view text, std::size_t start, std::size_t& blank) {
  if (start >= text.size()) {
    blank = std::string_view::npos;
    return {};
  }
  blank = text.find(' ', start);
  return text.substr(start,
                     blank == std::string_view::npos ? std::string_view::npos : blank - start);
}

// A number as it is joined into an answer: without its leading blank (a
// minus sign stays).
std::string JoinedNumber(double v) {
  std::string text = NumberString(v);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

int EmptyWrongAnswers(const QuestionItem& item) {
  return static_cast<int>(std::count_if(item.wrong.begin(), item.wrong.end(),
                                        [](const std::string& w) { return w.empty(); }));
}

bool TrueFalseAnswer(std::string_view right1, int empty_wrong) {
  if (empty_wrong != 3) return false;
  const std::string upper = Capitals(right1);
  return upper == "TRUE" || upper == "FALSE";
}

// Replaces the first occurrence of one operator in an answer by its value;
// false when the answer does not hold it.
bool ReplaceOperator(std::string& answer, std::string_view op, double x, bool review_rules) {
  const std::size_t at = answer.find(op);
  if (at == std::string::npos) return false;
  std::size_t blank = std::string::npos;
  const double n = NumberValue(TokenFrom(answer, at + 2, blank));
  double v = 0;
  if (op == "**") {
    v = x * n;
  } else if (op == "*/") {
    v = x / n;  // a divisor of 0 gives the largest number, written in E form
  } else if (op == "/*") {
    v = n / x;
  } else if (op == "*+") {
    v = x + n;
  } else if (op == "*-") {
    v = x - n;
  } else {
    v = n - x;
  }
  const std::string value =
      review_rules ? RoundedOperatorValue(v, Contains(answer, "$")) : JoinedNumber(v);
  answer = answer.substr(0, at) + value + (blank == std::string::npos ? "" : answer.substr(blank));
  if (review_rules) answer = ApplyMoneyRule(answer);
  return true;
}

// The places of one presentation while the options are filled in.
struct Place {
  std::string text;
  std::string tag;
  bool filled = false;
  bool right = false;
};

// Walks the places from the last to the first with the carried text; a
// place whose tag sorts before the carried one gives up its text, which
// is carried on. Returns the place where the walk came to rest.
int InsertByTag(std::array<Place, kMaxOptions + 1>& places, int n, Place carried) {
  carried.filled = true;
  for (int k = n; k >= 1; --k) {
    Place& place = places[static_cast<std::size_t>(k)];
    if (!place.filled) {
      place = std::move(carried);
      return k;
    }
    if (place.tag < carried.tag) std::swap(place, carried);  // both stay filled
  }
  return 0;  // not reached: the caller leaves at least one place empty
}

void SetRightOption(OptionPresentation& p, int option) {
  p.right_option = option;
  p.right_letter = static_cast<char>('A' + option - 1);
  p.right_letter_small = static_cast<char>('a' + option - 1);
}

// The option a fixed-order code names (1..5), or 0 for no valid code.
int FixedOrderOption(std::string_view right1) {
  std::string_view code = right1;
  while (!code.empty() && code.back() == ' ') code.remove_suffix(1);
  if (code.size() != 3 || code.substr(0, 2) != "**") return 0;
  const char c = code[2];
  if (c >= '1' && c <= '5') return c - '0';
  if (c >= 'A' && c <= 'E') return c - 'A' + 1;
  if (c >= 'a' && c <= 'e') return c - 'a' + 1;
  return 0;
}

void PlaceMultipleChoice(const std::array<std::string, 6>& answers, int empty_wrong, int count,
                         int shortfall, RandomSource& random, OptionPresentation& p) {
  std::array<std::string, 6> tags;
  int phrases = 0;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    if (Contains(answers[i], kAllOfTheAbove)) {
      tags[i] = kAllTag;
      ++phrases;
    }
    if (Contains(answers[i], kNoneOfTheAbove)) {
      tags[i] = kNoneTag;
      ++phrases;
    }
  }
  if (phrases == 2 && count < 4) count = 4;
  const int n = std::max(1, std::min(count - shortfall, kMaxOptions - empty_wrong));
  p.option_total = n;

  std::size_t right_index = 0;
  if (!answers[1].empty() && std::floor(random.Random() * 100) > 50) right_index = 1;
  p.right_answer_text = answers[right_index];

  std::array<Place, kMaxOptions + 1> places;
  int at = n;
  if (phrases == 0 || (tags[0].empty() && tags[1].empty())) {
    at = DrawSlot(random, n);
    p.of_the_above_count = 0;
  } else {
    p.of_the_above_count = 1;
  }
  places[static_cast<std::size_t>(at)] = Place{answers[right_index], tags[right_index], true, true};

  const int wrong_answers = 4 - empty_wrong;
  std::array<bool, 5> used{};
  for (int filled = 1; filled < n; ++filled) {
    int w = 0;
    for (int draw = 0; draw < kMostWrongAnswerDraws; ++draw) {
      const int candidate = DrawSlot(random, wrong_answers);
      if (!used[static_cast<std::size_t>(candidate)]) {
        w = candidate;
        break;
      }
    }
    for (int candidate = 1; w == 0 && candidate <= wrong_answers; ++candidate) {
      if (!used[static_cast<std::size_t>(candidate)]) w = candidate;
    }
    if (w == 0) break;  // not reached: n - 1 never exceeds the wrong answers
    used[static_cast<std::size_t>(w)] = true;
    const std::size_t answer = static_cast<std::size_t>(1 + w);
    const int rest = InsertByTag(places, n, Place{answers[answer], tags[answer], false, false});
    if (rest > 0 && !places[static_cast<std::size_t>(rest)].tag.empty()) p.of_the_above_count = 1;
  }

  for (int k = 1; k <= n; ++k) {
    const Place& place = places[static_cast<std::size_t>(k)];
    p.option_text[static_cast<std::size_t>(k)] = place.text;
    p.option_tag[static_cast<std::size_t>(k)] = place.tag;
    if (place.right) SetRightOption(p, k);
  }
}

}  // namespace

std::string RoundedOperatorValue(double v, bool money) {
  const std::string text = NumberString(v);
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return JoinedNumber(v);
  if (const std::size_t e = text.find('E'); e != std::string::npos) {
    // Three significant digits: the mantissa to two decimals.
    const double mantissa = NumberValue(text.substr(0, 6));
    const double exponent = NumberValue(text.substr(e + 1));
    return JoinedNumber(std::floor(mantissa * 100 + 0.5) / 100 * std::pow(10.0, exponent));
  }
  if (!money && v >= 1000) return JoinedNumber(std::floor(v + 0.5));
  // Position 1 is the sign place, so the point of " 3.14159" is at 3.
  const int decimals = money ? 2 : 5 - static_cast<int>(point + 1);
  if (decimals < 1) return JoinedNumber(std::floor(v + 0.5));
  const double scale = std::pow(10.0, decimals);
  return JoinedNumber(std::floor(v * scale + 0.5) / scale);
}

std::string ApplyMoneyRule(std::string answer) {
  const std::size_t dollar = answer.find('$');
  if (dollar == std::string::npos) return answer;
  std::size_t blank = std::string::npos;
  const std::string_view token = TokenFrom(answer, dollar, blank);
  if (Contains(token, "E")) return answer;
  const std::size_t token_end = dollar + token.size();  // one past its last character
  const std::size_t point = answer.find('.', dollar);
  if (point != std::string::npos) {
    if (token_end == point + 2) {
      answer.insert(token_end, "0");
    } else if (point == 1) {
      answer.insert(point, "0");
    }
  } else {
    answer.insert(token_end, ".00");
  }
  return answer;
}

GeneratedItem GenerateNumbers(const QuestionItem& item, RandomSource& random, bool review_rules) {
  GeneratedItem g;
  g.stem = item.stem;
  g.answers = {item.right1,   item.right2,   item.wrong[0],
               item.wrong[1], item.wrong[2], item.wrong[3]};
  if (!IsComputedStem(item.stem)) return g;
  const std::size_t marker = item.stem.find("**");

  std::size_t blank = std::string::npos;
  const std::string_view range = TokenFrom(item.stem, marker + 2, blank);
  const std::size_t dash = range.find('-');
  const double lo = NumberValue(range.substr(0, dash));
  // A marker without "-" names a single number.
  const double hi = dash == std::string_view::npos ? lo : NumberValue(range.substr(dash + 1));
  const double x = std::floor(random.Random() * (hi - lo) + 0.5) + lo;
  g.x = static_cast<int>(std::clamp(x, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
  g.numbers_generated = true;
  // The character in front of the marker gives way to the number's own sign place.
  const std::size_t keep = marker > 0 ? marker - 1 : 0;
  g.stem = item.stem.substr(0, keep) + NumberString(x) +
           (blank == std::string::npos ? "" : item.stem.substr(blank));

  if (x > 0) {
    const std::size_t computed = static_cast<std::size_t>(6 - EmptyWrongAnswers(item));
    for (std::size_t i = 0; i < computed; ++i) {
      for (const std::string_view op : {"**", "*/", "/*", "*+", "*-", "-*"}) {
        ReplaceOperator(g.answers[i], op, x, review_rules);
      }
    }
  }
  return g;
}

void PrepareOptions(const QuestionItem& item, int option_count, RandomSource& random,
                    OptionPresentation& presentation) {
  if (presentation.keep_once) {
    presentation.keep_once = false;
    return;
  }
  OptionPresentation& p = presentation;
  p = OptionPresentation{};
  const int count = std::clamp(option_count, 1, kMaxOptions);
  const int empty_wrong = EmptyWrongAnswers(item);
  const int shortfall = std::max(0, count + empty_wrong - kMaxOptions);
  p.option_total = count - shortfall;

  const GeneratedItem g = GenerateNumbers(item, random, true);
  p.generated_stem = g.stem;
  p.numbers_generated = g.numbers_generated;
  p.keep_once = g.numbers_generated;
  p.drawn_number = g.x;
  if (g.numbers_generated) p.computed_answers = g.answers;
  const std::array<std::string, 6>& a = g.answers;

  if (empty_wrong == 4) {
    // Short answer: the accepted answers are the options.
    p.option_text[1] = a[0];
    p.option_total = 1;
    if (!a[1].empty()) {
      p.option_text[2] = a[1];
      p.option_total = 2;
    }
    p.right_answer_text = a[0];
    SetRightOption(p, 1);
    return;
  }
  if (TrueFalseAnswer(a[0], empty_wrong)) {
    const bool is_true = Capitals(a[0]) == "TRUE";
    p.option_text[1] = "true";
    p.option_text[2] = "false";
    p.option_total = 2;
    p.right_answer_text = is_true ? "true" : "false";
    SetRightOption(p, is_true ? 1 : 2);
    p.is_true_false = true;
    return;
  }
  const int fixed = g.numbers_generated ? 0 : FixedOrderOption(a[0]);
  if (fixed > 0 && fixed <= kMaxOptions - empty_wrong) {
    // Every answer after R1 is an option, in the order stored.
    p.option_total = kMaxOptions - empty_wrong;
    for (int k = 1; k <= p.option_total; ++k) {
      p.option_text[static_cast<std::size_t>(k)] = a[static_cast<std::size_t>(k)];
    }
    p.right_answer_text = p.option_text[static_cast<std::size_t>(fixed)];
    SetRightOption(p, fixed);
    return;
  }
  // A fixed-order code that names no option is asked as an ordinary item.
  PlaceMultipleChoice(a, empty_wrong, count, shortfall, random, p);
}

int OptionCountForModeReply(std::string_view mode_reply) {
  if (mode_reply.empty() || mode_reply == "1") return 3;
  if (mode_reply == "2") return 4;
  return 5;
}

bool IsShortAnswer(const QuestionItem& item) { return EmptyWrongAnswers(item) == 4; }

bool IsComputedStem(std::string_view stem) { return stem.find("**") != std::string_view::npos; }

bool IsTrueFalseItem(const QuestionItem& item) {
  return TrueFalseAnswer(item.right1, EmptyWrongAnswers(item));
}

}  // namespace kv
