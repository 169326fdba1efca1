/*
 * Works out which items changed key in a rewrite of a data file and notes them in the answer log.
 * The constructor takes the keys as loaded, then Written is called item by item and gathers new
 * keys and changed pairs. Lines judges those pairs against both sets, so it and AppendToLog give
 * the right result only after the last Written.
 */
#include "writer/items/answer_log_keys.h"

#include "basics/file_condition.h"
#include "basics/file_layer.h"
#include "basics/text_trim.h"
#include "handover/handover_block.h"
#include "questions/answer_log_file.h"
#include "questions/answer_log_line.h"
#include "questions/item_key.h"
#include "writer/state/writer_program.h"

namespace kv {
namespace {

bool HasStem(const QuestionItem& item) { return !TrimBlanks(item.stem).empty(); }

}  // namespace

AnswerLogKeys::AnswerLogKeys(const LoadedDataFile& loaded) {
  for (const QuestionItem& item : loaded.items) {
    if (HasStem(item)) loaded_keys_.insert(ItemKey(item));
  }
}

void AnswerLogKeys::Written(const QuestionItem* loaded, const std::vector<std::string>& lines) {
  if (lines.size() < 3) return;
  const std::string new_key = ItemKey(lines[0] + lines[1], lines[2]);
  written_keys_.insert(new_key);
  // The new key is recorded above even for a new item, since it may equal another item's old key.
  if (loaded == nullptr || !HasStem(*loaded)) return;
  const std::string old_key = ItemKey(*loaded);
  if (old_key != new_key) changed_.emplace_back(old_key, new_key);
}

std::vector<std::string> AnswerLogKeys::Lines() const {
  std::vector<std::string> lines;
  for (const auto& [old_key, new_key] : changed_) {
    // If an item goes from key A to B while another is still written as A, the pair is dropped, as
    // A's answers belong there.
    if (written_keys_.contains(old_key) || loaded_keys_.contains(new_key)) continue;
    lines.push_back(KeyChangeLine(old_key, new_key));
  }
  return lines;
}

void AnswerLogKeys::AppendToLog(FileLayer& files, const HandOverBlock& block) const {
  const std::vector<std::string> lines = Lines();
  if (lines.empty() || !AnswerLogOn(block) || !files.FileExists(kAnswerLogFile)) return;
  try {
    for (const std::string& line : lines) AppendToAnswerLog(files, {line});
  } catch (const FileError&) {
    // The data file is written; the answers before the edit stay apart.
  }
}

}  // namespace kv
