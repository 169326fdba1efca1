// Fuzzes a pooled file's heading and tally: items selected in a data file
// are pooled with "(A)dding to" onto a fuzzed old pooled file OLD.FIL
// (its heading read, its old items counted, the total of its third
// heading line checked against the count) and, after fuzzed replies, the
// pool written with "M". The pool never holds more than 200 items and its
// total is always its count; every pooled file written has whole items
// after its three heading lines, its own name as its first, and a third
// line whose total, read back the way the counting reads it, is the number
// of items it holds. The third line's rule reads back any comments and
// total it was made from.
//
// Input: one byte of flags (1: the fuzzed keys alone, without choosing
// OLD.FIL and adding to it first), one byte for the number of items
// selected, the old file up to a zero byte, then the keys (see KeyOf).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "checking_file_layer.h"
#include "basics/file_condition.h"
#include "console/scripted_backend.h"
#include "basics/text_trim.h"
#include "faulty_file_layer.h"
#include "fuzz_input.h"
#include "writer/select/pool_store.h"
#include "writer_harness.h"

using namespace kv;

namespace {

constexpr std::size_t kMostKeys = 600;

QuestionItem SourceRow(int i) {
  return QuestionItem{"Source question " + std::to_string(i), "right " + std::to_string(i) + " ", "",
                      {"wrong a", "wrong b  ", "", ""}};
}

void CheckTallyRule(const std::string& comments, int total) {
  const PoolTally tally = RecoverPoolTally(PoolTotalLine(comments, total));
  if (!tally.found || tally.total != total || tally.comments != comments) {
    fuzz::Finding("a third heading line does not read back: \"" + comments + "\"");
  }
}

void CheckPooledFile(const std::string& name, const std::string& contents) {
  const std::vector<std::string> lines = fuzz::Lines(contents);
  if (lines.size() < 3 || (lines.size() - 3) % kLinesPerItem != 0) fuzz::Finding("a pooled file of broken items");
  const int items = static_cast<int>(lines.size() - 3) / kLinesPerItem;
  if (items > kItemLimit) fuzz::Finding("a pooled file of more than 200 items");
  if (lines[0] != name) fuzz::Finding("a pooled file's first line is not its name");
  if (RecoverPoolTally(lines[2]).total != items) fuzz::Finding("a pooled file's total is not its count");
  // As the counting reads it, blanks at both ends gone.
  const PoolTally counted = RecoverPoolTally(TrimBlanks(lines[2]));
  if (counted.found && counted.total != items) fuzz::Finding("a pooled file's total counts wrong");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const std::uint8_t flags = input.Byte();
  const int selected = input.Byte() % (kItemLimit + 1);
  const std::string old_file(input.Part());
  const std::string_view key_bytes = input.Rest();

  const std::vector<std::string> old_lines = fuzz::Lines(old_file);
  if (old_lines.size() >= 3) CheckTallyRule(old_lines[2], selected);

  const fuzz::ScratchFolder folder(fuzz::ScratchFolder::Current::Enter);
  folder.Write("OLD.FIL", old_file);
  fuzz::CheckingFileLayer checking(folder.Path(), false);
  fuzz::FaultyFileLayer files(checking, {});
  fuzz::WriterOnScript writer(files);
  WriterProgram& program = writer.program;
  program.menu_text = fuzz::ShippedMenu();
  program.task_code = TaskCode::SelectAndPool;
  program.data_file_name = "SRC.QST";
  for (int i = 1; i <= selected; ++i) {
    program.item_table.ItemAt(i) = SourceRow(i);
    SelectItem(program.selection, i);
  }
  program.item_count = program.item_total = selected;

  if ((flags & 1) == 0) writer.keys.Line("OLD.FIL").Line("A");
  writer.QueueKeys(key_bytes, kMostKeys);
  writer.keys.Line("M");

  try {
    StorePool(program);
  } catch (const ScriptExhausted&) {
  } catch (const FileError&) {
  } catch (const std::exception& error) {
    fuzz::Finding(std::string("pooling failed: ") + error.what());
  }

  if (program.pool_count < 0 || program.pool_count > kItemLimit) fuzz::Finding("a pool of more than 200 items");
  if (program.pool_total != program.pool_count) fuzz::Finding("the pool's total is not its count");
  for (const auto& [name, contents] : files.Replaced()) CheckPooledFile(name, contents);
  files.CloseAll();
  return 0;
}
