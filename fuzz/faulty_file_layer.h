// A file layer that fails where the fuzzer's plan says and watches every
// write. Calls go to the layer beneath (the checking layer, which keeps
// them inside the run's folder); a call the plan names fails instead, with
// a condition that such a call can meet on a real disk, before it reaches
// the disk. Each write is then held to its promise: a replace or an append
// that succeeds leaves exactly the new contents, and one that fails leaves
// the file as it was. Anything else is a torn file, and a finding.
//
// The plan is a string of bytes, each naming one fault: the high five bits
// count the calls to pass over after the previous fault, the low three
// pick the condition. A fault that falls on an open for reading may
// instead let the open through and fail a later line of that channel.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "basics/file_layer.h"

namespace kv::fuzz {

class FaultyFileLayer : public FileLayer {
 public:
  FaultyFileLayer(FileLayer& inner, std::string_view plan);

  void OpenRead(const std::string& name, int channel) override;
  void OpenReadBeneath(const std::string& name, const std::vector<std::string>& folders,
                       int channel) override;
  void OpenWrite(const std::string& name, int channel) override;
  void OpenAppend(const std::string& name, int channel) override;
  std::string ReadFileLine(int channel) override;
  bool AtEndOfFile(int channel) override { return inner_.AtEndOfFile(channel); }
  void WriteText(int channel, std::string_view text) override { inner_.WriteText(channel, text); }
  void Close(int channel) override;
  void CloseAll() override;
  bool IsOpen(int channel) const override { return inner_.IsOpen(channel); }
  void DeleteFile(const std::string& name) override;
  bool FileExists(const std::string& name) override { return inner_.FileExists(name); }
  void ReplaceFile(const std::string& name, std::string_view contents) override;
  void AppendRecord(const std::string& name, std::string_view record, std::string_view heading) override;
  std::string ReadWholeFile(const std::string& name) override;
  void RewriteUnderLock(const std::string& name,
                        const std::function<std::string(std::string_view current)>& make_new_contents) override;

  // The files written or deleted through the layer, by real path: the
  // contents each was last left with, none for a file deleted.
  const std::map<std::string, std::optional<std::string>>& Written() const { return written_; }
  // The whole contents of each successful replace, in order, by name as given.
  const std::vector<std::pair<std::string, std::string>>& Replaced() const { return replaced_; }
  // Faults injected so far.
  int FaultsInjected() const { return injected_; }

 private:
  enum class Call { kOpenRead, kOpenWrite, kWrite, kDelete, kReadWhole };
  // Counts the call; raises the planned condition when this call is the
  // next fault. For an open for reading, a fault may instead be kept for a
  // later line (`line_fault`).
  void MaybeFail(Call call, std::optional<int>* line_fault = nullptr);
  // The real path a name reaches (as the disk layer resolves it, every link
  // followed), or "" when it cannot be resolved.
  std::string RealPath(const std::string& name) const;
  void Watched(const std::string& name, const std::function<std::string(const std::optional<std::string>&)>& expect,
               const std::function<void()>& write);

  FileLayer& inner_;
  std::string_view plan_;
  std::size_t next_fault_ = 0;
  long long calls_ = 0;
  long long fault_at_ = -1;
  int injected_ = 0;
  // Per channel: the lines still to be read before the planned failure.
  std::array<std::optional<int>, kChannelCount + 1> line_faults_{};
  std::map<std::string, std::optional<std::string>> written_;
  std::vector<std::pair<std::string, std::string>> replaced_;
};

// The whole contents of a file by its real path, or none when there is no
// regular file to read there.
std::optional<std::string> FileContents(const std::string& path);

}  // namespace kv::fuzz
