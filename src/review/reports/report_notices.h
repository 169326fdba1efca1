// The notices the reports share: a cleared page, the texts at their rows
// and columns, and a prompt at row 12, column 19 that waits for ENTER.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "console/console.h"

namespace kv {

struct NoticeText {
  int row;
  int column;
  std::string_view text;
};

// With `beep` the bell sounds twice first (the disk and printer notices).
void ShowReportNotice(Console& console, std::initializer_list<NoticeText> texts,
                      std::string_view prompt, ReadForm form, bool beep = true);

// A record file that could not be read or written: `what` ("OLDREPRT.REC
// could not be written: Permission denied") at row 10 and the optional
// `then` below it, moved left when too long for the row, with a beep and
// a wait for ENTER.
void ShowRecordFileNotice(Console& console, std::string_view what, std::string_view then = {});

// "Prepare printer for printing"; the reports word its prompt with or
// without "? " (`form`).
void ShowPrinterNotice(Console& console, ReadForm form);

}  // namespace kv
