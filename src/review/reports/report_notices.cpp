#include "review/reports/report_notices.h"

namespace kv {

void ShowReportNotice(Console& console, std::initializer_list<NoticeText> texts,
                      std::string_view prompt, ReadForm form, bool beep) {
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

void ShowPrinterNotice(Console& console, ReadForm form) {
  ShowReportNotice(console, {{10, 24, "Prepare printer for printing"}},
                   "Please press <ENTER> key to continue", form);
}

}  // namespace kv
