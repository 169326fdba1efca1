// The review program's loading screen, drawn as the question-file reader
// reports its progress.
#pragma once

#include "questions/question_file.h"

namespace kv {

class Console;

// The heading lines at column 10 with their labels, "Total Free Memory:"
// and "Question File Space:" at rows 12 and 13, column 16, the two figures
// at column 37 after each item, and the two notices that end a loading
// early: the 200-item notice (row 15, column 10, bell, 3-second pause) and
// the low-memory notice with its ENTER prompt. An item cut short by the end
// of the file is dropped without a word. The caller clears the screen and
// puts the cursor at row 6 first.
class LoadingScreen : public QuestionFileObserver {
 public:
  explicit LoadingScreen(Console& console) : console_(console) {}

  void HeadingRead(const QuestionHeading& heading) override;
  void ItemRead(int count, const TextSpace& space) override;
  void ItemLimitReached() override;
  // The figures as they stand, then the notice and its prompt.
  void TextSpaceLow(int count, const TextSpace& space) override;

 private:
  void ShowFigures(const TextSpace& space);

  Console& console_;
};

}  // namespace kv
