// kv init [FOLDER]: makes a folder ready to use by copying the sample
// catalogue (QUESTFIL.MNU) and the sample question files from the installed
// data folder. A file that is there already is kept as it stands; the graph
// templates and the write program's menu file stay in the data folder,
// where the programs find them.
#pragma once

#include <string>

namespace kv {

struct InitOutcome {
  bool ok = false;
  std::string message;  // the one-line summary, or what went wrong
};

// Copies the sample files from `data_folder` into `folder`, making the
// folder (and its question file folder) when missing.
InitOutcome InitFolder(const std::string& data_folder, const std::string& folder);

}  // namespace kv
