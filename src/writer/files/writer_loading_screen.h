// The write program's loading screen: the frame drawn before the items of a
// data file are read, the two figures after every item as the question-file
// reader reports them, and the notices that end the loading.
#pragma once

#include <string>

#include "questions/question_file.h"

namespace kv {

class Console;

// The caller clears the view first (the whole screen is the view). The
// frame puts "Checking for complete items and heading." at row 3 and the
// file name at row 7, column 16, and the labels "Total Free Memory:" and
// "Question File Space:" at rows 9 and 10, column 16; the figures go to
// column 37 of those rows.
class WriterLoadingScreen : public QuestionFileObserver {
 public:
  explicit WriterLoadingScreen(Console& console) : console_(console) {}

  // The frame, with the data file name as typed.
  void ShowFrame(const std::string& data_file_name);

  // The free memory and the free text space after the item.
  void ItemRead(int count, const TextSpace& space) override;
  // "The first 200 questions have been input." at row 12, column 16, and
  // a pause of 3 seconds, so that the author sees the file was cut.
  void ItemLimitReached() override;
  // The low-memory notice and its ENTER prompt.
  void TextSpaceLow(int count, const TextSpace& space) override;

  // The end of a loading that kept its items: the item total at column 15.
  void ShowLoaded(int item_total);
  // The end of a loading that the end of the file cut short after `lines`
  // lines of an item: the file is refused.
  void ShowCutShort(int lines);
  // The notice for a file without items, for the tasks that need items:
  // three bells, the notice and a 10-second pause.
  void ShowNoItems();

 private:
  void ShowFigures(const TextSpace& space);
  void EndOfLoading();

  Console& console_;
};

}  // namespace kv
