// Fuzzes the reading of question files over the disk file layer: the
// layout reader, the review program's loading and the write and edit
// program's reading of the same bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "basics/file_condition.h"
#include "basics/file_layer.h"
#include "basics/text_space.h"
#include "fuzz_input.h"
#include "questions/question_file.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::ScratchFolder folder;
  folder.Write("FUZZ.QST", std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string path = folder.File("FUZZ.QST");
  const std::unique_ptr<FileLayer> files = MakeDiskFileLayer();
  QuestionFileObserver quiet;
  // A FileError is an accepted end for arbitrary bytes; any other exception escapes the harness
  // and stops the run as a failure.
  try {
    TextSpace space;
    const QuestionFileRead read = ReadQuestionItems(path, *files, space, quiet);
    if (read.items.size() > static_cast<std::size_t>(kMaxQuestionItems)) fuzz::Finding("more than 200 items");
    // The count is a remainder: kLinesPerItem leftover lines would have made one more whole item.
    if (read.cut_short_lines < 0 || read.cut_short_lines >= kLinesPerItem) fuzz::Finding("cut short count");
  } catch (const FileError&) {
  }
  // Standing outside the try, this also covers a reading that ended in FileError, and it comes
  // before the same file layer is used again below.
  for (int channel = 1; channel <= kChannelCount; ++channel) {
    if (files->IsOpen(channel)) fuzz::Finding("a channel left open");
  }
  try {
    TextSpace space;
    const QuestionBank bank = LoadQuestionFile(path, *files, space);
    if (bank.ItemCount() > kMaxQuestionItems) fuzz::Finding("a bank of more than 200 items");
  } catch (const FileError&) {
  }
  try {
    const EditorReadResult read = ReadQuestionFile(path, *files);
    // Here a file is taken whole or not at all, whereas the check on the first reading lets items
    // stand beside leftover lines.
    if (read.cut_short_lines != 0 && !read.items.empty()) fuzz::Finding("a cut-short file kept items");
  } catch (const FileError&) {
  }
  return 0;
}
