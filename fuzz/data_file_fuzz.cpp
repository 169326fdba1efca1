// Fuzzes the data file as the write program loads it: the file dialog of a
// task (the name, the heading shown to be confirmed, load or add only, the
// loading screen with its item checks) over a fuzzed FUZZ.QST and fuzzed
// replies. Whatever the file holds: the item count stays within 0..200;
// a file that the question-file reader refuses (an item cut short, a line
// too long, a condition while reading) leaves nothing loaded, at a return
// and wherever the replies ran out; and a dialog that returns leaves
// exactly one of its outcomes, the items loaded being the file's first
// 200, each as the reader gives it.
//
// Input: one byte of flags (the task; 4: the file handed over, so that the
// name is the prompt's default), the file up to a zero byte, then the keys
// (see KeyOf) after the file's name has been typed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "checking_file_layer.h"
#include "basics/file_condition.h"
#include "basics/file_layer.h"
#include "console/scripted_backend.h"
#include "fuzz_input.h"
#include "handover/hand_over.h"
#include "questions/question_file.h"
#include "writer/files/data_file_dialog.h"
#include "writer_harness.h"

using namespace kv;

namespace {

constexpr std::size_t kMostKeys = 400;
constexpr const char* kFileName = "FUZZ.QST";

constexpr TaskCode kTasks[] = {TaskCode::CreateAndEnter, TaskCode::SelectAndPool, TaskCode::TestFile,
                               TaskCode::Printing};

// The file as the question-file reader gives it to the write program, or
// nothing when it refuses the file.
std::optional<EditorReadResult> ReaderVerdict(const std::string& path) {
  const std::unique_ptr<FileLayer> files = MakeDiskFileLayer();
  try {
    EditorReadResult read = ReadQuestionFile(path, *files);
    if (read.cut_short_lines > 0) return std::nullopt;
    return read;
  } catch (const FileError&) {
    return std::nullopt;
  }
}

bool NothingLoaded(const WriterProgram& program) {
  if (program.item_count != 0 || program.loaded_file.held) return false;
  for (const QuestionItem& item : program.item_table) {
    if (item != QuestionItem{}) return false;
  }
  return true;
}

void CheckLoaded(const WriterProgram& program, const EditorReadResult& read) {
  const int expected = std::min<int>(static_cast<int>(read.items.size()), kItemLimit);
  if (program.item_count != expected || program.item_total != expected) {
    fuzz::Finding("the items loaded are not the file's first 200");
  }
  if (program.loaded_file.ItemCount() != expected) fuzz::Finding("the loaded file's items are not the file's");
  for (int i = 1; i <= expected; ++i) {
    if (program.item_table.ItemAt(i) != read.items[static_cast<std::size_t>(i - 1)] ||
        program.item_order.NumberAt(i) != i) {
      fuzz::Finding("an item loaded is not the one the file holds");
    }
  }
  if (program.loaded_file.heading != read.heading) fuzz::Finding("the heading kept is not the file's");
  const QuestionHeading shown{program.file_title, program.file_author_date, program.file_comments};
  if (shown != read.heading) fuzz::Finding("the heading held differs from the heading loaded");
  const bool cut = read.item_limit_reached || read.text_space_low;
  if ((program.loaded_file.cut_short_at > 0) != cut) fuzz::Finding("a file loaded in part is not marked so");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const std::uint8_t flags = input.Byte();
  const std::string_view file = input.Part();
  const std::string_view key_bytes = input.Rest();

  const fuzz::ScratchFolder folder(fuzz::ScratchFolder::Current::Enter);
  folder.Write(kFileName, file);
  const std::optional<EditorReadResult> verdict = ReaderVerdict(folder.File(kFileName));

  fuzz::CheckingFileLayer files(folder.Path(), false);
  fuzz::WriterOnScript writer(files);
  WriterProgram& program = writer.program;
  program.menu_text = fuzz::ShippedMenu();
  program.task_code = kTasks[flags % std::size(kTasks)];
  if ((flags & 4) != 0) {
    program.block.file_hand_over = kFileName;
  } else {
    writer.keys.Type(kFileName);
  }
  writer.keys.Key(keys::kEnter);
  writer.QueueKeys(key_bytes, kMostKeys);
  // Then the defaults: the file is the right one, and loaded.
  for (int i = 0; i < 4; ++i) writer.keys.Key(keys::kEnter);

  bool returned = false;
  TaskOutcome outcome = TaskOutcome::kGoOn;
  try {
    outcome = LoadDataFile(program);
    returned = true;
  } catch (const ScriptExhausted&) {
  } catch (const std::exception& error) {
    fuzz::Finding(std::string("the dialog failed: ") + error.what());
  }
  for (int channel = 1; channel <= kChannelCount; ++channel) {
    if (files.IsOpen(channel)) fuzz::Finding("a channel left open");
  }

  if (program.item_count < 0 || program.item_count > kItemLimit) fuzz::Finding("an item count outside 0..200");
  if (!verdict && !NothingLoaded(program)) fuzz::Finding("a refused file left items loaded");
  if (!returned) return 0;

  const bool loaded = program.item_count > 0 ||
                      (program.task_code == TaskCode::CreateAndEnter && program.loaded_file.held);
  const int outcomes = int{outcome == TaskOutcome::kLeave} +
                       int{program.adding_only == LoadChoice::AddingOnly} +
                       int{program.new_file} + int{loaded};
  if (outcomes != 1) fuzz::Finding("the dialog returned with other than one outcome");
  if (program.new_file && !NothingLoaded(program)) fuzz::Finding("a new file with items loaded");
  // Only FUZZ.QST is there to load, under whatever name reached it.
  if (loaded) {
    if (!verdict) fuzz::Finding("a refused file was loaded");
    CheckLoaded(program, *verdict);
  }
  return 0;
}
