// Turning a question item into what the learner sees: generated numbers
// filled in, the item classified, the wording of the right answer chosen
// and the right and wrong answers placed in options A to E.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "questions/question_file.h"

namespace kv {

class RandomSource;

inline constexpr int kMaxOptions = 5;

// The outputs of one presentation. Arrays are indexed 1..5 (element 0 is
// unused) so that option k is element k.
struct OptionPresentation {
  std::array<std::string, kMaxOptions + 2> option_text;  // options 1..5; 6 for the extra wording
  std::array<std::string, kMaxOptions + 2> option_tag;   // "", " 1" (all of the above), " 2" (none)
  int option_total = 0;      // the options shown
  int right_option = 0;      // the option that holds the right answer
  char right_letter = ' ';   // its letter in capitals ('A' for 1)
  char right_letter_small = ' ';  // and in small letters ('a' for 1)
  std::string right_answer_text;  // the wording of the right answer in use
  bool is_true_false = false;     // the options are TRUE and FALSE
  int of_the_above_count = 0;     // 1 when an "of the above" answer stands among the options
  std::string generated_stem;     // the stem with this presentation's numbers
  bool numbers_generated = false; // the item's numbers were drawn for this presentation
  // The next preparation keeps these options once, so that the options
  // opened after the stem carry the numbers the stem was shown with.
  bool keep_once = false;
  int drawn_number = 0;           // x, 0 when the stem has no marker
  // The six answers (R1, R2, W1..W4) with the operators replaced by this
  // presentation's numbers; set when numbers were generated.
  std::array<std::string, 6> computed_answers;
};

// The number marker and the six operators, shared by both programs: draws
// x for a stem with "**lo-hi", writes GeneratedStem, and replaces the
// operators in the six answers (R1, R2, W1..W4) of a computed item. With
// `review_rules` the rounding and money rules apply (the review program);
// without them the values are written as computed (printed tests).
struct GeneratedItem {
  std::string stem;                   // the stem with x in place of the marker
  std::array<std::string, 6> answers; // processed R1, R2, W1..W4
  bool numbers_generated = false;
  int x = 0;
};
GeneratedItem GenerateNumbers(const QuestionItem& item, RandomSource& random, bool review_rules);

// Rounds an operator's value the review program's way and writes it as a
// number without its leading blank (3.14159 -> "3.14", 0.0123 -> ".012").
std::string RoundedOperatorValue(double v, bool money);
// The money rule on an answer holding "$".
std::string ApplyMoneyRule(std::string answer);

// PrepareOptions: `option_count` is 3 for ModeReply "1" or empty, 4 for
// "2", 5 otherwise (OptionCountForModeReply). When KeepOnce is set it is
// only cleared.
void PrepareOptions(const QuestionItem& item, int option_count, RandomSource& random,
                    OptionPresentation& presentation);
int OptionCountForModeReply(std::string_view mode_reply);

// Item kinds as the review decides them.
bool IsShortAnswer(const QuestionItem& item);  // all four wrong answers empty
bool IsTrueFalseItem(const QuestionItem& item);
// A computed item: its stem holds the number marker "**". Its R1 is then
// an operator ("**2" is twice the drawn number), never a fixed-order code.
bool IsComputedStem(std::string_view stem);

}  // namespace kv
