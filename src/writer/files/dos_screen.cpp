#include "writer/files/dos_screen.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "basics/capitals.h"
#include "console/console.h"
#include "writer/files/command_runner.h"
#include "writer/files/directory_listing.h"
#include "writer/files/leave_task.h"
#include "writer/state/menu_text.h"
#include "writer/state/show_layout.h"
#include "writer/state/writer_program.h"

namespace kv {
namespace {

constexpr std::string_view kReplyPrompt = "                  ? ";
constexpr int kContinueColumn = 20;

bool IsStopReply(std::string_view reply) {
  return reply == "BYE" || reply == "bye" || reply == "STOP" || reply == "stop";
}

bool IsCommandReply(std::string_view reply) { return reply == "3" || Capitals(reply) == "DOS"; }

// Blanks the row above the cursor, where a reply was just typed, and
// leaves the cursor at its start.
void BlankReplyRow(Console& console) {
  const int top = console.GetScreen().ViewTop();
  console.MoveCursor(std::max(console.CursorRow() - 1, top), 1);
  console.PutText(std::string(kScreenColumns, ' '));
  console.MoveCursor(std::max(console.CursorRow() - 1, top), 1);
}

// Prints the lines from the cursor down. Before a line would scroll one of
// the lines shown since the last pause out of the view, the listing waits
// with ContinueText; each page leaves room for the two rows that close the
// listing (an empty line and its own ContinueText).
void ShowPaged(Console& console, const std::vector<std::string>& lines) {
  const Screen& screen = console.GetScreen();
  const int page = std::max(1, screen.ViewBottom() - screen.ViewTop() + 1 - 2);
  int on_page = 0;
  for (const std::string& line : lines) {
    if (on_page == page) {
      console.PutText(kContinueText);
      console.ReadLine("", ReadForm::ItemWithQuestion);
      BlankReplyRow(console);
      on_page = 0;
    }
    console.PutGlyphs(line);
    console.PutLine();
    ++on_page;
  }
}

// Runs a typed command line with the terminal lent to it.
void RunCommand(WriterProgram& program, const std::string& line) {
  ShellCommandRunner shell;
  CommandRunner& runner = program.command_runner != nullptr ? *program.command_runner : shell;
  program.console.SuspendTerminal();
  try {
    runner.Run(line);
  } catch (...) {
    program.console.ResumeTerminal();
    throw;
  }
  program.console.ResumeTerminal();
}

}  // namespace

TaskOutcome DosScreen(WriterProgram& program) {
  Console& console = program.console;
  // After a command the screen comes again from its top; a loop, so that
  // any number of commands leaves the stack as it was.
  for (;;) {
    if (program.task_code == TaskCode::Directory) {
      console.SetView(1, 24);
      console.ClearView();
      console.MoveCursor(2, 1);
      ShowLayout(console, program.menu_text, kDirectoryLayout);
    }
    ShowLayout(console, program.menu_text, kCommandHelpLayout);
    const std::string reply = console.ReadLine(kReplyPrompt, ReadForm::Verbatim);
    if (IsStopReply(reply)) return TaskOutcome::kLeave;
    BlankReplyRow(console);
    if (reply.empty()) return TaskOutcome::kGoOn;

    if (IsCommandReply(reply)) {
      const std::string line = console.ReadLine("?", ReadForm::ItemWithQuestion);
      if (line.empty()) return TaskOutcome::kGoOn;
      // BYE leaves here as at the screen's own prompt: it is no command.
      if (IsLeaveReply(line)) return TaskOutcome::kLeave;
      RunCommand(program, line);
      console.PutLine();
      console.TabTo(kContinueColumn);
      console.ReadLine(kContinueText, ReadForm::ItemWithQuestion);
      continue;
    }

    // "1" stands for every file, "2" for every file in columns; anything
    // else is a name or pattern, a short one taking a "*" at its end.
    const std::string pattern = reply == "1" ? "*.*" : reply == "2" ? "*.*/w" : reply;
    ShowPaged(console, DirectoryListing(WithShortPatternStar(pattern)));
    console.PutLine();
    console.PutText(kContinueText);
    console.ReadLine("", ReadForm::ItemWithQuestion);
    return TaskOutcome::kGoOn;
  }
}

}  // namespace kv
