// A review program with one current question, for the answering styles:
// a small bank in CRAM, the presentation set by hand, the options printed
// below the stem, and the screen kept at every pause so that the messages
// cleared after their pause can be read.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "console/screen.h"
#include "review/session/question_loop.h"
#include "review/engine/question_pool.h"
#include "review/engine/status_panel.h"
#include "review/engine/style_prompts.h"
#include "review/state/review_program.h"
#include "review/review_fixture.h"

namespace kv::testing {

// The options of a presentation, A first; `right` is 1-based.
inline OptionPresentation Presented(const std::vector<std::string>& texts, int right) {
  OptionPresentation p;
  for (std::size_t i = 0; i < texts.size(); ++i) p.option_text[i + 1] = texts[i];
  p.option_total = static_cast<int>(texts.size());
  p.right_option = right;
  p.right_letter = static_cast<char>('A' + right - 1);
  p.right_letter_small = static_cast<char>('a' + right - 1);
  p.right_answer_text = texts.at(static_cast<std::size_t>(right - 1));
  return p;
}

inline QuestionItem Item(std::string stem, std::string r1, std::string r2,
                         std::array<std::string, 4> wrong) {
  return QuestionItem{std::move(stem), std::move(r1), std::move(r2), std::move(wrong)};
}

struct AnsweringFixture : ReviewFixture {
  // Makes `item` the first question of a CRAM review of it and one filler
  // item, with the stem printed from row 7 and the panel drawn.
  void Ask(const QuestionItem& item, const OptionPresentation& presentation,
           AnswerStyle style = AnswerStyle::Student) {
    program.bank.items = {item, Item("Filler question", "filler", "", {"x", "y", "z", ""})};
    program.settings.mode_reply = "1";
    program.settings.review_mode = ReviewMode::Cram;
    program.settings.review_size = 2;
    FillPool(program.review.pool, 2);
    ReviewTally& tally = program.tally;
    ResetTally(tally, 50);
    SetReviewSize(tally, 2);
    CountPresented(tally);
    CurrentQuestion& q = program.review.question;
    q = CurrentQuestion{};
    q.item_number = 1;
    q.slot = 1;
    q.style = style;
    program.review.options = presentation;
    DrawPanel(program);
    console.SetView(6, 19);
    console.ClearView();
    console.MoveCursor(7, 1);
    PrintStem(program);
    q.stem_end_row = console.CursorRow();
  }

  // The options below the stem, as the Scholar (no letters) or the
  // Scientist and Pupil styles (letters) show them.
  void PrintOptions(bool letters) {
    CurrentQuestion& q = program.review.question;
    q.options_open = true;
    console.SetView(1, 19);
    console.MoveCursor(q.stem_end_row + 1, 1);
    program.review.layout = OptionLayout{};
    const OptionPresentation& p = program.review.options;
    for (int k = 1; k <= p.option_total; ++k) {
      const std::string lead = letters ? std::string(1, static_cast<char>('A' + k - 1)) + ") " : "   ";
      PrintOption(program, lead + p.option_text[static_cast<std::size_t>(k)]);
    }
    q.tries_left = program.review.layout.options_printed - 1;
  }

  // Asks the current style's prompt and hands the reply to the question
  // loop's dispatcher, going down the styles on StyleChanged and asking
  // again on AskAgain, until the question is finished or goes back to the
  // REPORT prompt or opens its options.
  ReviewOutcome Drive() {
    for (int asked = 0; asked < 20; ++asked) {
      CurrentQuestion& q = program.review.question;
      const std::string reply = AskStylePrompt(program);
      const ReviewOutcome outcome = HandleStyleReply(program, reply);
      if (outcome == ReviewOutcome::StyleChanged) {
        q.tries_left = program.review.layout.options_printed - 1;
        continue;
      }
      if (outcome != ReviewOutcome::AskAgain) return outcome;
    }
    ADD_FAILURE() << "the prompt was asked 20 times";
    return ReviewOutcome::Finished;
  }

  static std::string AtIn(const Screen& screen, int row, int column, int length) {
    return screen.Text(row, column, length);
  }
  // True when some screen kept at a pause shows `text` at the place.
  bool ShownAtPause(int row, int column, const std::string& text) const {
    for (const Screen& screen : keys.PauseSnapshots()) {
      if (screen.Text(row, column, static_cast<int>(text.size())) == text) return true;
    }
    return false;
  }
  int RightCount() const { return program.tally.RightCount(); }
  int WrongCount() const { return program.tally.WrongCount(); }
};

}  // namespace kv::testing
