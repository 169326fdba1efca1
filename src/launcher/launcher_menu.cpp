/*
 * Runs the launcher's menu as one loop in RunMenu: draw the screen, read a choice, act on it, and
 * show the outcome as a notice at the next drawing. The settings and the set of keys given for
 * this run only are RunMenu's own copies; changing a setting there drops its key, and Save and
 * MayQuit use the keys that remain to decide what reaches the file. The loop ends when MayQuit
 * agrees, or with a hand-over that does not come back.
 */
#include "launcher/launcher_menu.h"

#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "basics/capitals.h"
#include "basics/text_encoding.h"
#include "basics/text_trim.h"
#include "console/wrap_print.h"
#include "handover/whole_number.h"
#include "launcher/launch_plan.h"

namespace kv {

namespace {

constexpr int kNoticeRow = 20;
constexpr int kPromptRow = 22;
// The labels in Draw are 16 characters wide, so values begin in column 17; Shown cuts a value to
// 80 - 17 = 63 bytes, which ends it by column 79.
constexpr int kValueColumn = 17;
// Notices are wrapped from column 4 to column 79; rows 19 to 21 hold them.
constexpr WrapLayout kNoticeWrap{76, 4};
constexpr std::size_t kNoticeRows = 3;
// MayQuit compares a notice with this text to learn whether Save succeeded, so Save must return it
// for success alone.
constexpr const char* kSavedNotice = "Settings saved.";

// Control codes as blanks, so that they neither move the cursor nor sound
// the bell.
std::string Printable(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    // The cast matters where char is signed: a byte such as 0x82 would be negative there, count as
    // below 32 and be blanked.
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  }
  return shown;
}

// A setting as the menu shows it: one row at most.
std::string Shown(std::string_view value) { return Printable(value.substr(0, 80 - kValueColumn)); }

// The printer as a remote user sees it: a file by its name, a command only
// as being one.
std::string ShownPrinter(const std::string& printer, bool bbs) {
  if (bbs && printer.starts_with('|')) return "a command (not shown in BBS mode)";
  return Shown(printer);
}

// The rows of a notice: one or two from row 20, three from row 19; of a
// longer one its first line and its last two, where the reason stands.
std::vector<std::string> NoticeRows(const std::string& notice) {
  std::vector<std::string> lines = WrapPrintLines(Printable(notice), kNoticeWrap);
  // Of five lines the erase takes the second and third and leaves the first, fourth and fifth.
  if (lines.size() > kNoticeRows) lines.erase(lines.begin() + 1, lines.end() - (kNoticeRows - 1));
  return lines;
}

// Choice 5 offers this text, such as "7,0", as the current reply and parses it again, so its form
// must stay one that the split at the comma accepts.
std::string ColoursText(const LauncherSettings& settings) {
  return std::to_string(settings.foreground) + "," + std::to_string(settings.background);
}

}  // namespace

void LauncherProgram::Draw(const LauncherSettings& settings, const std::string& notice) {
  const bool bbs = IsBbsModeWord(settings.mode);
  console_.SetColors(7, 0);
  console_.SetView(1, 24);
  console_.ClearView();
  console_.SetCursorVisible(CursorMode::Underline);
  console_.MoveCursor(2, 25);
  console_.PutText("Quantity and Quality of Learning");
  console_.MoveCursor(3, 37);
  console_.PutText("Launcher");
  console_.MoveCursor(4, 1);
  console_.PutRule();

  struct Row {
    int row;
    const char* label;  // with its number, or blanks when it cannot change
    std::string value;
  };
  const Row rows[] = {
      {6, "   1  Name      ", Shown(settings.name)},
      {7, "   2  Site      ", Shown(settings.site)},
      {8, bbs ? "      Mode      " : "   3  Mode      ", Shown(settings.mode)},
      {9, "   4  Sound     ", Shown(settings.sound)},
      {10, "   5  Colours   ", ColoursText(settings)},
      {11, bbs ? "      Printer   " : "   6  Printer   ", ShownPrinter(settings.printer, bbs)},
  };
  for (const Row& row : rows) {
    console_.MoveCursor(row.row, 1);
    console_.PutText(row.label);
    console_.PutText(row.value);
  }

  int row = 13;
  // Rows are handed out as choices are added, so leaving out W in BBS mode moves S and Q up to
  // rows 14 and 15 with no gap.
  auto choice = [&](std::string_view text) {
    console_.MoveCursor(row++, 1);
    console_.PutText(text);
  };
  choice("   R  Start the review program");
  if (!bbs) choice("   W  Start the write and edit program");
  choice("   S  Save these settings");
  choice("   Q  Quit");

  console_.MoveCursor(18, 1);
  console_.PutRule();
  if (!notice.empty()) {
    const std::vector<std::string> lines = NoticeRows(notice);
    int notice_row = lines.size() < kNoticeRows ? kNoticeRow : kPromptRow - static_cast<int>(kNoticeRows);
    for (const std::string& line : lines) {
      console_.MoveCursor(notice_row++, kNoticeWrap.column);
      console_.PutText(line);
    }
  }
  console_.MoveCursor(kPromptRow, 1);
}

// An empty reply falls back to `current`, so Enter alone cannot empty a value that is set. A reply
// of blanks comes back as typed, and callers that trim it deal with the empty result.
std::string LauncherProgram::AskText(const std::string& prompt, const std::string& current) {
  console_.MoveCursor(kPromptRow, 1);
  console_.PutText(std::string(79, ' '));  // the choice just typed
  console_.MoveCursor(kPromptRow, 1);
  if (current.empty()) return console_.ReadLine(prompt, ReadForm::Verbatim);
  // The value shown is kept when the reply is empty.
  std::string reply = console_.ReadLine(prompt, ReadForm::Verbatim, current);
  return reply.empty() ? current : reply;
}

