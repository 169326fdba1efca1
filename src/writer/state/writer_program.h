// The write and edit program's state: one object that every screen and task
// of the program takes by reference. The tables have the fixed sizes the
// program works with (200 usable item rows); no globals, so
// a test builds one on a scripted console and a temporary folder.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "basics/file_layer.h"
#include "basics/unicode_text.h"
#include "program/program_context.h"
#include "questions/question_file.h"
#include "writer/state/commands.h"
#include "writer/state/item_selection.h"
#include "writer/state/item_table.h"
#include "writer/state/item_lines.h"
#include "writer/state/menu_text.h"
#include "writer/state/writer_choices.h"

namespace kv {

class TestPrintRunner;

// Which main-menu task is running.
enum class TaskCode {
  None,
  TestFile,        // "1": reply 4
  SelectAndPool,   // "2": reply 2
  CreateAndEnter,  // "3": reply 1
  Directory,       // "4": reply 5
  Printing,        // "6": reply 3
};

// What the key-term find keeps between search commands.
struct FindState {
  // The search after the first blank of the last search command, in
  // capitals; empty when no search is kept (none given yet, or
  // the last one ran to its end).
  std::string search_text;
  bool active = false;  // a find holds a found position
  bool ended = false;   // the last search ran to its end
  // The find window of item entry has been opened since the search began
  // (the first found item gets the larger window).
  bool window_opened = false;
};

// The data file as it was loaded (or last written), for writing it back:
// fields that the author did not change are written as the file held
// them, and a file changed on the disk meanwhile is not replaced unasked.
struct LoadedDataFile {
  QuestionHeading heading;
  bool held = false;  // a file was loaded or written (it may hold no items)
  ItemTable items;    // the items as loaded, numbered alike
  // For each of those items (the first at index 0), where its stem stood
  // split between the item's first and second line (the length of the
  // first).
  std::vector<std::size_t> stem_breaks;
  // The file as it stood when it was loaded or last written; none when
  // there was no such file (or the file layer gives no stamps).
  std::optional<FileStamp> stamp;
  // When the loading stopped before the end of the file (more than 200
  // items, or the text space ran low): the number of items loaded, which
  // a rewrite would keep, losing the rest. 0: the whole file was loaded.
  int cut_short_at = 0;
  // The encoding the file was read in, which a rewrite keeps.
  TextEncoding encoding = TextEncoding::Cp437;
  int ItemCount() const { return items.Size(); }
  // Where the stem of item `number` stood split; its whole length when
  // the break is not known.
  std::size_t StemBreakOf(int number) const {
    const std::size_t stem = items.ItemAt(number).stem.size();
    const auto index = static_cast<std::size_t>(number - 1);
    return index < stem_breaks.size() ? std::min(stem_breaks[index], stem) : stem;
  }
};

inline constexpr const char* kContinueText = "Press <ENTER> key to continue";
inline constexpr const char* kActiveKeysText =
    "Active Keys: Arrows  Home End  BackSpace Delete  Insert  Enter";

struct WriterProgram : ProgramContext {
  WriterProgram(Console& console_in, FileLayer& files_in, const Clock& clock_in,
                RandomSource& random_in, HandOver& hand_over_in, HandOverBlock block_in)
      : ProgramContext(console_in, files_in, clock_in, random_in, hand_over_in,
                       std::move(block_in)),
        item_table(kItemRows),
        pool_table(kItemRows),
        item_order(kItemRows) {}

  MenuText menu_text;                // KVTW.MNU, read once at start
  // The items of the data file in use, at most 200 from number 1 on
  // (number 201 only ever empty).
  ItemTable item_table;
  ItemTable pool_table;  // the items pooled so far, numbered alike
  // The rows of the item table in the order the selecting browse shows
  // them: item_order.NumberAt(place) is the item at that place.
  ItemOrder item_order;

  TaskCode task_code = TaskCode::SelectAndPool;
  std::string data_file_name;  // the data file in use, as typed

  // The data file in use.
  int item_count = 0;  // rows of the item table in use
  int item_total = 0;  // rows handed to writing back
  FindState find;              // the key-term find
  LoadedDataFile loaded_file;  // the data file as it was loaded
  std::string file_title, file_author_date, file_comments;
  // LoadChoice::AddingOnly when the author chose (A)dding only
  // for the data file in use (nothing was loaded; new items go after the
  // file's own).
  LoadChoice adding_only = LoadChoice::Load;
  int items_in_file = 0;    // adding only: the whole items the data file holds
  bool new_file = false;    // the data file does not exist yet: item entry starts it
  LoadChoice load_choice = LoadChoice::Load;  // the default reply, never changed

  // Item entry and editing.
  int current_item = 0;  // the row being entered or edited, the "item #"
  int last_item = 0;     // the place in item_order last shown, found or edited
  int change_count = 0;  // items entered or edited since the file was written
  int erase_count = 0;   // erase marks given since the file was written
  ItemLines editor;      // the item editor's lines, kept until the next display

  // The pool (select and pool task).
  std::string pool_file_name;  // the file the pool is stored in
  int pool_count = 0;          // rows of the pool table in use
  // The total the pooled file's heading shows: the items taken, and those
  // an added old file's heading counted.
  int pool_total = 0;
  std::string pool_comments;   // where the pooled items came from, for the heading
  ItemSelection selection;     // items selected from the data file in use
  // The selecting browse's remembered default replies: the presentation
  // and the selection.
  PresentationMode presentation_default = PresentationMode::FileSequence;
  SelectionMode selection_default = SelectionMode::Manual;
  // A presentation reply that was neither "1" nor "2" becomes the default
  // shown as typed, until a valid reply is given; empty: none.
  std::string presentation_stray;

  // The test file (task "1") and the listing (task "6").
  TestLayoutStyle test_layout_style = TestLayoutStyle::String;  // remembered
  int first_test_number = 1;            // the number of the first test question
  std::string test_file_name;           // the test text file, as typed, or KVTEST.FIL
  int option_count = 4;                 // options per test question; remembered
  // The test questions taken so far, as the lines the test file gets: held
  // until the key is written, so the test file only ever gains whole tests.
  std::string test_text;
  // The answer key's entry of each test question by its place in the test
  // (the first question at index 0), so any first number fits.
  std::vector<std::string> answer_key;
  ListingKind listing_kind = ListingKind::EntireItems;           // remembered
  PrintDestination print_destination = PrintDestination::Screen;  // remembered

  // Operating-system commands of the directory screen: a runner set at
  // start (a test's recorder), else /bin/sh.
  CommandRunner* command_runner = nullptr;
  // What prints a test just written (test_print.h): a test's recorder, else kv print.
  TestPrintRunner* test_print_runner = nullptr;

  // The last 12 characters of the data file name, as the screens show it
  // (whole characters, however many bytes each takes).
  std::string DataFileTail() const {
    std::size_t start = data_file_name.size();
    for (int taken = 0; taken < 12 && start > 0; ++taken) start = PreviousCharStart(data_file_name, start);
    return data_file_name.substr(start);
  }
  // Empties the item table (every cell empty).
  void EmptyItemTable() { item_table.Clear(); }
  void EmptyPoolTable() { pool_table.Clear(); }
};

}  // namespace kv
