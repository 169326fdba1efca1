// The file layer of the whole-program harness: every call goes to the
// disk file layer, and each name is first checked against the run's
// folder. Nothing is ever written outside it (a refused write gets the
// access condition); in BBS mode a read of anything outside it is a
// finding, and in local mode it gets the not-found condition (and such a
// file is not there), so that the fuzzer's typed names never reach the
// machine's own files or devices.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "basics/file_layer.h"

namespace kv::fuzz {

class CheckingFileLayer : public FileLayer {
 public:
  // `folder` is a real path; it holds the catalogue's folders.
  CheckingFileLayer(std::string folder, bool bbs_mode)
      : inner_(MakeDiskFileLayer()), folder_(std::move(folder)), bbs_mode_(bbs_mode) {}

  void OpenRead(const std::string& name, int channel) override;
  // Opened beneath the folders by the disk layer; in BBS mode a file it
  // opened that lies outside the run's folder is a finding.
  void OpenReadBeneath(const std::string& name, const std::vector<std::string>& folders,
                       int channel) override;
  void OpenWrite(const std::string& name, int channel) override;
  void OpenAppend(const std::string& name, int channel) override;
  std::string ReadFileLine(int channel) override { return inner_->ReadFileLine(channel); }
  bool AtEndOfFile(int channel) override { return inner_->AtEndOfFile(channel); }
  void WriteText(int channel, std::string_view text) override { inner_->WriteText(channel, text); }
  void Close(int channel) override { inner_->Close(channel); }
  void CloseAll() override { inner_->CloseAll(); }
  bool IsOpen(int channel) const override { return inner_->IsOpen(channel); }
  void DeleteFile(const std::string& name) override;
  bool FileExists(const std::string& name) override;
  void ReplaceFile(const std::string& name, std::string_view contents) override;
  void AppendRecord(const std::string& name, std::string_view record, std::string_view heading) override;
  std::string ReadWholeFile(const std::string& name) override;
  void RewriteUnderLock(const std::string& name,
                        const std::function<std::string(std::string_view current)>& make_new_contents) override;

 private:
  // True when the name, resolved as the disk layer resolves it and with
  // every link followed, lies inside the folder.
  bool Inside(const std::string& name) const;
  void CheckRead(const std::string& name) const;
  void CheckWrite(const std::string& name) const;

  std::unique_ptr<FileLayer> inner_;
  std::string folder_;
  bool bbs_mode_;
};

}  // namespace kv::fuzz
