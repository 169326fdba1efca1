// The QUESTION FILE MENU: the offer of a handed-over file, the listing of
// the catalogue, the reply, the loading screen and the failure notices.
#include "review/catalogue/question_file_menu.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "basics/capitals.h"
#include "console/console.h"
#include "basics/file_condition.h"
#include "basics/file_layer.h"
#include "basics/local_paths.h"
#include "basics/reply_words.h"
#include "basics/text_trim.h"
#include "console/wrap_print.h"
#include "handover/handover_block.h"
#include "questions/answer_log_line.h"
#include "questions/question_file.h"
#include "review/state/catalogue.h"
#include "review/catalogue/catalogue_editor.h"
#include "review/catalogue/loading_screen.h"
#include "review/state/review_program.h"
#include "review/catalogue/catalogue_reader.h"

namespace kv {

namespace {

constexpr const char* kEditHint = "<Enter (E)dit to edit QUESTFIL.MNU>";
constexpr const char* kNoCatalogue = "No QUESTFIL.MNU";

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// A held name line is "<number>   <name>"; a description line begins with
// a blank.
bool IsNameLine(std::string_view held) { return !held.empty() && held.front() != ' '; }

std::string_view NameOf(std::string_view held) {
  const std::size_t blanks = held.find(' ');
  if (blanks == std::string_view::npos) return {};
  const std::size_t name = held.find_first_not_of(' ', blanks);
  // The name itself never begins with a blank, so the three blanks end here.
  return name == std::string_view::npos ? std::string_view{} : held.substr(name);
}

// The file number as the reply is compared with it: the first four
// characters of the held line without trailing blanks.
std::string_view FileNumberOf(std::string_view held) {
  return WithoutTrailingBlanks(held.substr(0, 4));
}

// The part of a name after its last folder separator.
std::string_view LastPart(std::string_view name) {
  const std::size_t separator = name.find_last_of("\\/");
  return separator == std::string_view::npos ? name : name.substr(separator + 1);
}

// What stands on row 16 while an entry is listed.
std::string FullName(std::string_view held, const std::string& common_path) {
  if (Contains(held, ":")) return std::string(held);
  if (common_path.starts_with("No COMM")) return std::string(held);
  if (common_path.starts_with("No TEST")) return {};
  const std::string_view name = NameOf(held);
  return std::string(held.substr(0, held.size() - name.size())) + common_path + std::string(name);
}

void ShowHandedOverOffer(Console& console, std::string_view file) {
  console.SetView(1, 24);
  console.ClearView();
  console.MoveCursor(10, 5);
  console.PutLine("Press <ENTER> key for " + Capitals(file));
  console.PutLine();
  console.MoveCursorColumn(5);
}

void DrawMenuFrame(Console& console) {
  console.SetView(1, 24);
  console.ClearView();
  console.MoveCursor(15, 1);
  console.PutRule();
  console.MoveCursor(17, 1);
  console.PutRule();
  console.MoveCursor(24, 21);
  console.PutText(kEditHint);
  console.MoveCursor(1, 28);
  console.PutText("QUESTION FILE MENU");
  console.MoveCursor(2, 1);
  console.PutRule();
  console.MoveCursor(3, 1);
  console.PutText(" #    FILE NAME");
  console.MoveCursor(3, 40);
  console.PutText("DESCRIPTION");
  console.MoveCursor(4, 1);
  console.PutRule();
  console.SetView(5, 14);
  console.MoveCursor(14, 1);
}

// The pause before a further name line; returns the learner's reply.
std::string AskForMore(Console& console) {
  const int row = console.CursorRow();
  console.SetView(21, 22);
  console.MoveCursor(21, 15);
  console.PutText("Press <ENTER> key for more or Enter File Number.");
  console.MoveCursor(22, 19);
  std::string reply = console.ReadLine("", ReadForm::Item);
  console.SetView(5, 14);
  console.MoveCursor(row, 1);
  console.PutLine();
  return reply;
}

void ListNameLine(Console& console, const std::string& held, const std::string& common_path) {
  console.PutLine();
  const int row = console.CursorRow();
  console.SetView(16, 16);
  console.ClearView();
  console.MoveCursor(16, 19);
  console.PutText(FullName(held, common_path));
  console.SetView(5, 14);
  console.MoveCursor(row, 1);
  console.PutText(held.substr(0, 4));
  console.TabTo(5);
  console.PutText(LastPart(NameOf(held)));
}

// The held line's blank puts a description at column 19. One too long for
// the rest of the row (the editor may leave a long last line) is wrapped
// at its blanks to the editor's width, every further row at column 19,
// instead of running on from column 1 of the next row.
void ListDescriptionLine(Console& console, std::string_view held, int number_in_entry) {
  constexpr std::size_t kRoomOnTheRow = 62;  // columns 19 to 80
  constexpr int kWrapWidth = 60;
  if (number_in_entry >= 3) console.PutLine();
  console.TabTo(18);
  if (held.size() <= 1 + kRoomOnTheRow) {
    console.PutText(held);
    return;
  }
  bool first_row = true;
  for (const std::string& row : WrappedLines(std::string_view(held).substr(1), kWrapWidth)) {
    if (!first_row) {
      console.PutLine();
      console.TabTo(18);
    }
    first_row = false;
    console.PutText(" " + row);
  }
}

// The prompt after the last catalogue line.
std::string AskAfterListing(Console& console, std::string_view common_path) {
  if (common_path == kNoCatalogue) {
    console.PutText(common_path);
    console.PutText("  Enter complete path and file name or BYE");
    console.TabTo(16);
    return console.ReadLine("", ReadForm::ItemWithQuestion);
  }
  const int row = console.CursorRow();
  console.SetView(21, 24);
  console.ClearView();
  console.MoveCursor(24, 31);
  console.PutText("<or enter BYE>");
  console.MoveCursor(21, 3);
  console.PutText("Enter File Number or Complete Path and Name or Press <ENTER> key for more.");
  console.MoveCursor(22, 21);
  std::string reply = console.ReadLine("", ReadForm::Item);
  console.ClearView();
  console.MoveCursor(24, 21);
  console.PutText(kEditHint);
  console.SetView(5, 14);
  console.MoveCursor(row, 1);
  console.PutLine();
  console.PutLine();
  return reply;
}

// Lists the catalogue inside rows 5 to 14 until the learner replies; an
// empty reply lists it again from its first line.
std::string ListUntilReply(Console& console, const Catalogue& catalogue) {
  for (;;) {
    bool first_name = true;
    int descriptions = 0;
    for (const std::string& held : catalogue.lines) {
      if (IsNameLine(held)) {
        if (!first_name) {
          std::string reply = AskForMore(console);
          if (!reply.empty()) return reply;
        }
        first_name = false;
        descriptions = 0;
        ListNameLine(console, held, catalogue.common_path);
      } else {
        ListDescriptionLine(console, held, ++descriptions);
      }
    }
    std::string reply = AskAfterListing(console, catalogue.common_path);
    if (!reply.empty()) return reply;
  }
}

void ShowSysopOnly(Console& console) {
  console.SetView(1, 24);
  console.ClearView();
  console.MoveCursor(10, 18);
  console.PutText("Only SYSOP can edit BBS QUESTFIL.MNU");
  console.Pause(3);
}

enum class NoticeKind { NotFound, PathNotFound };

// The notice after a failed choice; the reply to it is read and ignored.
void ShowLoadNotice(Console& console, const std::string& menu_reply, NoticeKind kind) {
  console.SetView(1, 24);
  console.ClearView();
  if (kind == NoticeKind::PathNotFound) {
    console.MoveCursor(10, 10);
    console.PutLine(menu_reply + "  Path not found or disk not ready.");
    console.PutLine();
    console.MoveCursorColumn(10);
  } else if (Contains(menu_reply, "COMMENT.#")) {
    console.MoveCursor(10, 15);
    console.PutLine(menu_reply + " is a comment without a question file.");
    console.MoveCursorColumn(15);
    console.PutLine("Please make a new question file selection.");
    console.PutLine();
    console.MoveCursorColumn(15);
  } else {
    console.MoveCursor(10, 15);
    console.PutLine(menu_reply + " was not found.");
    console.PutLine();
    console.MoveCursorColumn(15);
  }
  console.ReadLine("Press <ENTER> to continue", ReadForm::ItemWithQuestion);
  console.ClearView();
}

// Loads the chosen file on the loading screen. The program's bank and text
// space change only when the file has been read; a failed choice shows its
// notice and leaves the old bank whole.
bool LoadChosenFile(ReviewProgram& program, const std::string& menu_reply,
                    const std::vector<std::string>* beneath) {
  Console& console = program.console;
  console.SetView(1, 24);
  console.ClearView();
  console.MoveCursor(6, 1);
  TextSpace space = program.text_space;
  try {
    LoadingScreen screen(console);
    QuestionBank bank = LoadQuestionFile(menu_reply, program.files, space, screen, beneath);
    bank.file_path = menu_reply;
    program.bank = std::move(bank);
    program.text_space = space;
    // The loading screen with its heading and figures reaches the terminal
    // even when the next screen follows at once.
    console.Flush();
    return true;
  } catch (const FileError& error) {
    switch (error.Condition()) {
      case FileCondition::FileNotFound:
      case FileCondition::BadFileName:
      // A folder given as a file or a file without permission: the learner
      // chooses again rather than the program ending.
      case FileCondition::FileAccessError:
        ShowLoadNotice(console, menu_reply, NoticeKind::NotFound);
        return false;
      case FileCondition::PathNotFound:
      case FileCondition::DiskNotReady:
        ShowLoadNotice(console, menu_reply, NoticeKind::PathNotFound);
        return false;
      default:
        throw;
    }
  }
}

// The catalogue entry whose file number is the reply, if any.
const std::string* MatchFileNumber(const Catalogue& catalogue, std::string_view reply) {
  for (const std::string& held : catalogue.lines) {
    if (IsNameLine(held) && FileNumberOf(held) == reply) return &held;
  }
  return nullptr;
}

bool IsEdit(std::string_view reply) {
  const std::string capitals = Capitals(reply);
  return capitals == "E" || capitals == "EDIT";
}

}  // namespace

bool IsNameAllowedInBbsMode(std::string_view typed) {
  if (IsCompletePath(typed)) return false;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = typed.find_first_of("\\/", start);
    const std::string_view part =
        typed.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

namespace {

// The folders a remote user's typed name may lead into: the current folder
// and the catalogue's common path.
std::vector<std::string> BbsFolders(const Catalogue& catalogue) {
  std::vector<std::string> folders = {"."};
  const std::string& common = catalogue.common_path;
  if (!common.empty() && !common.starts_with("No ")) folders.push_back(common);
  return folders;
}

// A name typed in local mode that is not in the current folder is looked
// for under the common path, as the catalogue's own names are and as a
// remote user's names are looked for beneath both folders. Without such a
// file the name stays as typed, for its notice.
std::string LocalNameOf(const ReviewProgram& program, const std::string& typed) {
  const std::vector<std::string> folders = BbsFolders(program.catalogue);
  if (folders.size() < 2 || IsCompletePath(typed) || program.files.FileExists(typed)) return typed;
  std::string common = folders[1];
  if (!common.ends_with('\\') && !common.ends_with('/')) common += '\\';
  const std::string beneath = common + typed;
  return program.files.FileExists(beneath) ? beneath : typed;
}

}  // namespace

bool ChooseQuestionFile(ReviewProgram& program) {
  Console& console = program.console;
  const bool bbs_mode = IsBbsMode(program.block);
  std::string menu_reply;
  bool load_handed_over = false;
  // Anything else typed at the offer is the learner's choice, taken as a
  // reply to the menu.
  std::optional<std::string> typed_at_offer;

  if (!program.block.file_hand_over.empty()) {
    menu_reply = program.block.file_hand_over;
    ShowHandedOverOffer(console, menu_reply);
    std::string reply = console.ReadLine("or enter (T)est File Menu. ", ReadForm::Item);
    program.block.file_hand_over.clear();
    program.settings.mode_reply.clear();
    const std::string capitals = Capitals(reply);
    if (WithoutTrailingBlanks(reply).empty()) {
      load_handed_over = true;
    } else if (capitals != "T" && capitals != "TEST") {
      typed_at_offer = std::move(reply);
    }
  }

  for (;;) {
    if (load_handed_over) {
      load_handed_over = false;
      // A handed-over name is held to the same rule as a typed one.
      if (bbs_mode && !IsNameAllowedInBbsMode(menu_reply)) {
        ShowLoadNotice(console, menu_reply, NoticeKind::NotFound);
        continue;
      }
      const std::vector<std::string> folders = BbsFolders(program.catalogue);
      if (LoadChosenFile(program, menu_reply, bbs_mode ? &folders : nullptr)) return true;
      continue;
    }

    if (typed_at_offer) {
      menu_reply = std::move(*typed_at_offer);
      typed_at_offer.reset();
    } else {
      DrawMenuFrame(console);
      menu_reply = ListUntilReply(console, program.catalogue);
    }

    if (IsBye(menu_reply)) return false;
    if (IsEdit(menu_reply)) {
      if (bbs_mode) {
        ShowSysopOnly(console);
      } else {
        console.SetView(1, 24);
        console.ClearView();
        console.MoveCursor(10, 1);
        EditCatalogue(program);
        ReadCatalogue(program);
      }
      continue;
    }

    bool typed_name = true;
    if (!Contains(menu_reply, ":")) {
      if (const std::string* held = MatchFileNumber(program.catalogue, menu_reply)) {
        typed_name = false;
        // A catalogue line may end with blanks (earlier editors ended every
        // line with one); the name of the file never does.
        const std::string name(WithoutTrailingBlanks(NameOf(*held)));
        if (Contains(name, ":")) {
          menu_reply = name;
        } else {
          const std::string& common = program.catalogue.common_path;
          menu_reply = (common.starts_with("No ") ? std::string() : common) + name;
        }
      }
    }

    // A remote user may not reach beyond the catalogue and the current
    // folder, neither by the name typed nor by a link it leads through: the
    // file is opened beneath those folders, in one step.
    const bool confined = bbs_mode && typed_name;
    // The answer log holds every learner's answers: it is never opened as
    // a question file.
    if ((confined && !IsNameAllowedInBbsMode(menu_reply)) || ReviewName(menu_reply) == kAnswerLogFile) {
      ShowLoadNotice(console, menu_reply, NoticeKind::NotFound);
      continue;
    }
    if (typed_name && !bbs_mode) menu_reply = LocalNameOf(program, menu_reply);
    const std::vector<std::string> folders = BbsFolders(program.catalogue);
    if (LoadChosenFile(program, menu_reply, confined ? &folders : nullptr)) return true;
  }
}

}  // namespace kv
