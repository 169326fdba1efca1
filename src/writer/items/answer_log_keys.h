// The keys of the items a rewrite of a data file changes: an author who
// edits an item's stem or right answer gives it a new key, and the answer
// log beside the file then gets "KEY old new", so the item's answers
// before the edit stay with it. An item added, taken out or moved keeps
// its key (or has none before), and gets no line.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "questions/question_file.h"

namespace kv {

class FileLayer;
struct HandOverBlock;
struct LoadedDataFile;

class AnswerLogKeys {
 public:
  // `loaded`: the file as it was loaded, before the rewrite.
  explicit AnswerLogKeys(const LoadedDataFile& loaded);

  // An item goes to the file as `lines` (its eight lines; none when it is
  // left out); `loaded` is the loaded item it came from (none for a new item).
  void Written(const QuestionItem* loaded, const std::vector<std::string>& lines);

  // The "KEY old new" lines of the rewrite: an item whose key changed,
  // unless its old key is still written (the item kept elsewhere) or its
  // new key was loaded (another item's).
  std::vector<std::string> Lines() const;

  // Appends them to ANSWERS.LOG in the current folder, when there is a
  // log there and the launcher has not turned it off. A log that cannot
  // be written costs the author nothing.
  void AppendToLog(FileLayer& files, const HandOverBlock& block) const;

 private:
  std::set<std::string> loaded_keys_;
  std::set<std::string> written_keys_;
  std::vector<std::pair<std::string, std::string>> changed_;  // old key, new key
};

}  // namespace kv