std::string LauncherProgram::AskIdentity(const LauncherSettings& settings, const std::string& prompt,
                                         const std::string& current) {
  // A refused reply is not stored, so the next turn offers the same `current` again. The redraw is
  // what puts the refusal on the screen, since RunMenu draws only between choices.
  for (;;) {
    std::string reply = AskText(prompt, current);
    if (HasCp437Form(reply)) return reply;
    Draw(settings, std::string(kNoCp437FormRefusal));
  }
}

std::string LauncherProgram::Start(const std::string& program, const LauncherSettings& settings,
                                   const HandOverBlock& carried, const SettingKeys& given) {
  if (settings.name.empty() || settings.site.empty()) {
    return "Please enter a name (1) and a site (2) first.";
  }
  hand_over_.HandOverTo(program, BlockToStart(settings, "menu", carried, given));
  std::abort();  // a hand-over never comes back
}

std::string LauncherProgram::Save(const LauncherSettings& settings, const SettingKeys& given) {
  // A remote user's name and this run's options must not become the
  // operator's settings, nor a saved BBS word take the mode away locally.
  if (IsBbsModeWord(settings.mode)) return "Settings are not saved in BBS mode.";
  std::string error;
  // The file is read afresh so that a key in `given` writes back what the file holds now: with
  // sound N from the command line and Y in the file, Y is written.
  const LauncherSettings to_save = WithSavedValues(settings, LoadSettings(settings_path_), given);
  return SaveSettings(settings_path_, to_save, error) ? kSavedNotice : "Cannot save the settings: " + error;
}

bool LauncherProgram::MayQuit(const LauncherSettings& settings, const SettingKeys& given, std::string& notice) {
  if (IsBbsModeWord(settings.mode)) return true;
  const LauncherSettings saved = LoadSettings(settings_path_);
  // Compares what Save would write, not what the menu shows, so a difference that comes from
  // options alone asks no question.
  if (WithSavedValues(settings, saved, given) == saved) return true;
  // Asks until the answer is Y or N. N leaves without saving; Y leaves only if the save worked,
  // and otherwise the reason in `notice` appears when RunMenu draws again.
  for (;;) {
    console_.MoveCursor(kPromptRow, 1);
    console_.PutText(std::string(79, ' '));  // the choice just typed
    console_.MoveCursor(kPromptRow, 1);
    const std::string answer =
        Capitals(TrimBlanks(console_.ReadLine("   Save the settings (Y/N)", ReadForm::ItemWithQuestion)));
    if (answer == "N") return true;
    if (answer == "Y") {
      notice = Save(settings, given);
      return notice == kSavedNotice;
    }
  }
}

void LauncherProgram::RunMenu(LauncherSettings settings, const HandOverBlock& carried, SettingKeys given,
                              std::string notice) {
  for (;;) {
    // Worked out anew each turn because choice 3 can change the mode; once it is a BBS word, 3, 6
    // and W are refused and the menu offers no way back.
    const bool bbs = IsBbsModeWord(settings.mode);
    Draw(settings, notice);
    // Cleared only after the drawing, so that a notice shows once, and before the choice is
    // handled, which may set a new one.
    notice.clear();
    const std::string reply = Capitals(TrimBlanks(console_.ReadLine("   Your choice", ReadForm::ItemWithQuestion)));

    if (reply == "1") {
      settings.name = AskIdentity(settings, "   Name: ", settings.name);
      given.erase("name");
    } else if (reply == "2") {
      settings.site = AskIdentity(settings, "   Site: ", settings.site);
      given.erase("site");
    } else if (reply == "3" && !bbs) {
      settings.mode = TrimBlanks(AskText("   Mode word (LOCAL, BBS, BBSGAME or FULLGAME): ", settings.mode));
      if (settings.mode.empty()) settings.mode = "LOCAL";
      given.erase("mode");
    } else if (reply == "4") {
      settings.sound = settings.sound == "Y" ? "N" : "Y";
      given.erase("sound");
    } else if (reply == "5") {
      const std::string text(TrimBlanks(AskText("   Colours as FG,BG: ", ColoursText(settings))));
      const std::size_t comma = text.find(',');
      const std::optional<int> foreground =
          comma == std::string::npos ? std::nullopt : ParseNumber(TrimBlanks(text.substr(0, comma)));
      const std::optional<int> background =
          comma == std::string::npos ? std::nullopt : ParseNumber(TrimBlanks(text.substr(comma + 1)));
      // The pair is taken whole or not at all: "7, 1" gives 7 and 1, while "32,0" or a text
      // without a comma leaves both colours and their keys as they were.
      if (foreground && background && ColoursAllowed(*foreground, *background)) {
        settings.foreground = *foreground;
        settings.background = *background;
        given.erase("foreground");
        given.erase("background");
      } else {
        notice = "Colours are FG,BG with FG 0 to 31 and BG 0 to 7.";
      }
    } else if (reply == "6" && !bbs) {
      settings.printer = TrimBlanks(AskText("   Printer file, or | and a command: ", settings.printer));
      // Enter keeps the present printer, so a reply of blanks is the way to get the default back.
      if (settings.printer.empty()) settings.printer = LauncherSettings{}.printer;
      given.erase("printer");
    } else if (reply == "R") {
      notice = Start("kvvr", settings, carried, given);
    } else if (reply == "W" && !bbs) {
      notice = Start("kvtw", settings, carried, given);
    } else if (reply == "S") {
      notice = Save(settings, given);
    } else if (reply == "Q") {
      if (MayQuit(settings, given, notice)) return;
    } else {
      notice = "Please choose one of the numbers or letters shown.";
    }
  }
}

}  // namespace kv
