// A read-only file layer over lines in memory, for the faults a disk can
// raise while a file is read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "basics/file_condition.h"
#include "basics/file_layer.h"

namespace kv::testing {

// A read-only layer over lines in memory. Reading line `fail_at` (0-based)
// raises `condition`; Close raises `close_condition` when one is set.
class LinesInMemory : public FileLayer {
 public:
  // With the default `fail_at` no read raises `condition`, since the position stops at the number
  // of lines.
  explicit LinesInMemory(std::vector<std::string> lines, std::size_t fail_at = SIZE_MAX,
                         FileCondition condition = FileCondition::DiskNotReady)
      : lines_(std::move(lines)), fail_at_(fail_at), condition_(condition) {}

  std::optional<FileCondition> close_condition;
  // Counts attempts, so a read that raises is included.
  int reads = 0;
  int last_channel = 0;

  void OpenRead(const std::string&, int channel) override {
    // Channels count from 1. Opening an open one raises before the position or `last_channel`
    // changes.
    if (open_[channel - 1]) throw FileError(FileCondition::FileAccessError);
    open_[channel - 1] = true;
    last_channel = channel;
    // All channels share this one position, so opening a second channel also rewinds the first.
    next_ = 0;
  }
  void OpenWrite(const std::string&, int) override { Refuse(); }
  void OpenAppend(const std::string&, int) override { Refuse(); }
  std::string ReadFileLine(int) override {
    ++reads;
    // Tested before the end of the lines: with two lines and `fail_at` 2, the third read raises
    // `condition`, not EndOfFile. The position stays put, so reading again raises the same fault
    // until a channel is opened.
    if (next_ == fail_at_) throw FileError(condition_);
    if (next_ >= lines_.size()) throw FileError(FileCondition::EndOfFile);
    return lines_[next_++];
  }
  bool AtEndOfFile(int) override { return next_ >= lines_.size(); }
  void WriteText(int, std::string_view) override { Refuse(); }
  void Close(int channel) override {
    // Cleared before the throw, so the channel counts as closed even when Close raises.
    open_[channel - 1] = false;
    if (close_condition) throw FileError(*close_condition);
  }
  // Does not raise `close_condition`, unlike Close.
  void CloseAll() override { open_ = {}; }
  bool IsOpen(int channel) const override { return open_[channel - 1]; }
  void DeleteFile(const std::string&) override { Refuse(); }
  bool FileExists(const std::string&) override { return true; }
  void ReplaceFile(const std::string&, std::string_view) override { Refuse(); }
  void AppendRecord(const std::string&, std::string_view, std::string_view) override { Refuse(); }

 private:
  [[noreturn]] static void Refuse() { throw FileError(FileCondition::FileAccessError); }
  std::vector<std::string> lines_;
  std::size_t fail_at_;
  FileCondition condition_;
  std::size_t next_ = 0;
  std::array<bool, kChannelCount> open_{};
};

}  // namespace kv::testing
