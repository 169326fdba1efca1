/*
 * Copies a catalogue and its question files from one folder into another, leaving files already
 * there untouched. It lists paths relative to the data folder, then walks that list once, so one
 * path names both source and target. A folder that cannot be made or a copy that fails ends the
 * walk.
 */
#include "launcher/init_folder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace kv {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCatalogueName = "QUESTFIL.MNU";
constexpr const char* kQuestionFolder = "quests";

std::string Plural(int count, const std::string& word) {
  return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

}  // namespace

InitOutcome InitFolder(const std::string& data_folder, const std::string& folder) {
  const fs::path from(data_folder);
  const fs::path to(folder);
  std::error_code error;
  // Checked before anything is created, so a wrong data folder leaves the user's folder untouched.
  if (data_folder.empty() || !fs::is_regular_file(from / kCatalogueName, error)) {
    return {false, "no shipped data found in " + (data_folder.empty() ? std::string("?") : data_folder)};
  }

  // The catalogue first, then the question files in name order.
  std::vector<fs::path> files{kCatalogueName};
  std::vector<fs::path> questions;
  for (const fs::directory_entry& entry : fs::directory_iterator(from / kQuestionFolder, error)) {
    if (entry.is_regular_file(error)) questions.push_back(fs::path(kQuestionFolder) / entry.path().filename());
  }
  std::sort(questions.begin(), questions.end());
  files.insert(files.end(), questions.begin(), questions.end());

  int copied = 0;
  int kept = 0;
  for (const fs::path& file : files) {
    const fs::path target = to / file;
    fs::create_directories(target.parent_path(), error);
    if (error) return {false, "cannot make " + target.parent_path().string() + ": " + error.message()};
    // symlink_status looks at the link itself, so even a link whose target is gone counts as there
    // and is kept.
    if (fs::exists(fs::symlink_status(target, error))) {
      ++kept;
      continue;
    }
    // With none, a target that appears after the check above gives an error instead of being
    // overwritten.
    fs::copy_file(from / file, target, fs::copy_options::none, error);
    if (error) return {false, "cannot copy " + target.string() + ": " + error.message()};
    ++copied;
  }
  return {true, "Prepared " + folder + ": " + Plural(copied, "file") + " copied, " +
                    Plural(kept, "file") + " already there kept"};
}

}  // namespace kv
