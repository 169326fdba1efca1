// The disk file layer with chosen operations failing, for the faults that
// permissions cannot cause when the tests run as root: a record that may
// not be appended, a rewrite that finds the disk full.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "basics/file_condition.h"
#include "basics/file_layer.h"

namespace kv::testing {

class FailingDisk : public FileLayer {
 public:
  explicit FailingDisk(std::unique_ptr<FileLayer> disk = MakeDiskFileLayer()) : disk_(std::move(disk)) {}

  // Raised instead of appending, of rewriting under the lock, or of
  // replacing a whole file, when set.
  std::optional<FileError> append_failure;
  std::optional<FileError> rewrite_failure;
  std::optional<FileError> replace_failure;

  void OpenRead(const std::string& name, int channel) override { disk_->OpenRead(name, channel); }
  void OpenWrite(const std::string& name, int channel) override { disk_->OpenWrite(name, channel); }
  void OpenAppend(const std::string& name, int channel) override { disk_->OpenAppend(name, channel); }
  std::string ReadFileLine(int channel) override { return disk_->ReadFileLine(channel); }
  bool AtEndOfFile(int channel) override { return disk_->AtEndOfFile(channel); }
  void WriteText(int channel, std::string_view text) override { disk_->WriteText(channel, text); }
  void Close(int channel) override { disk_->Close(channel); }
  void CloseAll() override { disk_->CloseAll(); }
  bool IsOpen(int channel) const override { return disk_->IsOpen(channel); }
  void DeleteFile(const std::string& name) override { disk_->DeleteFile(name); }
  bool FileExists(const std::string& name) override { return disk_->FileExists(name); }
  void ReplaceFile(const std::string& name, std::string_view contents) override {
    if (replace_failure) throw *replace_failure;
    disk_->ReplaceFile(name, contents);
  }
  void AppendRecord(const std::string& name, std::string_view record,
                    std::string_view heading) override {
    if (append_failure) throw *append_failure;
    disk_->AppendRecord(name, record, heading);
  }
  std::string ReadWholeFile(const std::string& name) override { return disk_->ReadWholeFile(name); }
  void RewriteUnderLock(
      const std::string& name,
      const std::function<std::string(std::string_view current)>& make_new_contents) override {
    if (rewrite_failure) throw *rewrite_failure;
    disk_->RewriteUnderLock(name, make_new_contents);
  }

 private:
  std::unique_ptr<FileLayer> disk_;
};

}  // namespace kv::testing
