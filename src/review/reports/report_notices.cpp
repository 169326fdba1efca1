/*
 * The two specific notices only choose texts, columns and prompt; ShowReportNotice does all the
 * drawing, then blocks on a reply it discards.
 */
#include "review/reports/report_notices.h"

namespace kv {

void ShowReportNotice(Console& console, std::initializer_list<NoticeText> texts,
                      std::string_view prompt, ReadForm form, bool beep) {
  // The records listing can leave the view at rows 4 to 22, so it is widened first, and it stays
  // widened afterwards.
  console.SetView(1, 24);
  console.ClearView();
  if (beep) {
    console.Beep();
    console.Beep();
  }
  for (const NoticeText& text : texts) {
    console.MoveCursor(text.row, text.column);
    console.PutText(text.text);
  }
  console.MoveCursor(12, 19);
  console.SetCursorVisible(CursorMode::Block);
  console.ReadLine(prompt, form);
}

void ShowRecordFileNotice(Console& console, std::string_view what, std::string_view then) {
  // From column 19 like the other notices, further left for a long reason.
  const auto column = [](std::size_t length) {
    // 62 characters from column 19 end at column 80; 70 start at 81 - 70 = 11 and end there too.
    if (length <= 62) return 19;
    return length >= 80 ? 1 : static_cast<int>(81 - length);
  };
  ShowReportNotice(console, {{10, column(what.size()), what}, {11, column(then.size()), then}},
                   "Press <ENTER> key to continue", ReadForm::ItemWithQuestion);
}

void ShowPrinterNotice(Console& console, ReadForm form) {
  ShowReportNotice(console, {{10, 24, "Prepare printer for printing"}},
                   "Please press <ENTER> key to continue", form);
}

}  // namespace kv
