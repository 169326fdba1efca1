// Whole files written one after another into one folder, as an import of
// a large bank writes its question files: on the local disk the folder is
// read once and each name looked up in what that reading found (without
// regard to letter case, as ResolvePath finds names), the temporary files
// of killed rewrites are cleared once, each file is flushed once and the
// folder once, when all are written. A layer that is not the local disk
// (one that fails on purpose in tests, say) does each step through its own
// FileExists and ReplaceFile.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "basics/file_layer.h"
#include "basics/local_paths.h"

namespace kv {

class FolderWriting {
 public:
  virtual ~FolderWriting() = default;
  // Whether a file (not a folder) of this name is there.
  virtual bool Exists(const std::string& name) = 0;
  // Replaces the file whole, or makes it, as FileLayer::ReplaceFile does.
  virtual void Replace(const std::string& name, std::string_view contents) = 0;
  // Makes the files written durable under their names.
  virtual void Finish() = 0;
};

// The writing of files named `folder`/NAME (`folder` "" for the current
// one) through `files`; every name given to it is one of that folder's.
std::unique_ptr<FolderWriting> StartFolderWriting(FileLayer& files, const std::string& folder);

}  // namespace kv
