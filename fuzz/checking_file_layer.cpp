/*
 * Puts a folder check between the program under test and the disk file layer. Calls that take a
 * name go through `Inside`, mostly by way of `CheckRead` or `CheckWrite`, before the inner layer
 * sees them; `OpenReadBeneath` alone is checked after the open. Calls that take only a channel are
 * passed straight on, since their channel was checked when it was opened.
 */
#include "checking_file_layer.h"

#include <filesystem>
#include <system_error>

#include "basics/file_condition.h"
#include "basics/local_paths.h"
#include "fuzz_input.h"

namespace kv::fuzz {

// `weakly_canonical` follows links in the part of the path that exists and tidies the rest, so a
// file yet to be created can be judged as well. A path that cannot be resolved counts as outside.
bool CheckingFileLayer::Inside(const std::string& name) const {
  const std::string local = ResolvePath(name);  // raises BadFileName as the disk layer does
  std::error_code error;
  const std::filesystem::path resolved =
      std::filesystem::weakly_canonical(std::filesystem::absolute(local, error), error);
  if (error) return false;
  const std::string text = resolved.string();
  // The added "/" keeps a sibling out: with the folder /tmp/run, the name /tmp/run2/a shares the
  // prefix but is not inside.
  return text == folder_ || text.starts_with(folder_ + "/");
}

void CheckingFileLayer::CheckRead(const std::string& name) const {
  if (Inside(name)) return;
  if (bbs_mode_) Finding("BBS mode read outside the folders: \"" + name + "\"");
  throw FileError(FileCondition::FileNotFound);
}

void CheckingFileLayer::CheckWrite(const std::string& name) const {
  if (Inside(name)) return;
  if (bbs_mode_) Finding("BBS mode wrote outside the folders: \"" + name + "\"");
  throw FileError(FileCondition::FileAccessError);
}

void CheckingFileLayer::OpenRead(const std::string& name, int channel) {
  CheckRead(name);
  inner_->OpenRead(name, channel);
}

// The inner layer opens first, so that its own confinement to `folders` is what gets tested; if it
// refuses, its error leaves here before the check. A name that `Inside` cannot resolve counts as
// outside.
void CheckingFileLayer::OpenReadBeneath(const std::string& name, const std::vector<std::string>& folders,
                                        int channel) {
  inner_->OpenReadBeneath(name, folders, channel);
  bool inside = false;
  try {
    inside = Inside(name);
  } catch (const FileError&) {
  }
  if (!inside) {
    // Closed before the throw, so that the caller is not left with an open channel after a failed
    // open.
    inner_->Close(channel);
    if (bbs_mode_) Finding("BBS mode read outside the folders: \"" + name + "\"");
    throw FileError(FileCondition::FileNotFound);
  }
}

void CheckingFileLayer::OpenWrite(const std::string& name, int channel) {
  CheckWrite(name);
  inner_->OpenWrite(name, channel);
}

void CheckingFileLayer::OpenAppend(const std::string& name, int channel) {
  CheckWrite(name);
  inner_->OpenAppend(name, channel);
}

void CheckingFileLayer::DeleteFile(const std::string& name) {
  CheckWrite(name);
  inner_->DeleteFile(name);
}

bool CheckingFileLayer::FileExists(const std::string& name) {
  if (!Inside(name)) {
    if (bbs_mode_) Finding("BBS mode looked outside the folders: \"" + name + "\"");
    return false;
  }
  return inner_->FileExists(name);
}

void CheckingFileLayer::ReplaceFile(const std::string& name, std::string_view contents) {
  CheckWrite(name);
  inner_->ReplaceFile(name, contents);
}

void CheckingFileLayer::AppendRecord(const std::string& name, std::string_view record,
                                     std::string_view heading) {
  CheckWrite(name);
  inner_->AppendRecord(name, record, heading);
}

std::string CheckingFileLayer::ReadWholeFile(const std::string& name) {
  CheckRead(name);
  return inner_->ReadWholeFile(name);
}

// The check comes first, so `make_new_contents` does not run for a refused name.
void CheckingFileLayer::RewriteUnderLock(
    const std::string& name, const std::function<std::string(std::string_view current)>& make_new_contents) {
  CheckWrite(name);
  inner_->RewriteUnderLock(name, make_new_contents);
}

}  // namespace kv::fuzz
