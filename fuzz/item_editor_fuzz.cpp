// Fuzzes the item editor's key loop over an item: a fuzzed item (or a new,
// empty one) in a row of the item table, then fuzzed keys on the scripted
// console, then Enter until editing ends. An item finished is written by
// the writing rules and read back by the question-file reader: its eight
// lines read as one whole item, the same item. Fields nobody typed into
// keep their text; Esc gives an existing item back exactly and drops a new
// one.
//
// Input: one byte of flags (1: a new item; the rest: the row), the seven
// fields Q1, R1, R2, W1 to W4 each up to a zero byte, then the keys (see
// KeyOf).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "console/backend.h"
#include "basics/file_condition.h"
#include "basics/file_helpers.h"
#include "basics/file_layer.h"
#include "console/scripted_backend.h"
#include "console/text_lines.h"
#include "basics/text_trim.h"
#include "fuzz_input.h"
#include "questions/question_file.h"
#include "writer/state/item_table.h"
#include "writer/items/item_editor.h"
#include "writer/state/item_lines.h"
#include "writer_harness.h"

using namespace kv;

namespace {

constexpr std::size_t kMostKeys = 3000;
// Enter keys after the fuzzed ones: enough to walk down any item and end.
constexpr int kClosingEnters = 64;

const QuestionHeading kHeading{"Edited item", "Fuzz Author 03-04-2026", "One item"};

// A key that may change the text: a character, Backspace or Delete.
bool ChangesText(const std::string& key) {
  return IsTypedCharacter(key) || key == keys::kBackspace || key == keys::kDelete;
}

// The item as the question-file reader must give it back from `lines`,
// the eight lines the writing made of it: the encoding rule applied.
QuestionItem ExpectedItem(std::vector<std::string> lines) {
  std::vector<std::string> file = {kHeading.title, kHeading.author_date, kHeading.comments};
  file.insert(file.end(), lines.begin(), lines.end());
  TakeFileLinesAsUtf8(file);
  QuestionItem item;
  item.stem = file[3] + file[4];
  item.right1 = file[5];
  item.right2 = file[6];
  for (std::size_t w = 0; w < 4; ++w) item.wrong[w] = file[7 + w];
  return item;
}

void CheckWrittenBack(const QuestionItem& item) {
  for (int field = 1; field <= kItemFields; ++field) {
    if (ItemField(item, field).find('\n') != std::string::npos) fuzz::Finding("a field holds a line end");
  }
  const std::vector<std::string> lines = QuestionFileLines({}, {item}, false);
  const bool left_out = TrimBlanks(item.stem).empty() || item.stem.starts_with("ERASE:");
  if (lines.size() != (left_out ? 0u : static_cast<std::size_t>(kLinesPerItem))) {
    fuzz::Finding("an item is not written as eight lines");
  }
  if (left_out) return;

  const fuzz::ScratchFolder folder;
  folder.Write("ITEM.QST", QuestionFileText(kHeading, {item}, true));
  const std::unique_ptr<FileLayer> files = MakeDiskFileLayer();
  EditorReadResult read;
  try {
    read = ReadQuestionFile(folder.File("ITEM.QST"), *files);
  } catch (const FileError& error) {
    fuzz::Finding(std::string("an item written back cannot be read: ") + error.what());
  }
  if (read.cut_short_lines != 0 || read.items.size() != 1) fuzz::Finding("an item written back does not read whole");
  if (read.items[0] != ExpectedItem(lines)) fuzz::Finding("an item written back reads as another item");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const std::uint8_t flags = input.Byte();
  const bool new_item = (flags & 1) != 0;
  const int row_number = 1 + (flags >> 1) % kItemLimit;
  QuestionItem original;
  for (int field = 1; field <= kItemFields; ++field) {
    std::string text(input.Part());
    // A line of a file never holds a line feed.
    std::erase(text, '\n');
    if (!new_item) ItemField(original, field) = std::move(text);
  }
  const std::string_view key_bytes = input.Rest();

  const std::unique_ptr<FileLayer> files = MakeDiskFileLayer();
  fuzz::WriterOnScript writer(*files);
  WriterProgram& program = writer.program;
  program.item_table.ItemAt(row_number) = original;
  program.current_item = row_number;
  writer.QueueKeys(key_bytes, kMostKeys);
  bool text_changed = false;
  for (std::size_t i = 0; i < key_bytes.size() && i < kMostKeys; ++i) {
    text_changed = text_changed || ChangesText(fuzz::KeyOf(static_cast<unsigned char>(key_bytes[i])));
  }
  for (int i = 0; i < kClosingEnters; ++i) writer.keys.Key(keys::kEnter);

  EditorExit exit = EditorExit::Finished;
  try {
    if (new_item) {
      DisplayItem(program);
      exit = RunEditor(program, EditedItem::New);
    } else {
      exit = EditCurrentItem(program);
    }
  } catch (const ScriptExhausted&) {
    return 0;  // still editing an item too long for the Enter keys
  } catch (const std::exception& error) {
    fuzz::Finding(std::string("the editor failed: ") + error.what());
  }

  const QuestionItem& row = program.item_table.ItemAt(row_number);
  if (program.editor.overwrite) fuzz::Finding("overwrite left on");
  if (exit == EditorExit::Discarded) {
    if (new_item && (row != QuestionItem{} || program.current_item != row_number - 1)) {
      fuzz::Finding("a new item given up is kept");
    }
    if (!new_item && (row != original || program.current_item != row_number)) {
      fuzz::Finding("an existing item given up is not as it was");
    }
    if (!new_item && program.change_count != 0) fuzz::Finding("an item given up counts as a change");
    return 0;
  }
  if (!new_item && program.change_count != 1) fuzz::Finding("an item edited does not count once");
  if (!text_changed) {
    for (int field = 1; field <= kItemFields; ++field) {
      if (WithoutTrailingBlanks(ItemField(row, field)) != WithoutTrailingBlanks(ItemField(original, field))) {
        fuzz::Finding("a field nobody typed into changed");
      }
    }
  }
  CheckWrittenBack(row);
  return 0;
}
